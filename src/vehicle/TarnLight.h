#pragma once
// A lamp of a car: follows the light switches (low and high beam), the brake pedal, reverse
// gear, the indicators and the park lights, fading its intensity; drives the lamp's emissive
// material, ticks with the indicators, and breaks in crashes (the car's damage model hands it
// the scaled impulse of hits near it: strength down by 10 per unit, broken at the break point,
// mended by a repair). Distances in metres, angles in degrees, seconds.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "vehicle/Tarn_Core.h"
#include "vehicle/Tarn_Emission.h"

namespace TarnEngine {
class Light;
class AudioSource;
}  // namespace TarnEngine

namespace TarnGame {

class Tarn_CarController;

class TarnLight : public TarnEngine::ComponentT<TarnLight, Tarn_Core> {
public:
    enum class LightType {
        HeadLight = 0,
        BrakeLight = 1,
        ReverseLight = 2,
        Indicator = 3,
        ParkLight = 4,
        HighBeamHeadLight = 5,
        External = 6
    };

    float defaultIntensity = 0;  // 0: the light's own intensity when enabled
    float flareBrightness = 1.5f;
    LightType lightType = LightType::HeadLight;
    float inertia = 1;
    bool overrideRenderMode = false;
    int refreshRate = 30;
    std::vector<Tarn_Emission> emission;
    bool useEmissionTexture = false;
    float strength = 100;
    bool isBreakable = true;
    int breakPoint = 35;

    bool broken() const { return _broken; }
    TarnEngine::Light* light() const { return _light.Get(); }
    TarnEngine::AudioSource* indicatorSound() const { return _indicatorSound.Get(); }

    // Intensity after one frame of fading toward `x` (below 0.05 it is off at once).
    static float Fade(float intensity, float x, float dt, float inertia);

    void OnCollision(float impulse);
    void OnRepair();
    // Binds a lamp that is not part of a car (a trailer's) to the car whose switches it now
    // follows, initialising it for that car; null lets go and darkens it.
    void FollowCar(Tarn_CarController* car);
    Tarn_CarController* car() const { return _car.Get(); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Initialize();
    void FadeTo(float x);
    void Beam(float x, float range, float angle);
    void IndicatorStep();
    TarnEngine::Ref<TarnEngine::Light> _light;
    TarnEngine::Ref<Tarn_CarController> _car;
    TarnEngine::Ref<TarnEngine::AudioSource> _indicatorSound;
    bool _broken = false, _parkLightFound = false, _highBeamLightFound = false, _initialized = false;
    float _orgStrength = 100;
};

}  // namespace TarnGame
