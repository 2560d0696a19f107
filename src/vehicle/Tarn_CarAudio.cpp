/*
 * Creates a car's looping sound sources in Awake, then steers their volume and pitch from the
 * car's state. FixedUpdate handles the engine layers, starter, gears, reversing, turbo and
 * nitrous, comparing with the previous step to catch the moment something begins. Update handles
 * wind, brakes and the per-wheel sounds. The wheel lists are filled once, in the order of the
 * car's wheels, and are read back by that same index. Short sounds go through OneShot, which makes
 * a new source for each.
 */
#include "vehicle/Tarn_CarAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/Settings.h"
#include "vehicle/TarnWheelCollider.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/VehicleClips.h"

namespace TarnGame {
using namespace TarnEngine;

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Takes null because layers that the chosen audio type does not use are never created.
void SetVolume(AudioSource* s, float v) {
    if (s) s->volume = v;
}
}  // namespace

// Below half of maxRpm low and medium rise with rpm; from half upward they fall while high comes
// in. With maxRpm 8000, 2000 rpm gives low 0.5, medium 0.25, high 0; 6000 rpm gives low 0.4375,
// medium 0.625, high 0.5. A maxRpm of zero or less leaves all three at 0 and avoids the division.
Tarn_CarAudio::EngineShares Tarn_CarAudio::Shares(float rpm, float maxRpm) {
    EngineShares s;
    if (maxRpm <= 0) return s;
    const float r = Clamp01(rpm / maxRpm);
    if (rpm < 0.5f * maxRpm) {
        const float q = rpm / (0.5f * maxRpm);
        s.low = Clamp01(q);
        s.medium = Clamp01(1.5f * Clamp01(q) - 0.5f);
    } else {
        s.low = 1 - 0.75f * r;
        s.medium = 1 - 0.5f * r;
    }
    s.high = Clamp01(2 * r - 1);
    return s;
}

float Tarn_CarAudio::BrakeVolume(int direction, float fl, float fr, float brakeTorque, float flRpm,
                                 float maxVolume) {
    // Written as a negation so that a NaN torque is turned away along with zero and negative ones.
    if (direction != 1 || !(brakeTorque > 0)) return 0;
    // The squeal reaches full strength at 50 rpm, and a wheel turning backwards clamps to 0. Front
    // torques of 1500 each against a full 3000 give 0.5; at 25 rpm that halves again, to a quarter
    // of maxVolume.
    return maxVolume * Clamp01(Clamp01((fl + fr) / (2 * brakeTorque)) * Clamp01(flRpm / 50));
}

// Every layer starts at volume 0 and is mixed in by EngineStep. Needs _car to be set, which Awake
// checks before its first call.
AudioSource* Tarn_CarAudio::Layer(const char* name, float maxDistance, const std::shared_ptr<AudioClip>& clip,
                                  bool off) {
    AudioSource* s = NewAudioSource(_car->gameObject(), engineSoundPosition, name, 5, maxDistance, 0, clip,
                                    true, true, false);
    // The off-throttle sound is the same engine, duller.
    if (off && autoCreateEngineOffSounds) NewLowPassFilter(s, 3000);
    return s;
}

// The early return lets FixedUpdate call this each step, so a turbo switched on after Awake still
// gets its source.
void Tarn_CarAudio::CreateTurbo() {
    if (turboSound) return;
    turboSound = NewAudioSource(_car->gameObject(), turboSoundPosition, "Turbo Sound AudioSource", 0.1f, 0.5f,
                                0, VehicleClips::Turbo(), true, true, false);
    NewHighPassFilter(turboSound.Get(), 10000, 10);
}

void Tarn_CarAudio::CreateNos() {
    if (NOSSound) return;
    NOSSound = NewAudioSource(_car->gameObject(), exhaustSoundPosition, "NOS Sound AudioSource", 5, 10, 0.5f,
                              VehicleClips::NOS(), true, false, false);
}

// Shared by turbo and nitrous. It has no clip at first; whoever triggers it assigns one just
// before Play.
void Tarn_CarAudio::CreateBlow() {
    if (blowSound) return;
    blowSound = NewAudioSource(_car->gameObject(), exhaustSoundPosition, "NOS Blow", 1, 10, 0.5f, nullptr,
                               false, false, false);
}

