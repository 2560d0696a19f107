#pragma once
// Plays what the pickups ask the hub for: bound to GameplayEvents' _emitSound, it sets its
// audio source to the asked clip (an index into _clips) and volume and plays it; a new sound
// cuts the previous one. An index outside _clips plays nothing.
#include <memory>
#include <vector>

#include "levels/GameplayEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class AudioClip;
class AudioSource;
}  // namespace TarnEngine

namespace TarnGame::Game {

class SoundEmitter : public TarnEngine::ComponentT<SoundEmitter> {
public:
    TarnEngine::Ref<TarnEngine::AudioSource> _source;
    std::vector<std::shared_ptr<TarnEngine::AudioClip>> _clips;

    void EmitSound(const AudioData& audioData);
    // A short rising two-note chime (pickups), synthesised.
    static std::shared_ptr<TarnEngine::AudioClip> Chime(float baseHz);
};

}  // namespace TarnGame::Game
