#pragma once
// The sounds of a car, as 3-D sources under its "All Audio Sources": the engine's layers
// (one, two or three, each with an off-throttle twin) pitched and mixed by rpm and throttle,
// idle, wind, brake squeal, the reversing beeper, gear clunks, the starter, turbo whistle and
// blow-off, nitrous, crashes, and the wheels' skid, bump and flat-tyre sounds. Volumes 0..1,
// pitch as a playback rate, rpm, km/h.
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "vehicle/Tarn_Core.h"

namespace TarnEngine {
class AudioSource;
class AudioClip;
}  // namespace TarnEngine

namespace TarnGame {

class Tarn_CarController;
class TarnWheelCollider;

class Tarn_CarAudio : public TarnEngine::ComponentT<Tarn_CarAudio, Tarn_Core> {
public:
    enum class AudioType { OneSource = 0, TwoSource = 1, ThreeSource = 2, Off = 3 };

    // Shares of the engine layers at an rpm (0..1 each).
    struct EngineShares {
        float low = 0, medium = 0, high = 0;
    };
    static EngineShares Shares(float rpm, float maxRpm);
    // Brake squeal volume: forward only, by the front brakes' share of the full torque and the
    // front-left wheel's rpm; 0 (never NaN) when the car has no brake torque.
    static float BrakeVolume(int direction, float frontLeftTorque, float frontRightTorque, float brakeTorque,
                             float frontLeftRpm, float maxVolume);

    AudioType audioType = AudioType::ThreeSource;
    bool autoCreateEngineOffSounds = true;
    float minEngineSoundPitch = 0.75f, maxEngineSoundPitch = 1.75f;
    float maxEngineSoundVolume = 0.85f, idleEngineSoundVolume = 0.85f;
    TarnEngine::Vec3 engineSoundPosition{0, 0, 1.5f}, gearSoundPosition{0, -0.5f, 0.5f},
        turboSoundPosition{0, 0, 1.5f}, exhaustSoundPosition{0, -0.5f, -2}, windSoundPosition{0, 0, 2};

    TarnEngine::Ref<TarnEngine::AudioSource> engineSoundHigh, engineSoundMed, engineSoundLow, engineSoundIdle,
        engineSoundHighOff, engineSoundMedOff, engineSoundLowOff, reversingSound, windSound, brakeSound,
        NOSSound, turboSound, blowSound;

    // The engine layers' pitch (all layers share it).
    float enginePitch() const { return _pitch; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    TarnEngine::AudioSource* Layer(const char* name, float maxDistance,
                                   const std::shared_ptr<TarnEngine::AudioClip>& clip, bool off);
    void CreateTurbo();
    void CreateNos();
    void CreateBlow();
    void EngineStep();
    void WheelsStep();
    void OneShot(const char* name, const TarnEngine::Vec3& at, float minD, float maxD, float volume,
                 const std::shared_ptr<TarnEngine::AudioClip>& clip);
    TarnEngine::Ref<Tarn_CarController> _car;
    std::vector<TarnEngine::Ref<TarnEngine::AudioSource>> _skid, _flat;
    std::vector<bool> _deflated;
    float _pitch = 0;
    bool _wasRunning = false, _wasShifting = false;
    TarnEngine::SubscriptionId _hitSub = 0;
    std::vector<std::pair<TarnEngine::Ref<TarnWheelCollider>, TarnEngine::SubscriptionId>> _bumpSubs;
};

}  // namespace TarnGame