void Tarn_CarAudio::Awake() {
    _car = gameObject()->GetComponent<Tarn_CarController>();
    Tarn_CarController* car = _car.Get();
    // Without a car no source is made and nothing is subscribed; FixedUpdate and Update return
    // early on the same test.
    if (!car) return;
    if (audioType != AudioType::Off) {
        engineSoundHigh = Layer("Engine Sound High AudioSource", 50, VehicleClips::EngineHigh(), false);
        engineSoundHighOff = Layer("Engine Sound High Off AudioSource", 50, VehicleClips::EngineHigh(), true);
    }
    if (audioType == AudioType::ThreeSource) {
        engineSoundMed = Layer("Engine Sound Medium AudioSource", 50, VehicleClips::EngineMid(), false);
        engineSoundMedOff = Layer("Engine Sound Medium Off AudioSource", 50, VehicleClips::EngineMid(), true);
    }
    if (audioType == AudioType::TwoSource || audioType == AudioType::ThreeSource) {
        engineSoundLow = Layer("Engine Sound Low AudioSource", 25, VehicleClips::EngineLow(), false);
        engineSoundLowOff = Layer("Engine Sound Low Off AudioSource", 25, VehicleClips::EngineLow(), true);
    }
    GameObject* go = car->gameObject();
    engineSoundIdle = NewAudioSource(go, engineSoundPosition, "Engine Sound Idle AudioSource", 5, 25, 0,
                                     VehicleClips::EngineIdle(), true, true, false);
    reversingSound = NewAudioSource(go, gearSoundPosition, "Reverse Sound AudioSource", 10, 50, 0,
                                    VehicleClips::Reversing(), true, false, false);
    windSound = NewAudioSource(go, windSoundPosition, "Wind Sound AudioSource", 1, 10, 0,
                               VehicleClips::Wind(), true, true, false);
    brakeSound = NewAudioSource(go, Vec3(0), "Brake Sound AudioSource", 1, 10, 0, VehicleClips::Brake(), true,
                                true, false);
    if (car->useNOS) CreateNos();
    if (car->useNOS || car->useTurbo) CreateBlow();
    if (car->useTurbo) CreateTurbo();
    // A crash is as loud as the hit was hard.
    _hitSub = car->OnDamageCollision.Subscribe([this](Tarn_CarController* c, const Collision& hit) {
        // An impulse of 10000 plays at maxCrashSoundVolume and one of 5000 at half of it. Results
        // of 0.01 or less make no source, so light scrapes cost nothing, and the volume passed on
        // is capped at 1.
        const float volume = Settings::Instance()->maxCrashSoundVolume * glm::length(hit.impulse) / 10000.0f;
        if (volume > 0.01f)
            OneShot("Crash Sound AudioSource", Vec3(0), 5, 20, std::min(volume, 1.0f), VehicleClips::Crash());
        (void)c;
    });
    for (TarnWheelCollider* w : car->allWheelColliders()) {
        GameObject* wgo = w->gameObject();
        _skid.emplace_back(
            NewAudioSource(wgo, "Skid Sound AudioSource", 5, 50, 0, VehicleClips::Skid(), true, true, false));
        _flat.emplace_back(
            NewAudioSource(wgo, "Flat Sound AudioSource", 1, 15, 0, VehicleClips::Flat(), true, true, false));
        // Starts from the wheel's present state, so a tyre that is already flat does not sound as
        // if it had just burst.
        _deflated.push_back(w->deflated);
        auto id = w->OnBump.Subscribe([this, wgo](float force, float) {
            // A hard knock through the suspension, kN of force change to volume.
            const float v = std::clamp(force / 5000.0f, 0.0f, 1.0f);
            if (v > 0.05f)
                OneShot("Bump Sound AudioSource", wgo->transform.position() - transform()->position(), 2, 15,
                        v, VehicleClips::Bump());
        });
        // The wheel is kept with its id because an id can only be cancelled on the event that
        // issued it.
        _bumpSubs.emplace_back(w, id);
    }
}

// The handlers capture this object, so they must be gone before it is. The car or a wheel may have
// been destroyed first, hence the checks.
void Tarn_CarAudio::OnDestroy() {
    if (Tarn_CarController* car = _car.Get()) car->OnDamageCollision.Unsubscribe(_hitSub);
    for (auto& [w, id] : _bumpSubs)
        if (TarnWheelCollider* wc = w.Get()) wc->OnBump.Unsubscribe(id);
}

// A new source for each call lets overlapping sounds ring out instead of cutting one another off.
void Tarn_CarAudio::OneShot(const char* name, const Vec3& at, float minD, float maxD, float volume,
                            const std::shared_ptr<AudioClip>& clip) {
    NewAudioSource(_car->gameObject(), at, name, minD, maxD, volume, clip, false, true, true);
}

