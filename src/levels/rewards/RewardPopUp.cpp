/*
 * Drives the stars, the money counter and the payout of a result screen. ShowFirstStar starts the
 * money through SetMoney, which reads the level and passes a multiplier to SetTouchMoney; that one
 * resets _totalMoney to the table's pay, starts the counter and lets SetMoneyAmount multiply the
 * total. A rewarded view multiplies it once more, either at once or when the RewardedCash counter
 * ends. SendMoney credits the total and closes the payout through _moneySent. Tweens started here
 * are kept in _tweens so OnDestroy can kill them.
 */
#include "levels/rewards/RewardPopUp.h"

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>

#include "flow/LevelUtils.h"
#include "garage/Currency.h"
#include "garage/CurrencyEvents.h"
#include "levels/rewards/RewardedCash.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/tween/Tweens.h"

namespace TarnGame::Game {
using namespace TarnEngine;

namespace {
// Half to the even neighbour (2.5 -> 2, 3.5 -> 4), clamped to the balance range.
int RoundHalfEven(double v) {
    // nearbyint follows the current rounding mode, so the mode is set for this call and then put
    // back for other code.
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(v);
    std::fesetround(old);
    // Checked while still a double, because casting a value outside int's range is undefined.
    if (r > INT_MAX) return INT_MAX;
    if (r < 0) return 0;
    return static_cast<int>(r);
}
void SetActive(const Ref<GameObject>& go, bool active) {
    if (GameObject* g = go.Get()) g->SetActive(active);
}
}  // namespace

void RewardPopUp::Awake() {
    // Zeroed on creation, not on start: the result window may ask for the first star in the
    // same frame that shows this popup, before its Start.
    for (auto& star : _stars)
        if (Image* s = star.Get()) s->transform()->SetLocalScale(Vec3(0));
}

void RewardPopUp::Start() {
    _currentLevel = PlayerPrefs::GetInt(LevelUtils::CurrentLevelIndexKey, 0);
}

void RewardPopUp::OnDestroy() {
    // The pointer's tween loops without end and the star tweens scale this popup's images, so none
    // may outlive it.
    for (auto& t : _tweens) t->Kill();
    _tweens.clear();
}

float RewardPopUp::StarDuration() const {
    const float max = _starMaxScale > 0 ? _starMaxScale : 1;
    // With the defaults this is 0.3 + 0.3 / 1.5 = 0.5 s; the two steps in AnimateStar must add up
    // to the same, as callers space the stars by it.
    return _scaleDuration + _scaleDuration / max;
}

void RewardPopUp::SetEarnedStars(int stars) {
    _earnedStars = std::clamp(stars, 0, 3);
}

float RewardPopUp::AnimateStar(int index) {
    const float d = StarDuration();
    if (index >= _earnedStars) return d;  // not earned: the dark slot stays, the beat goes on
    Image* star = index < static_cast<int>(_stars.size()) ? _stars[index].Get() : nullptr;
    if (!star) {
        Log::Error(Format("RewardPopUp \"{0}\": star {1} is missing", name(), index));
        return d;
    }
    Transform* t = star->transform();
    const float max = _starMaxScale > 0 ? _starMaxScale : 1;
    SequencePtr s = Tweens::NewSequence();
    s->Append(Tweens::ScaleTo(t, _starMaxScale, _scaleDuration))
        ->Append(Tweens::ScaleTo(t, 1.0f, _scaleDuration / max));
    _tweens.push_back(s);
    return d;
}

float RewardPopUp::ShowFirstStar(bool result) {
    const float d = AnimateStar(0);
    // On a success the star's length goes to the counter as its duration; SetMoney leaves it out
    // on a failure.
    SetMoney(result, d);
    return d;
}

void RewardPopUp::ShowSecondStar() {
    AnimateStar(1);
    SetActive(_levelRewardMultiplier, true);
    if (Image* pointer = _rewardMultiplierPointer.Get()) {
        Transform* t = pointer->transform();
        auto yoyo = Tweens::LocalMoveX(t, t->localPosition().x + _shiftPointerBy, _shiftPointerDuration);
        yoyo->SetLoops(-1, LoopType::Yoyo);
        _tweens.push_back(yoyo);
    }
}

void RewardPopUp::ShowThirdStar() {
    // The panel below opens even when the third star was not earned; AnimateStar then only
    // returns.
    AnimateStar(2);
    SetActive(_navigationPanel, true);
}

int RewardPopUp::BaseReward() {
    if (_levelsReward.empty()) {
        Log::Error(Format("RewardPopUp \"{0}\": no level rewards authored; paying 0", name()));
        return 0;
    }
    const int n = static_cast<int>(_levelsReward.size());
    if (_currentLevel < 0 || _currentLevel >= n) {
        Log::Error(
            Format("RewardPopUp \"{0}\": no reward for level index {1} (table has {2}); paying the last",
                   name(), _currentLevel, n));
        return std::max(0, _levelsReward.back());
    }
    return std::max(0, _levelsReward[_currentLevel]);
}

void RewardPopUp::SetMoney(bool success, std::optional<float> raiseMoneyDuration) {
    // Read again because ShowFirstStar can come before Start has set it.
    _currentLevel = PlayerPrefs::GetInt(LevelUtils::CurrentLevelIndexKey, 0);
    if (success)
        SetTouchMoney(1, raiseMoneyDuration);
    else
        SetTouchMoney(0.5f);
}

void RewardPopUp::SetTouchMoney(float multiplier, std::optional<float> raiseMoneyDuration) {
    const int amount = BaseReward();
    // Back to the unmultiplied pay, since SetMoneyAmount multiplies in place at the end; without
    // this a second call would compound.
    _totalMoney = amount;
    Log::Info(Format("Level: {0}, earn: {1}", _currentLevel, amount));
    // The counter runs to what will be paid, so the player is shown the money he gets.
    const int shown = RoundHalfEven(static_cast<double>(amount) * multiplier);
    if (RewardedCash* cash = _rewardedCash.Get()) {
        if (raiseMoneyDuration)
            cash->ActivateTextRaise(shown, *raiseMoneyDuration);
        else
            cash->ActivateTextRaise(shown);
    } else if (Text* t = _touchMoneyText.Get()) {
        t->text = std::to_string(shown);  // no animated counter: the plain label shows the pay
    }
    if (Text* low = _multiplierLowText.Get()) low->text = "$" + std::to_string(shown);
    // Built from the rounded pay, as the real multiplication is: a failure on 301 shows 150 and
    // 300, not 301.
    if (Text* high = _multiplierHighText.Get())
        high->text = "$" + std::to_string(RoundHalfEven(static_cast<double>(shown) * _rewardedMultiplier));
    SetMoneyAmount(multiplier);
}

void RewardPopUp::SetMoneyAmount(float multiplier) {
    _totalMoney = RoundHalfEven(static_cast<double>(_totalMoney) * multiplier);
    KeepUnclaimed();
}

void RewardPopUp::KeepUnclaimed() {
    // After SendMoney nothing may be stored, or pay already credited would be pending again.
    if (_keepUnclaimedPay && !_moneySent) Menu::Currency::StorePendingDollars(_totalMoney);
}

void RewardPopUp::DoubleMoney() {
    SetTouchMoney(2);
    SetActive(_rewardButtons, false);
}

void RewardPopUp::ApplyRewardedMultiplier() {
    if (_multiplierApplied || _moneySent) {
        Log::Info("RewardPopUp: the rewarded multiplier was already used; nothing more to pay");
        return;
    }
    // Set at once, although with a counter the money changes only when its count ends, so a second
    // call in between is turned away.
    _multiplierApplied = true;
    SetActive(_rewardButtons, false);
    if (RewardedCash* cash = _rewardedCash.Get())
        cash->ActivateMultiplier();  // applies SetMoneyAmount when its count ends
    else {
        SetMoneyAmount(_rewardedMultiplier);
        if (Text* t = _touchMoneyText.Get()) t->text = std::to_string(_totalMoney);
    }
}

void RewardPopUp::RestartLevel() {
    LevelUtils::SetCurrentLevelIndex(LevelUtils::GetCurrentLevelIndex());
}

void RewardPopUp::ContinueRacing() {
    // The parking manager marks the level when it ends; marking it again would only force a
    // second interstitial in a row.
    if (!LevelUtils::IsLevelCompleted(LevelUtils::GetCurrentLevelType(), LevelUtils::GetCurrentLevelIndex()))
        LevelUtils::SetCurrentLevelCompleted();
    LevelUtils::IterateCurrentLevel();
}

void RewardPopUp::SendMoney() {
    if (_moneySent) return;  // every exit button pays; only the first one counts
    if (RewardedCash* cash = _rewardedCash.Get()) cash->Finish();  // a pending multiplier lands first
    // Set after Finish, so a late multiplier still counts as unclaimed, and before the event, so a
    // listener calling back in cannot pay twice.
    _moneySent = true;
    Menu::CurrencyEvents::SendDollarsAdded(_totalMoney);
    if (_keepUnclaimedPay) Menu::Currency::ClearPendingDollars();
}

}  // namespace TarnGame::Game
