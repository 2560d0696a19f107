#pragma once
// The legacy car's sounds: a looping engine clip whose pitch follows the car's rev value, a
// gear-shift clip on a source of its own, and a crash sound on hard hits. Silent in a garage.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class AudioClip;
class AudioSource;
}  // namespace TarnEngine

namespace TarnGame {

class VehicleController2017;

class VehicleAudio2017 : public TarnEngine::ComponentT<VehicleAudio2017> {
public:
    std::shared_ptr<TarnEngine::AudioClip> EngineSound;
    // The shift clip plays here, never on the engine's source (that would loop it in place of
    // the engine); found or added on start.
    TarnEngine::Ref<TarnEngine::AudioSource> gearSource;
    std::shared_ptr<TarnEngine::AudioClip> gearShiftClip;
    float gearVolume = 1;
    float pitchMultiplier = 1;
    float PitchMin = 0.4343f;
    float PitchMax = 1.7f;
    TarnEngine::Ref<TarnEngine::AudioSource> audioSource;  // the engine: the object's first source
    float crashVelocity = 10;                              // m/s of relative velocity
    std::string garageSceneName = "Garage";
    TarnEngine::Ref<TarnEngine::AudioSource> crashSound;

    // Engine pitch for a rev value: never above PitchMax × pitchMultiplier.
    float PitchFor(float revs) const;
    void ChangeGear();
    void SetEngineVolume(float v);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const TarnEngine::Collision& collision) override;

private:
    TarnEngine::Ref<VehicleController2017> m_CarController;
};

}  // namespace TarnGame
