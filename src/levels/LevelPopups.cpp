/*
 * Buttons and popups share no reference: a button's ShowPopUp or HidePopUp sends a GameUIEvents
 * event, and the popup subscribed to that event enables or disables itself. The subscription ids
 * kept in _show and _hide must go back to the events in OnDestroy, because the handlers capture
 * this and would otherwise outlive the popup.
 */
#include "levels/LevelPopups.h"

#include "levels/GameUIEvents.h"

namespace TarnGame::Game {

void LeaveLevelPopup::Start() {
    _show = GameUIEvents::OnLeaveButtonClicked.Subscribe([this] { EnablePopUp(); });
    _hide = GameUIEvents::OnCancelLeaveButtonClicked.Subscribe([this] { DisablePopUp(); });
    DisablePopUp();
}

void LeaveLevelPopup::OnDestroy() {
    GameUIEvents::OnLeaveButtonClicked.Unsubscribe(_show);
    GameUIEvents::OnCancelLeaveButtonClicked.Unsubscribe(_hide);
}

// Listens from Awake on and hides itself only in Start, whereas the leave popup does both in
// Start.
void RestartLevelPopup::Awake() {
    _show = GameUIEvents::OnRestartButtonClicked.Subscribe([this] { EnablePopUp(); });
    _hide = GameUIEvents::OnCancelRestartButtonClicked.Subscribe([this] { DisablePopUp(); });
}

void RestartLevelPopup::Start() {
    DisablePopUp();
}

void RestartLevelPopup::OnDestroy() {
    GameUIEvents::OnRestartButtonClicked.Unsubscribe(_show);
    GameUIEvents::OnCancelRestartButtonClicked.Unsubscribe(_hide);
}

void PauseButton::ShowPopUp() {
    GameUIEvents::SendLeaveButtonClicked();
}
void RestartButton::ShowPopUp() {
    GameUIEvents::SendRestartButtonClicked();
}
void LeaveCancelButton::HidePopUp() {
    GameUIEvents::SendCancelLeaveButtonClicked();
}
void RestartCancelButton::HidePopUp() {
    GameUIEvents::SendCancelRestartButtonClicked();
}

}  // namespace TarnGame::Game
