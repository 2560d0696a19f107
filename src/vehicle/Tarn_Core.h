#pragma once
// Common base of the vehicle components.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace TarnEngine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
class GameObject;
}  // namespace TarnEngine

namespace TarnGame {

class Tarn_CarController;

class Tarn_Core : public TarnEngine::Component {
public:
    // Re-applies the selected behaviour preset to the car (nothing when it overrides presets).
    static void SetBehavior(Tarn_CarController* car);

    // A sound of a vehicle part: an object `name` under the owner's child "All Audio Sources"
    // (made when missing), at the owner's pose or at `localPosition` in it. 3-D between the
    // distances (m), flat when both are 0; doppler 0.5. `playNow` starts it; `removeWhenFinished`
    // destroys the object after one clip length (at once without a clip).
    static TarnEngine::AudioSource* NewAudioSource(std::shared_ptr<TarnEngine::AudioMixerGroup> mixer,
                                                   TarnEngine::GameObject* owner, const std::string& name,
                                                   float minDistance, float maxDistance, float volume,
                                                   std::shared_ptr<TarnEngine::AudioClip> clip, bool loop,
                                                   bool playNow, bool removeWhenFinished);
    static TarnEngine::AudioSource* NewAudioSource(TarnEngine::GameObject* owner, const std::string& name,
                                                   float minDistance, float maxDistance, float volume,
                                                   std::shared_ptr<TarnEngine::AudioClip> clip, bool loop,
                                                   bool playNow, bool removeWhenFinished);
    static TarnEngine::AudioSource* NewAudioSource(std::shared_ptr<TarnEngine::AudioMixerGroup> mixer,
                                                   TarnEngine::GameObject* owner,
                                                   const TarnEngine::Vec3& localPosition,
                                                   const std::string& name, float minDistance,
                                                   float maxDistance, float volume,
                                                   std::shared_ptr<TarnEngine::AudioClip> clip, bool loop,
                                                   bool playNow, bool removeWhenFinished);
    static TarnEngine::AudioSource* NewAudioSource(TarnEngine::GameObject* owner,
                                                   const TarnEngine::Vec3& localPosition,
                                                   const std::string& name, float minDistance,
                                                   float maxDistance, float volume,
                                                   std::shared_ptr<TarnEngine::AudioClip> clip, bool loop,
                                                   bool playNow, bool removeWhenFinished);
    // Filters on a source (nothing for a missing one); Hz, resonance Q.
    static void NewHighPassFilter(TarnEngine::AudioSource* source, float frequency, float level);
    static void NewLowPassFilter(TarnEngine::AudioSource* source, float frequency);
};

}  // namespace TarnGame
