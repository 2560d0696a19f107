#pragma once
// The in-level UI bus: the pause (leave) and restart buttons and their cancel buttons raise
// these; the pop-ups and the pause logic listen. A raise with no subscriber does nothing.
#include "platform/core/Event.h"

namespace TarnGame::Game {

class GameUIEvents {
public:
    static inline TarnEngine::Event<> OnLeaveButtonClicked;
    static inline TarnEngine::Event<> OnCancelLeaveButtonClicked;
    static inline TarnEngine::Event<> OnRestartButtonClicked;
    static inline TarnEngine::Event<> OnCancelRestartButtonClicked;

    static void SendLeaveButtonClicked() { OnLeaveButtonClicked.Raise(); }
    static void SendCancelLeaveButtonClicked() { OnCancelLeaveButtonClicked.Raise(); }
    static void SendRestartButtonClicked() { OnRestartButtonClicked.Raise(); }
    static void SendCancelRestartButtonClicked() { OnCancelRestartButtonClicked.Raise(); }
};

}  // namespace TarnGame::Game
