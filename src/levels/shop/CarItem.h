#pragma once
// A shop item that gives a roster car. When it is unlocked (the first time only: an item
// already unlocked stays silent) and asked to notify, _activateRewardNotify carries the car's
// picture to the reward notice. The car itself joins the garage through the notice's claim.
#include "levels/shop/ShopItem.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnGame::Game {

class CarItem : public TarnEngine::ComponentT<CarItem, ShopItem> {
public:
    TarnEngine::SpritePtr _notifyReward;
    TarnEngine::AuthoredEvent<TarnEngine::SpritePtr> _activateRewardNotify;

    void UnlockItem(bool notify = true) override;
};

}  // namespace TarnGame::Game
