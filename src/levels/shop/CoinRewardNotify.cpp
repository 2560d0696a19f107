/*
 * Sets the amount before calling Show, so the notice appears with its new text.
 */
#include "levels/shop/CoinRewardNotify.h"

#include "platform/ui/Text.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void CoinRewardNotify::ActivateNotify(const std::string& amountText) {
    if (Text* t = _reward.Get()) t->text = amountText;
    Show();
}

}  // namespace TarnGame::Game
