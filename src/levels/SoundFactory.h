#pragma once
// The process-wide pool of one-shot 2-D sources. A sound takes the first free source (or a
// new one when all are busy; the pool never shrinks), plays on the finish or default mixer
// and returns to the pool after the clip's length in real seconds, so pausing the game does
// not hold sources back.
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/PersistentSingleton.h"

namespace TarnEngine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
}  // namespace TarnEngine

namespace TarnGame::Game {

class SoundFactory : public TarnEngine::PersistentSingleton<SoundFactory> {
public:
    std::shared_ptr<TarnEngine::AudioMixerGroup> _defaultMixer;
    std::shared_ptr<TarnEngine::AudioMixerGroup> _finishMixer;
    std::vector<TarnEngine::Ref<TarnEngine::AudioSource>> _activeAudioSources;
    std::vector<TarnEngine::Ref<TarnEngine::AudioSource>> _availableAudioSources;

    void Awake() override;
    void PlayAudio(const std::shared_ptr<TarnEngine::AudioClip>& clip, bool isFinish = false);
    void ActivateSource(TarnEngine::AudioSource* source);
    void DeactivateSource(TarnEngine::AudioSource* source);
    int PoolSize() const {
        return static_cast<int>(_activeAudioSources.size() + _availableAudioSources.size());
    }

private:
    TarnEngine::Routine ReturnAfter(TarnEngine::Ref<TarnEngine::AudioSource> source, float seconds);
};

}  // namespace TarnGame::Game
