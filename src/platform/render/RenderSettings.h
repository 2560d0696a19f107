#pragma once
// Scene-wide look: ambient light, sky gradient, fog, shadow reach. A scene builder sets these;
// Reset() brings back the defaults.
#include "platform/core/Math.h"

namespace TarnEngine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    static inline Color ambientSky{0.45f, 0.50f, 0.58f, 1};     // light from above
    static inline Color ambientGround{0.22f, 0.20f, 0.18f, 1};  // light from below
    static inline float ambientIntensity = 1.0f;

    static inline Color skyTop{0.22f, 0.42f, 0.78f, 1};
    static inline Color skyHorizon{0.70f, 0.80f, 0.92f, 1};
    static inline Color skyGround{0.30f, 0.30f, 0.32f, 1};  // below the horizon

    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline Color fogColor{0.70f, 0.78f, 0.88f, 1};
    static inline float fogDensity = 0.01f;        // exponential modes, per metre
    static inline float fogStartDistance = 50.0f;  // linear mode, metres
    static inline float fogEndDistance = 300.0f;

    static inline float shadowDistance = 40.0f;  // metres from the camera that get sun shadows
    static inline int shadowResolution = 2048;   // texels per side

    static void Reset() {
        ambientSky = {0.45f, 0.50f, 0.58f, 1};
        ambientGround = {0.22f, 0.20f, 0.18f, 1};
        ambientIntensity = 1.0f;
        skyTop = {0.22f, 0.42f, 0.78f, 1};
        skyHorizon = {0.70f, 0.80f, 0.92f, 1};
        skyGround = {0.30f, 0.30f, 0.32f, 1};
        fog = false;
        fogMode = FogMode::Linear;
        fogColor = {0.70f, 0.78f, 0.88f, 1};
        fogDensity = 0.01f;
        fogStartDistance = 50.0f;
        fogEndDistance = 300.0f;
        shadowDistance = 40.0f;
        shadowResolution = 2048;
    }
};

}  // namespace TarnEngine
