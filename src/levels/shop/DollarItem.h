#pragma once
// A shop item that pays dollars. Unlocking it (the first time only) pays _amount through the
// wallet and, when asked to notify, raises _activateRewardNotify with _reward, the text the
// notice shows ("+$1,000"). An item already unlocked pays nothing again.
#include <string>

#include "levels/shop/ShopItem.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnGame::Game {

class DollarItem : public TarnEngine::ComponentT<DollarItem, ShopItem> {
public:
    std::string _reward;
    int _amount = 0;  // dollars paid on unlocking
    TarnEngine::AuthoredEvent<std::string> _activateRewardNotify;

    void UnlockItem(bool notify = true) override;
};

}  // namespace TarnGame::Game
