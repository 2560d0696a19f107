#pragma once
// A stand-alone gate outside any chain: it raises its own CheckpointPassed when the "Player"
// enters its trigger, then flicks wider by _resizeExtent (0.1 s), shrinks away (0.2 s) and hides.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/tween/Sequence.h"

namespace TarnGame::Game {

class Checkpoint : public TarnEngine::ComponentT<Checkpoint> {
public:
    float _resizeExtent = 10;
    TarnEngine::Transform* _transform = nullptr;  // what the animation scales (own by default)
    TarnEngine::Event<> CheckpointPassed;

    void Awake() override;
    void OnTriggerEnter(TarnEngine::Collider* other) override;
    void OnDestroy() override;

private:
    TarnEngine::SequencePtr _sequence;
};

}  // namespace TarnGame::Game
