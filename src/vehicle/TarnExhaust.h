#pragma once
// A tailpipe: idle smoke below 20 km/h with the engine on (thicker on the throttle), and
// flames with their light and pop when the throttle lifts between 5000 and 5500 rpm (for at
// most half a second) or while nitrous boosts. Colours 0..1, seconds.
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "vehicle/Tarn_Core.h"

namespace TarnEngine {
class AudioSource;
class Light;
class ParticleSystem;
}  // namespace TarnEngine

namespace TarnGame {

class Tarn_CarController;

class TarnExhaust : public TarnEngine::ComponentT<TarnExhaust, Tarn_Core> {
public:
    TarnEngine::Ref<TarnEngine::ParticleSystem> flame;
    float flareBrightness = 1;
    float flameTime = 0;
    TarnEngine::Color flameColor{1, 0, 0, 1};
    TarnEngine::Color boostFlameColor{0, 0, 1, 1};
    bool previewFlames = false;
    float minEmission = 5, maxEmission = 20;  // particles per second
    float minSize = 1, maxSize = 4;           // m
    float minSpeed = 0.1f, maxSpeed = 1;      // m/s

    TarnEngine::ParticleSystem* smoke() const { return _particle.Get(); }
    TarnEngine::Light* flameLight() const { return _flameLight.Get(); }
    bool flaming() const { return _flaming; }

    void Start() override;
    void Update() override;

private:
    void FlamesOff();
    TarnEngine::Ref<Tarn_CarController> _car;
    TarnEngine::Ref<TarnEngine::ParticleSystem> _particle;
    TarnEngine::Ref<TarnEngine::Light> _flameLight;
    TarnEngine::Ref<TarnEngine::AudioSource> _flameSource;
    bool _flaming = false;
};

}  // namespace TarnGame
