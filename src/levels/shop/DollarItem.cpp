/*
 * Pays only after ChangeState succeeds, so repeated unlocks and uninitialised items pay nothing.
 */
#include "levels/shop/DollarItem.h"

#include "garage/CurrencyEvents.h"

namespace TarnGame::Game {

void DollarItem::UnlockItem(bool notify) {
    if (!ChangeState(true)) return;
    if (_amount > 0) Menu::CurrencyEvents::SendDollarsAdded(_amount);
    if (notify) _activateRewardNotify.Invoke(_reward);
}

}  // namespace TarnGame::Game
