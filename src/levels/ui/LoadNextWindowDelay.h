#pragma once
// Chains two windows: _timeTiWait scaled seconds after it starts, it hides its own object and
// shows _nextPopUp (for example the failed window, then its statistics).
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame::Game {

class LoadNextWindowDelay : public TarnEngine::ComponentT<LoadNextWindowDelay> {
public:
    int _timeTiWait = 2;  // seconds
    TarnEngine::Ref<TarnEngine::GameObject> _nextPopUp;

    void Start() override;

private:
    TarnEngine::Routine Delay();
};

}  // namespace TarnGame::Game
