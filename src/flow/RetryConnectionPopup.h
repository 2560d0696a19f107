#pragma once
// Shown while the last connectivity check failed, hidden again when a later check succeeds.
// What its buttons do (retry the check, play offline) is set up by the scene that owns it.
#include "garage/ui/PopUp.h"
#include "platform/core/Event.h"

namespace TarnGame::Menu {

class RetryConnectionPopup : public UI::PopUp {
public:
    void Start() override;
    void OnDestroy() override;

private:
    TarnEngine::SubscriptionId _onNo = 0;
    TarnEngine::SubscriptionId _onHas = 0;
};

}  // namespace TarnGame::Menu
