#pragma once
// Base of every checkpoint of a chain: it raises CheckpointPassed when the car gets through.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace TarnGame::Game {

class CheckpointChecker : public TarnEngine::Component {
public:
    TarnEngine::Event<> CheckpointPassed;
    void FireCheckpointPassed() { CheckpointPassed.Raise(); }
};

}  // namespace TarnGame::Game
