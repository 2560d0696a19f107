#pragma once
// Base of the windows that present a level's outcome: the parking manager calls Init with the
// outcome (false after a time-out), then shows the window's object.
#include "platform/core/Component.h"

namespace TarnGame::Game {

class LevelResultPopup : public TarnEngine::Component {
public:
    virtual void Init(bool success) = 0;
};

}  // namespace TarnGame::Game
