#pragma once
// A light source. The first enabled directional light is the sun (with a shadow map when its
// shadows are on); point and spot lights (headlights, brake lights, lamps) light what lies
// within their range. Disable the component to switch a light off.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace TarnEngine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };
enum class LightRenderMode { Auto, ForcePixel, ForceVertex };  // kept for the game; all lights are per pixel

class Light : public ComponentT<Light> {
public:
    Light();
    explicit Light(LightType t) : Light() { type = t; }
    Light(const Light& o);
    ~Light() override;

    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;                        // metres; point and spot lights reach zero here
    float spotAngle = 30.0f;                    // full cone angle, degrees
    float innerSpotFraction = 0.7f;             // inner cone as a fraction of spotAngle (full brightness)
    LightShadows shadows = LightShadows::None;  // directional lights only
    float shadowStrength = 0.85f;
    LightRenderMode renderMode = LightRenderMode::Auto;
    int cullingMask = ~0;

    static const std::vector<Light*>& All();
};

}  // namespace TarnEngine
