#pragma once
// A stand-alone gate outside any chain: it raises its own CheckpointPassed when the "Player"
// enters its trigger, then flicks wider by _resizeExtent (0.1 s), shrinks away (0.2 s) and hides.
#include "levels/GatePass.h"
#include "platform/core/Event.h"

namespace TarnGame::Game {

class Checkpoint : public TarnEngine::ComponentT<Checkpoint, PassableGate<TarnEngine::Component>> {
public:
    TarnEngine::Event<> CheckpointPassed;

    void OnTriggerEnter(TarnEngine::Collider* other) override {
        Pass(other, [this] { CheckpointPassed.Raise(); });
    }
};

}  // namespace TarnGame::Game