// Throttle crossfades each layer with its off-throttle twin, and the two volumes always add up to
// share × maximum. With share 0.5, maximum 0.85 and throttle 0.6, the pair gets 0.255 and 0.17.
// Needs a valid _car, which FixedUpdate checks.
void Tarn_CarAudio::EngineStep() {
    Tarn_CarController* car = _car.Get();
    const float r = car->maxEngineRPM > 0 ? Clamp01(car->engineRPM / car->maxEngineRPM) : 0.0f;
    const float t = Clamp01(car->throttleInput);
    const float m = maxEngineSoundVolume;
    const EngineShares s = Shares(car->engineRPM, car->maxEngineRPM);
    // With the default limits, half of the maximum rpm gives 0.75 + 0.5 × 1 = 1.25. A stopped
    // engine gets 0.
    _pitch =
        car->engineRunning ? minEngineSoundPitch + r * (maxEngineSoundPitch - minEngineSoundPitch) : 0.0f;
    switch (audioType) {
        case AudioType::ThreeSource:
            SetVolume(engineSoundHigh.Get(), s.high * m * t);
            SetVolume(engineSoundMed.Get(), s.medium * m * t);
            SetVolume(engineSoundLow.Get(), s.low * m * t);
            SetVolume(engineSoundHighOff.Get(), s.high * m * (1 - t));
            SetVolume(engineSoundMedOff.Get(), s.medium * m * (1 - t));
            SetVolume(engineSoundLowOff.Get(), s.low * m * (1 - t));
            break;
        case AudioType::TwoSource:
            SetVolume(engineSoundHigh.Get(), s.high * m * t);
            SetVolume(engineSoundLow.Get(), s.low * m * t);
            SetVolume(engineSoundHighOff.Get(), s.high * m * (1 - t));
            SetVolume(engineSoundLowOff.Get(), s.low * m * (1 - t));
            break;
        // A single layer has to cover the whole rpm range, so the shares are left out and only
        // throttle sets its volume.
        case AudioType::OneSource:
            SetVolume(engineSoundHigh.Get(), m * t);
            SetVolume(engineSoundHighOff.Get(), m * (1 - t));
            break;
        case AudioType::Off:
            break;
    }
    // Idle gives way to the other layers as rpm climbs: at the default 0.85 it is down to 0.425 at
    // half rpm and silent at the maximum.
    SetVolume(engineSoundIdle.Get(), Mathf::Lerp(car->engineRunning ? idleEngineSoundVolume : 0.0f, 0.0f, r));
    for (AudioSource* a :
         {engineSoundHigh.Get(), engineSoundMed.Get(), engineSoundLow.Get(), engineSoundHighOff.Get(),
          engineSoundMedOff.Get(), engineSoundLowOff.Get(), engineSoundIdle.Get()}) {
        if (!a) continue;
        a->pitch = _pitch;
        // A layer found stopped is started again, but only while its object is active in the
        // hierarchy.
        if (a->gameObject()->activeInHierarchy() && !a->isPlaying()) a->Play();
    }
}

