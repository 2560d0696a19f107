/*
 * Sets a lamp's intensity each frame from the state of the car it is bound to. Awake or FollowCar
 * supplies the car and runs Initialize, which picks render mode, indicator sound and facing, and
 * tells the car's lamps about each other. Update chooses a target by lamp type and fades the light
 * toward it; without a car or a light it does nothing. The usual target is defaultIntensity, which
 * OnEnable takes from the light itself if none is configured.
 */
#include "vehicle/TarnLight.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Light.h"
#include "vehicle/Settings.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/VehicleClips.h"

namespace TarnGame {
using namespace TarnEngine;
using LT = TarnLight::LightType;
using Ind = Tarn_CarController::IndicatorsOn;

float TarnLight::Fade(float intensity, float x, float dt, float inertiaValue) {
    if (x < 0.05f) return 0;
    return intensity + (x - intensity) * std::clamp(dt * inertiaValue * 20, 0.0f, 1.0f);
}

void TarnLight::Awake() {
    _car = gameObject()->GetComponentInParent<Tarn_CarController>();
    _orgStrength = strength;
    if (_car) Initialize();
}

// Runs once per binding and uses _car unchecked, so callers must have set it.
void TarnLight::Initialize() {
    if (_initialized) return;
    _initialized = true;
    if (!_light) _light = gameObject()->GetComponent<Light>();
    if (Light* l = _light.Get()) {
        l->SetEnabled(true);
        if (!overrideRenderMode) {
            const Settings* s = Settings::Instance();
            bool vertex = s->useOtherLightsAsVertexLights;
            switch (lightType) {
                case LT::HeadLight:
                    vertex = s->useHeadLightsAsVertexLights;
                    break;
                case LT::BrakeLight:
                    vertex = s->useBrakeLightsAsVertexLights;
                    break;
                case LT::ReverseLight:
                    vertex = s->useReverseLightsAsVertexLights;
                    break;
                case LT::Indicator:
                    vertex = s->useIndicatorLightsAsVertexLights;
                    break;
                default:
                    break;
            }
            if (lightType != LT::HighBeamHeadLight)
                l->renderMode = vertex ? LightRenderMode::ForceVertex : LightRenderMode::ForcePixel;
        }
    }
    Tarn_CarController* car = _car.Get();
    GameObject* carGo = car->gameObject();
    if (lightType == LT::Indicator) {
        if (Transform* t = carGo->transform.Find("All Audio Sources/Indicator Sound AudioSource"))
            _indicatorSound = t->gameObject()->GetComponent<AudioSource>();
        if (!_indicatorSound)
            _indicatorSound = NewAudioSource(carGo, "Indicator Sound AudioSource", 1, 3, 1,
                                             VehicleClips::Indicator(), false, false, false);
    }
    // The flags go both ways, so the result does not depend on which lamp initialises first: this
    // lamp learns what the car has, and the others learn what this one is.
    for (TarnLight* other : carGo->GetComponentsInChildren<TarnLight>(true)) {
        _parkLightFound = _parkLightFound || other->lightType == LT::ParkLight;
        _highBeamLightFound = _highBeamLightFound || other->lightType == LT::HighBeamHeadLight;
        other->_parkLightFound = other->_parkLightFound || lightType == LT::ParkLight;
        other->_highBeamLightFound = other->_highBeamLightFound || lightType == LT::HighBeamHeadLight;
    }
    // Lamps at the front look forward, lamps at the back look backward.
    const Vec3 local = carGo->transform.InverseTransformPoint(transform()->position());
    const Quat q = transform()->localRotation();
    // For a pure yaw, y is the sine of half the angle, so 0.5 means 60 degrees. A rear lamp at yaw
    // 0 is turned from y 0 to y 1, which a second run leaves alone.
    if (local.z > 0 && std::abs(q.y) > 0.5f) transform()->SetLocalRotation(Quat(1, 0, 0, 0));
    if (local.z <= 0 && std::abs(q.y) < 0.5f)
        transform()->SetLocalRotation(Quaternion::AngleAxis(180, Vec3(0, 1, 0)) * q);
}

void TarnLight::FollowCar(Tarn_CarController* car) {
    _car = car;
    _initialized = false;
    if (car) {
        Initialize();
        return;
    }
    // Update returns early without a car, so the darkened glow has to be pushed here.
    if (Light* l = _light.Get()) {
        l->intensity = 0;
        if (useEmissionTexture)
            for (Tarn_Emission& e : emission) e.Emission(*l);
    }
}

void TarnLight::OnEnable() {
    if (!_light) _light = gameObject()->GetComponent<Light>();
    Light* l = _light.Get();
    if (!l) return;
    // Taken only while unset, since on a later enable the light may hold a faded value.
    if (defaultIntensity == 0) defaultIntensity = l->intensity;
    l->intensity = 0;
}

void TarnLight::OnCollision(float impulse) {
    if (_broken) return;
    // Damage adds up over hits: from 100 with a break point of 35, one impulse of 6.5 breaks the
    // lamp, and so do two of 3.25.
    strength = std::max(0.0f, strength - 10 * impulse);
    if (strength <= breakPoint) _broken = true;
}

void TarnLight::OnRepair() {
    _broken = false;
    strength = _orgStrength;
}

void TarnLight::FadeTo(float x) {
    if (Light* l = _light.Get()) l->intensity = Fade(l->intensity, x, Time::deltaTime(), inertia);
}

void TarnLight::Beam(float x, float range, float angle) {
    FadeTo(x);
    if (Light* l = _light.Get()) {
        l->range = range;
        l->spotAngle = angle;
    }
}

// indicatorTimer lives on the car, so its indicators blink in step: lit below 0.5 s, dark up to 1
// s, then back to 0. This code resets the timer but does not advance it. Off zeroes it, so the
// next blink starts lit.
void TarnLight::IndicatorStep() {
    Tarn_CarController* car = _car.Get();
    Light* l = _light.Get();
    const Ind state = car->indicatorsOn;
    AudioSource* tick = _indicatorSound.Get();
    auto dark = [&] {
        l->intensity = 0;
        if (tick && tick->isPlaying()) tick->Stop();
    };
    if (state == Ind::Off) {
        l->intensity = 0;
        car->indicatorTimer = 0;
        return;
    }
    // The lamp's side of the car (m, + right), only needed while an indicator is on.
    const float x = car->transform()->InverseTransformPoint(transform()->position()).x;
    // A state that is neither Right nor Left passes this test on both sides of the car.
    if ((state == Ind::Right && x < 0) || (state == Ind::Left && x > 0)) {
        l->intensity = 0;
        return;
    }
    if (car->indicatorTimer >= 0.5f) {
        dark();
    } else {
        FadeTo(defaultIntensity);
        if (tick && !tick->isPlaying() && car->indicatorTimer <= 0.05f) tick->Play();
    }
    if (car->indicatorTimer >= 1) car->indicatorTimer = 0;
}

void TarnLight::Update() {
    Tarn_CarController* car = _car.Get();
    Light* l = _light.Get();
    if (!car || !l) return;
    // The lamp's glow is only drawn: while nothing renders it is set up once and left, and the
    // first frame a renderer draws it is set from the light's intensity then.
    if (useEmissionTexture)
        for (Tarn_Emission& e : emission)
            if (Runtime::Rendering() || !e.initialized()) e.Emission(*l);
    if (_broken) {
        l->intensity = 0;
        return;
    }
    const bool low = car->lowBeamHeadLightsOn, high = car->highBeamHeadLightsOn;
    switch (lightType) {
        case LT::HeadLight:
            // With a separate high-beam lamp on the car this one handles low beam alone; otherwise
            // it serves both, and high wins when both are on.
            if (_highBeamLightFound) {
                Beam(low ? defaultIntensity : 0, 50, 90);
                break;
            }
            if (!low && !high) {
                l->intensity = 0;
                break;
            }
            if (!high) {
                Beam(defaultIntensity, 50, 90);
                transform()->SetLocalEulerAngles({10, 0, 0});
            } else {
                Beam(defaultIntensity, 100, 45);
                transform()->SetLocalEulerAngles({0, 0, 0});
            }
            break;
        case LT::BrakeLight:
            // Without park lamps the brake lamp doubles as a tail lamp at 0.25 while low beam is
            // on.
            if (car->brakeInput >= 0.1f)
                FadeTo(defaultIntensity);
            else
                FadeTo(low && !_parkLightFound ? 0.25f : 0.0f);
            break;
        case LT::ReverseLight:
            FadeTo(car->direction == -1 ? defaultIntensity : 0);
            break;
        case LT::Indicator:
            IndicatorStep();
            break;
        case LT::ParkLight:
            FadeTo(low ? defaultIntensity : 0);
            break;
        case LT::HighBeamHeadLight:
            Beam(high ? defaultIntensity : 0, 200, 45);
            break;
        case LT::External:
            break;
    }
}

}  // namespace TarnGame
