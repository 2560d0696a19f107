#pragma once
// The main view's tuning button: clickable only on an owned car, hidden while the
// type-of-race window is up.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace TarnGame::Menu {

class TuningButton : public TarnEngine::ComponentT<TuningButton> {
public:
    void Awake() override;
    void OnDestroy() override;
    void SetOwned(bool owned);

private:
    TarnEngine::SubscriptionId _subs[5] = {};
};

}  // namespace TarnGame::Menu
