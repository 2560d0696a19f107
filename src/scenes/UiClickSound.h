#pragma once
// The short tick of a pressed button, for every button of the scene (the settings' volume and
// mute apply through the listener). One per scene, made with the scene's first canvas.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace TarnEngine {
class AudioClip;
class AudioSource;
}  // namespace TarnEngine

namespace TarnGame {

class UiClickSound : public TarnEngine::ComponentT<UiClickSound> {
public:
    static constexpr const char* ObjectName = "UiClickSound";
    float volume = 0.6f;  // of the clip, 0..1

    // The scene's click sound, made when the scene has none yet.
    static UiClickSound* Ensure();
    void Awake() override;
    void OnDestroy() override;

private:
    TarnEngine::AudioSource* _source = nullptr;
    std::shared_ptr<TarnEngine::AudioClip> _clip;
    TarnEngine::SubscriptionId _sub = 0;
};

}  // namespace TarnGame
