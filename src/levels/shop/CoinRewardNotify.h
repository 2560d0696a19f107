#pragma once
// The notice of a money reward: ActivateNotify(text) shows the amount ("+$1,000") in _reward
// and the notice, which hides itself like every reward notice.
#include <string>

#include "levels/shop/RewardNotify.h"

namespace TarnEngine {
class Text;
}

namespace TarnGame::Game {

class CoinRewardNotify : public TarnEngine::ComponentT<CoinRewardNotify, RewardNotify> {
public:
    TarnEngine::Ref<TarnEngine::Text> _reward;

    using RewardNotify::ActivateNotify;
    void ActivateNotify(const std::string& amountText);
};

}  // namespace TarnGame::Game
