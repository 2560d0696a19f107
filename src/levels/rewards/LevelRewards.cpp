/*
 * Runs one set of reward cards by listening to their StateChanged events. Start subscribes to the
 * cards and hides them; when one reports itself unlocked, OnItemStateChanged counts it, raises the
 * events, blocks further clicks and changes the backs of the cards still in play. ActivateItems,
 * called directly or after the delay, makes the untaken ones clickable again. ShowItems also turns
 * up cards already Received, which the hide, flip, icon and activate passes skip.
 */
#include "levels/rewards/LevelRewards.h"

#include <utility>

#include "levels/rewards/RewardItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void LevelRewards::Start() {
    for (auto& ref : _items)
        if (RewardItem* item = ref.Get())
            _subs.emplace_back(item, item->StateChanged.Subscribe([this](bool u) { OnItemStateChanged(u); }));
    HideItems();
}

void LevelRewards::OnDestroy() {
    for (auto& [item, id] : _subs)
        if (RewardItem* i = item.Get()) i->StateChanged.Unsubscribe(id);
    _subs.clear();
}

void LevelRewards::ShuffleItems() {
    GameObject* parent = _itemsParent.Get();
    if (!parent) return;
    // A Fisher-Yates shuffle of the display order, then the children placed in that order.
    std::vector<Transform*> order = parent->transform.children();
    const int n = static_cast<int>(order.size());
    // Position i swaps with a random one from i to the end: with n = 4 and i = 1 the offset must
    // be 0 to 2, so this needs Range to leave out its upper bound.
    for (int i = 0; i + 1 < n; ++i) std::swap(order[i], order[i + Random::Range(0, n - i)]);
    for (int k = 0; k < n; ++k) order[k]->SetSiblingIndex(k);
}

void LevelRewards::HideItems() {
    for (auto& ref : _items)
        if (RewardItem* item = ref.Get(); item && !item->Received) item->HideItem();
}

void LevelRewards::ShowItems() {
    for (auto& ref : _items)
        if (RewardItem* item = ref.Get()) {
            item->StopAnimation();
            item->ShowItem();
        }
}

void LevelRewards::FlipItems() {
    for (auto& ref : _items)
        if (RewardItem* item = ref.Get(); item && !item->Received) item->FlipDown();
}

void LevelRewards::ActivateIcons() {
    for (auto& ref : _items)
        if (RewardItem* item = ref.Get(); item && !item->Received) item->SetLockedIcon();
}

void LevelRewards::ActivateItems() {
    for (auto& ref : _items)
        if (RewardItem* item = ref.Get(); item && !item->Received) item->SetItemActive(true);
}

void LevelRewards::ActivateItemsAfterDelay() {
    StartRoutine(AfterDelay(true));
}

Routine LevelRewards::AfterDelay(bool activateItems) {
    // Received is tested after the wait, so a card taken during that second is left alone.
    co_await WaitForSeconds(1);
    if (activateItems)
        ActivateItems();
    else
        ActivateIcons();
}

void LevelRewards::OnItemStateChanged(bool isUnlocked) {
    if (!isUnlocked) return;
    _itemAcquired.Invoke();
    // Counted after _itemAcquired, whose listeners still see the old ReceivedItemsCount(); those
    // of _lastItemAcquired see the new one.
    ++_receivedItemsCount;
    if (_receivedItemsCount == static_cast<int>(_items.size())) _lastItemAcquired.Invoke();
    for (auto& ref : _items)
        if (RewardItem* item = ref.Get()) item->SetItemActive(false);
    if (_firstReward) {
        _firstRewardAcquired.Invoke();
        _firstReward = false;
        StartRoutine(AfterDelay(false));
    } else {
        ActivateIcons();
    }
}

}  // namespace TarnGame::Game
