#pragma once
// One set of reward cards (car cards or dollar cards) under _itemsParent. The cards start
// face down and pulsing; taking one raises _itemAcquired (and _lastItemAcquired when it was
// the last), makes every card unclickable, and turns the other cards' backs to their locked
// icon: one second after the first card of the window, at once after later ones.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnEngine {
class GameObject;
}
namespace TarnGame {
class RewardItem;
}

namespace TarnGame::Game {

class LevelRewards : public TarnEngine::ComponentT<LevelRewards> {
public:
    TarnEngine::Ref<TarnEngine::GameObject> _itemsParent;  // the cards are its children
    std::vector<TarnEngine::Ref<RewardItem>> _items;
    TarnEngine::AuthoredEvent<> _firstRewardAcquired;
    TarnEngine::AuthoredEvent<> _lastItemAcquired;
    TarnEngine::AuthoredEvent<> _itemAcquired;

    int ReceivedItemsCount() const { return _receivedItemsCount; }

    void ShuffleItems();
    void FlipItems();
    void ActivateIcons();
    void ActivateItemsAfterDelay();
    void ActivateItems();
    void ShowItems();
    void HideItems();
    void OnItemStateChanged(bool isUnlocked);

    void Start() override;
    void OnDestroy() override;

private:
    TarnEngine::Routine AfterDelay(bool activateItems);
    std::vector<std::pair<TarnEngine::Ref<RewardItem>, TarnEngine::SubscriptionId>> _subs;
    bool _firstReward = true;
    int _receivedItemsCount = 0;
};

}  // namespace TarnGame::Game
