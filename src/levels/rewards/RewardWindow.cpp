/*
 * Chooses between car cards and dollar cards for the current level, shows the chosen set and hides
 * the other. InitializeWindow stores the choice in _isCarReward, and the shuffle and activation
 * steps go by that flag, so it must run before ActivateCurrentItems on each level.
 */
#include "levels/rewards/RewardWindow.h"

#include <algorithm>

#include "flow/LevelUtils.h"
#include "levels/rewards/LevelRewards.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace TarnGame::Game {
using namespace TarnEngine;

LevelRewards* RewardWindow::CurrentRewards() const {
    return (_isCarReward ? _carRewards : _dollarRewards).Get();
}

void RewardWindow::InitializeWindow() {
    const int level = LevelUtils::GetCurrentLevelIndex();
    // With _carRewardLevels holding 3 and 7, level 7 offers a car and level 4 dollars.
    _isCarReward =
        std::find(_carRewardLevels.begin(), _carRewardLevels.end(), level) != _carRewardLevels.end();
    if (LevelRewards* cars = _carRewards.Get()) cars->gameObject()->SetActive(_isCarReward);
    if (LevelRewards* dollars = _dollarRewards.Get()) dollars->gameObject()->SetActive(!_isCarReward);
    if (Text* t = _rewardText.Get()) t->text = _isCarReward ? _carRewardText : _dollarsRewardText;
    ShuffleItems();
}

void RewardWindow::ShuffleItems() {
    if (LevelRewards* set = CurrentRewards())
        set->ShuffleItems();
    else
        Log::Warning("RewardWindow \"" + name() + "\": no card set for this level");
}

void RewardWindow::ActivateCurrentItems() {
    LevelRewards* set = CurrentRewards();
    // No log here, because ShuffleItems has already warned about the absent set during
    // InitializeWindow.
    if (!set) return;
    set->ActivateItems();
    set->FlipItems();
    set->HideItems();
}

}  // namespace TarnGame::Game
