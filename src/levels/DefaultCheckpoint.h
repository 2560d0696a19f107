#pragma once
// An ordinary gate of a chain: a trigger volume on this object. When the "Player" enters it the
// gate reports at once, then flicks wider by _resizeExtent (0.1 s), shrinks to nothing (0.2 s)
// and hides.
#include "levels/CheckpointChecker.h"
#include "levels/GatePass.h"

namespace TarnGame::Game {

class DefaultCheckpoint : public PassableGate<CheckpointChecker> {
public:
    void OnTriggerEnter(TarnEngine::Collider* other) override {
        Pass(other, [this] { FireCheckpointPassed(); });
    }
};

}  // namespace TarnGame::Game
