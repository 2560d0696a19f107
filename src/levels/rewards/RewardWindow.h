#pragma once
// The card-picking window after a level: a set of car cards on the levels listed in
// _carRewardLevels, a set of dollar cards on the others.
//
// How a level shows it: activate its object, then call InitializeWindow() (picks and shuffles
// the set for "LevelID") and ActivateCurrentItems() (cards clickable, face down, pulsing). What
// a taken card grants is wired to its _itemReceived (ResultWindows pays dollar cards through
// CurrencyEvents::SendDollarsAdded).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Text;
}

namespace TarnGame::Game {

class LevelRewards;

class RewardWindow : public TarnEngine::ComponentT<RewardWindow> {
public:
    std::vector<int> _carRewardLevels;  // level indices whose window offers a car
    TarnEngine::Ref<LevelRewards> _carRewards;
    TarnEngine::Ref<LevelRewards> _dollarRewards;
    std::string _carRewardText = "Pick a card: a new car!";
    std::string _dollarsRewardText = "Pick a card for bonus dollars";
    TarnEngine::Ref<TarnEngine::Text> _rewardText;

    bool IsCarReward() const { return _isCarReward; }
    LevelRewards* CurrentRewards() const;

    void InitializeWindow();
    void ActivateCurrentItems();
    void ShuffleItems();

private:
    bool _isCarReward = false;
};

}  // namespace TarnGame::Game
