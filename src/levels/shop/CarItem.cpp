/*
 * Raises the notice only when ChangeState reports a fresh unlock.
 */
#include "levels/shop/CarItem.h"

namespace TarnGame::Game {

void CarItem::UnlockItem(bool notify) {
    if (ChangeState(true) && notify) _activateRewardNotify.Invoke(_notifyReward);
}

}  // namespace TarnGame::Game
