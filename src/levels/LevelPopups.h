#pragma once
// The in-level leave and restart questions and the buttons that open and close them through
// GameUIEvents. The pause and restart buttons each own a Pause, which freezes time while a
// question is open. Confirming goes through the router, whose switch sets the time scale
// back to 1 before it waits.
#include <memory>

#include "garage/ui/IHidePopUpButton.h"
#include "garage/ui/IShowPopUpButton.h"
#include "garage/ui/PopUp.h"
#include "levels/Pause.h"
#include "platform/core/Event.h"

namespace TarnGame::Game {

class LeaveLevelPopup : public UI::PopUp {
public:
    void Start() override;
    void OnDestroy() override;

private:
    TarnEngine::SubscriptionId _show = 0, _hide = 0;
};

class RestartLevelPopup : public UI::PopUp {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    TarnEngine::SubscriptionId _show = 0, _hide = 0;
};

// A HUD button that opens one of the level's questions; it owns a Pause, which freezes time
// while a question is open.
class PausingPopUpButton : public TarnEngine::Component, public IShowPopUpButton {
public:
    void Start() override { _pause = std::make_unique<Pause>(); }
    void OnDestroy() override { _pause.reset(); }

private:
    std::unique_ptr<Pause> _pause;
};

class PauseButton : public PausingPopUpButton {
public:
    void ShowPopUp() override;
};

class RestartButton : public PausingPopUpButton {
public:
    void ShowPopUp() override;
};

class LeaveCancelButton : public TarnEngine::Component, public IHidePopUpButton {
public:
    void HidePopUp() override;
};

class RestartCancelButton : public TarnEngine::Component, public IHidePopUpButton {
public:
    void HidePopUp() override;
};

}  // namespace TarnGame::Game
