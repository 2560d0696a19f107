/*
 * Sets the global time scale from the leave and restart questions: constructing a Pause subscribes
 * four handlers and destroying it removes them, while the static methods also work without an
 * instance.
 */
#include "levels/Pause.h"

#include "levels/GameUIEvents.h"
#include "platform/core/Time.h"

namespace TarnGame::Game {
using TarnEngine::Time;

Pause::Pause() {
    _leave = GameUIEvents::OnLeaveButtonClicked.Subscribe([] { SetPause(); });
    _restart = GameUIEvents::OnRestartButtonClicked.Subscribe([] { SetPause(); });
    _cancelLeave = GameUIEvents::OnCancelLeaveButtonClicked.Subscribe([] { Resume(); });
    _cancelRestart = GameUIEvents::OnCancelRestartButtonClicked.Subscribe([] { Resume(); });
}

Pause::~Pause() {
    GameUIEvents::OnLeaveButtonClicked.Unsubscribe(_leave);
    GameUIEvents::OnRestartButtonClicked.Unsubscribe(_restart);
    GameUIEvents::OnCancelLeaveButtonClicked.Unsubscribe(_cancelLeave);
    GameUIEvents::OnCancelRestartButtonClicked.Unsubscribe(_cancelRestart);
}

void Pause::SetPause() {
    Time::SetTimeScale(0);
}
void Pause::Resume() {
    // Writes 1 outright, so a different scale in force before the pause is not brought back.
    Time::SetTimeScale(1);
}
void Pause::ActivatePause(bool isActive) {
    Time::SetTimeScale(isActive ? 0.0f : 1.0f);
}

}  // namespace TarnGame::Game
