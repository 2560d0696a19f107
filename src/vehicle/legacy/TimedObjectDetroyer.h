#pragma once
// Removes its object a while after it starts (skid trails, effects spawned by the legacy car).
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace TarnGame {

class TimedObjectDetroyer : public TarnEngine::ComponentT<TimedObjectDetroyer> {
public:
    float destroyTime = 3;  // seconds of game time

    void Start() override { StartRoutine(DestroyLater()); }

private:
    TarnEngine::Routine DestroyLater();
};

}  // namespace TarnGame
