#pragma once
// Freezes the game while a leave or restart question is open: time scale 0 on either
// question, 1 again when it is cancelled. A plain object, alive for its subscriptions.
#include "platform/core/Event.h"

namespace TarnGame::Game {

class Pause {
public:
    Pause();
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;

    static void SetPause();
    static void Resume();
    static void ActivatePause(bool isActive);

private:
    TarnEngine::SubscriptionId _leave = 0, _restart = 0, _cancelLeave = 0, _cancelRestart = 0;
};

}  // namespace TarnGame::Game
