/*
 * Works out a level's pay from a table and credits it once. SetMoney fixes the level and the
 * outcome, SetTouchMoney turns them into _totalMoney and the label, DoubleMoney may raise that
 * amount, and SendMoney hands it to the currency event. SetMoney has to come before SendMoney,
 * since _totalMoney starts at 0.
 */
#include "levels/rewards/LevelRewardScript.h"

#include <algorithm>
#include <climits>

#include "analytics/AnalyticsEvents.h"
#include "garage/CurrencyEvents.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void LevelRewardScript::Start() {
    _currentLevel = PlayerPrefs::GetInt(LevelPrefsName, 1);
}

int LevelRewardScript::Reward() {
    const int n = static_cast<int>(_levelsReward.size());
    if (n == 0) {
        Log::Error(Format("LevelRewardScript \"{0}\": no level rewards authored; paying 0", name()));
        return 0;
    }
    if (_currentLevel < 0 || _currentLevel >= n) {
        Log::Error(Format(
            "LevelRewardScript \"{0}\": no reward for level index {1} (table has {2}); paying the last",
            name(), _currentLevel, n));
        return std::max(0, _levelsReward.back());
    }
    return std::max(0, _levelsReward[_currentLevel]);
}

void LevelRewardScript::SetMoney(bool success) {
    // Read again here so the pay does not depend on Start having run first.
    _currentLevel = PlayerPrefs::GetInt(LevelPrefsName, 1);
    _outcomeMultiplier = success ? 1 : 0;
    SetTouchMoney(_outcomeMultiplier);
}

void LevelRewardScript::SetTouchMoney(int multiplier) {
    // Multiplied in 64 bits, since 1,500,000,000 x 2 would overflow an int; the clamp below turns
    // that into INT_MAX.
    const long long pay = static_cast<long long>(Reward()) * std::max(0, multiplier);
    // Paid as shown: a failed city level shows 0 and pays 0.
    _totalMoney = static_cast<int>(std::min<long long>(pay, INT_MAX));
    if (Text* t = _touchMoneyText.Get()) t->text = std::to_string(_totalMoney);
}

// Starts from the table again, not from _totalMoney, so a second call does not double twice. With
// 300 authored, a success goes from 300 to 600 and a failure from 0 to 300.
void LevelRewardScript::DoubleMoney() {
    // A rewarded view doubles a success's pay and buys back a failure's, never nothing.
    SetTouchMoney(_outcomeMultiplier > 0 ? 2 : 1);
    if (GameObject* b = _rewardButtons.Get()) b->SetActive(false);
}

void LevelRewardScript::ContinueRacing() {
    using namespace Analytics;
    AnalyticsEvents::SendMultipleParametrisedEventTriggered(
        EventButtons::AfterLevelActivity,
        EventParams{{ToString(EventParametersButtons::EventName), std::string("Continue")},
                    {ToString(EventParametersButtons::LevelName), std::to_string(_currentLevel)}});
    SendMoney();
    PlayerPrefs::SetInt(LevelPrefsName, _currentLevel);
}

void LevelRewardScript::SendMoney() {
    if (_moneySent) return;
    // Set before the event, so a listener that calls back in cannot pay twice.
    _moneySent = true;
    Menu::CurrencyEvents::SendDollarsAdded(_totalMoney);
}

}  // namespace TarnGame::Game