void Tarn_CarAudio::FixedUpdate() {
    Tarn_CarController* car = _car.Get();
    if (!car) return;
    EngineStep();
    // The starter when the engine catches, a clunk at the start of every shift.
    if (car->engineRunning && !_wasRunning)
        OneShot("Engine Start AudioSource", engineSoundPosition, 1, 10, 1, VehicleClips::EngineStart());
    // Stored after the comparison, so the starter sounds once per start. The flag begins false, so
    // a car whose engine already runs at the first step plays it too.
    _wasRunning = car->engineRunning;
    if (car->changingGear && !_wasShifting)
        OneShot("Gear Shifting AudioSource", gearSoundPosition, 1, 5,
                Settings::Instance()->maxGearShiftingSoundVolume, VehicleClips::GearShift());
    _wasShifting = car->changingGear;
    if (AudioSource* rev = reversingSound.Get(); rev && car->canControl) {
        if (car->direction == -1) {
            // First gear's top speed is the full scale: 10 km/h against a 40 km/h gear gives
            // volume and pitch 0.25. A car without gears, or with a zero top speed, gets 0 instead
            // of a division by zero.
            const float first = car->gears.empty() ? 0.0f : static_cast<float>(car->gears[0].maxSpeed);
            const float v = first > 0 ? Clamp01(car->speed / first) : 0.0f;
            rev->volume = rev->pitch = v;
            if (!rev->isPlaying()) rev->Play();
        } else if (rev->isPlaying() || rev->volume != 0) {
            rev->Stop();
            rev->volume = rev->pitch = 0;
        }
    }
    const float dt = Time::fixedDeltaTime();
    if (car->useTurbo) {
        CreateTurbo();
        CreateBlow();
        AudioSource* turbo = turboSound.Get();
        AudioSource* blow = blowSound.Get();
        // The turbo volume still holds last step's smoothed boost / 30, so volume × 30 is a
        // lagging copy of the boost. At volume 0.95 that is 28.5, and a boost of 26 lies below it,
        // which counts as falling.
        if (turbo) {
            // The boost falling from a higher level blows off.
            if (blow && car->turboBoost >= 25 && car->turboBoost < turbo->volume * 30 && !blow->isPlaying()) {
                blow->clip = VehicleClips::Blowout();
                blow->Play();
            }
            // Closes a dt × 5 part of the gap each step, 10% at a step of 0.02 s; this lag is what
            // the blow-off test relies on.
            turbo->volume = Mathf::Lerp(turbo->volume, car->turboBoost / 30, dt * 5);
            turbo->pitch =
                Mathf::Lerp(std::clamp(turbo->pitch, 2.0f, 3.0f), car->turboBoost / 30 * 2, dt * 5);
        }
    }
    if (car->useNOS) {
        CreateNos();
        CreateBlow();
        AudioSource* nos = NOSSound.Get();
        if (nos && car->boostInput >= 0.8f) {
            if (!nos->isPlaying()) nos->Play();
        } else if (nos && nos->isPlaying()) {
            // Reached once per release: the nitrous source is stopped here, so the next step no
            // longer finds it playing and the blow-off is not repeated.
            nos->Stop();
            if (AudioSource* blow = blowSound.Get()) {
                blow->clip = VehicleClips::Blowout();
                blow->Play();
            }
        }
    }
}

void Tarn_CarAudio::WheelsStep() {
    Tarn_CarController* car = _car.Get();
    const auto& wheels = car->allWheelColliders();
    // Wheels that joined the car after Awake have no sources, so the second bound leaves them out.
    // _flat and _deflated are as long as _skid.
    for (size_t i = 0; i < wheels.size() && i < _skid.size(); ++i) {
        TarnWheelCollider* w = wheels[i];
        if (AudioSource* s = _skid[i].Get()) {
            s->volume = w->skidVolume;
            s->pitch = w->skidPitch;
        }
        if (AudioSource* f = _flat[i].Get()) f->volume = w->flatVolume;
        // Works in both directions: a change to flat plays the deflate sound, a change back the
        // inflate sound, once each because the new state is stored below.
        if (w->deflated != _deflated[i]) {
            OneShot(w->deflated ? "Deflate Sound AudioSource" : "Inflate Sound AudioSource",
                    w->transform()->position() - transform()->position(), 1, 15, 0.5f,
                    w->deflated ? VehicleClips::Deflate() : VehicleClips::Inflate());
            _deflated[i] = w->deflated;
        }
    }
}

void Tarn_CarAudio::Update() {
    Tarn_CarController* car = _car.Get();
    if (!car) return;
    const Settings* s = Settings::Instance();
    if (AudioSource* w = windSound.Get()) {
        // Reaches its maximum at 300 km/h; 150 km/h gives half of it.
        w->volume = Clamp01(car->speed / 300) * s->maxWindSoundVolume;
        // Drawn anew each frame, so the wind's note wavers instead of droning.
        w->pitch = Random::Range(0.9f, 1.0f);
    }
    if (AudioSource* b = brakeSound.Get()) {
        TarnWheelCollider* fl = car->FrontLeftWheelCollider;
        TarnWheelCollider* fr = car->FrontRightWheelCollider;
        WheelCollider* flc = fl ? fl->wheelCollider() : nullptr;
        WheelCollider* frc = fr ? fr->wheelCollider() : nullptr;
        // Compares the torque now on the front wheels with the car's full brake torque. If either
        // front wheel or its collider is absent, the squeal is silenced, not left at its last
        // volume.
        b->volume = flc && frc ? BrakeVolume(car->direction, flc->brakeTorque, frc->brakeTorque,
                                             car->brakeTorque, flc->rpm(), s->maxBrakeSoundVolume)
                               : 0.0f;
    }
    WheelsStep();
}

}  // namespace TarnGame
