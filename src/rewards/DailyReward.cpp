/*
 * Runs the daily reward calendar from the streak saved in PlayerPrefs. Start loads the streak,
 * connects the countdown and the claim button, then triggers the countdown; when RewardReady is
 * raised, the buttons are enabled and the popup opens. Both claim routes meet in Claim, which asks
 * the current cell to pay, and the cell's RewardClaimed event leads to OnRewardClaimed, which
 * advances the streak and resets the countdown. UpdateRewardsState reads the streak from the store
 * again, so a new value must be saved before it is called.
 */
#include "rewards/DailyReward.h"

#include "analytics/AnalyticsEvents.h"
#include "flow/PrefsKeys.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/Reward.h"
#include "rewards/RewardCountdown.h"

namespace TarnGame::Menu::DailyReward {
using namespace TarnEngine;
using Analytics::AnalyticsEvents;
using Analytics::EventButtons;
using Analytics::EventParametersButtons;

namespace {
const std::string kStreak(PrefsKeys::DailyRewardStreak);
}

// The countdown is touched last on purpose: if SetReady or UpdateCurrentTime raises RewardReady at
// once, OnRewardReady must already be subscribed, and hiding the panel afterwards would close the
// popup it had just opened.
void DailyReward::Start() {
    _started = true;
    _launchCount = PlayerPrefs::GetInt(std::string(PrefsKeys::LaunchCount), 0);
    _activeDayIndex = PlayerPrefs::GetInt(kStreak, -1);
    if (_activeDayIndex < 0) {
        // -1 is a new player; any other negative value is a damaged store: day 1 either way.
        if (_activeDayIndex != -1)
            Log::Warning("Stored " + kStreak + " = " + std::to_string(_activeDayIndex) +
                         " is negative; the calendar starts at day 1");
        _activeDayIndex = 0;
        // Saving the 0 keeps the next start from taking the player for new again, or from
        // repeating the warning about the same damaged value.
        PlayerPrefs::SetInt(kStreak, 0);
    }
    RewardCountdown* countdown = _rewardCountdown.Get();
    if (countdown) _readySub = countdown->RewardReady.Subscribe([this] { OnRewardReady(); });
    if (Button* b = _claimButton.Get()) b->onClick.AddListener([this] { ClaimReward(); });
    SetButtons(IsReady());
    UpdateRewardsState();
    if (GameObject* panel = _rewardPanel.Get()) panel->SetActive(false);
    if (!countdown) {
        Log::Error("DailyReward has no countdown; no day can be claimed");
        return;
    }
    // The first day is handed out on the player's second garage launch without waiting.
    if (_activeDayIndex == 0 && _launchCount == 1) {
        Log::Info("Force set ready");
        countdown->SetReady();
    } else {
        Log::Info("Update current Time");
        countdown->UpdateCurrentTime();
    }
}

// An id of 0 means no subscription. The handlers capture this, so an event that outlives the
// calendar must not keep them.
void DailyReward::OnDestroy() {
    if (RewardCountdown* c = _rewardCountdown.Get(); c && _readySub) c->RewardReady.Unsubscribe(_readySub);
    if (Reward* cell = _currentReward.Get(); cell && _cellSub) cell->RewardClaimed.Unsubscribe(_cellSub);
    _readySub = _cellSub = 0;
}

bool DailyReward::IsReady() const {
    const RewardCountdown* c = _rewardCountdown.Get();
    return c && c->IsRewardReady();
}

int DailyReward::CurrentCellIndex() const {
    if (_rewards.empty()) return -1;
    // With 7 cells a streak of 9 gives 9 % 7 = 2, the third cell. The check above also keeps the
    // divisor from being zero.
    return _activeDayIndex % static_cast<int>(_rewards.size());
}

void DailyReward::SetButtons(bool interactable) {
    if (Button* b = _claimButton.Get()) b->SetInteractable(interactable);
    if (Button* b = _tripleRewardButton.Get()) b->SetInteractable(interactable);
}

void DailyReward::OnRewardReady() {
    SetButtons(true);
    UpdateRewardsState();
    if (GameObject* panel = _rewardPanel.Get()) panel->SetActive(true);
    ReadyChanged.Raise(true);
}

void DailyReward::UpdateRewardsState() {
    _activeDayIndex = std::max(0, PlayerPrefs::GetInt(kStreak, 0));
    const int current = CurrentCellIndex();
    // Every refresh subscribes again, so the old subscription goes first; a leftover one would run
    // OnRewardClaimed twice for one claim and advance the streak by two.
    if (Reward* old = _currentReward.Get(); old && _cellSub) old->RewardClaimed.Unsubscribe(_cellSub);
    _cellSub = 0;
    _currentReward = nullptr;
    for (int i = 0; i < static_cast<int>(_rewards.size()); ++i) {
        Reward* cell = _rewards[static_cast<size_t>(i)].Get();
        if (!cell) continue;
        if (i == current) {
            _currentReward = cell;
            _cellSub = cell->RewardClaimed.Subscribe([this] { OnRewardClaimed(); });
            cell->claimableNow = IsReady();
            cell->SetRewardState(RewardState::Current);
        } else {
            // With 7 cells and a streak of 7 the current index is 0, so no cell is marked taken
            // and days 2 to 7 show as locked for the new round.
            cell->SetRewardState(i < current ? RewardState::Taken : RewardState::Locked);
        }
    }
    Reward* cell = _currentReward.Get();
    const bool multiply = cell && cell->CanBeMultiplied();
    // Hidden when the prize cannot be multiplied and also when there is no current cell.
    if (Button* b = _tripleRewardButton.Get()) b->gameObject()->SetActive(multiply);
    if (Text* label = _tripleReward.Get(); label && multiply) {
        label->text = Format(_tripleRewardTemplate, cell->GetMultipliedValue(Multiplier));
    }
    if (Text* title = _titleText.Get()) title->text = "DAY " + std::to_string(current + 1) + " REWARD";
}

void DailyReward::Claim(int multiplier) {
    Reward* cell = _currentReward.Get();
    // Only a ready day pays, once: a second press in the same frame finds it claimed.
    if (!cell || !IsReady()) return;
    // Stored before the cell pays, because OnRewardClaimed reads it to describe the payout.
    _claimMultiplier = multiplier;
    if (multiplier > 1) {
        // A refused multiplication returns before the claim time and the claimed flag are saved.
        if (!cell->TryMultiplyReward(multiplier)) return;
    } else {
        cell->ClaimReward();
    }
    PlayerPrefs::SetString(std::string(PrefsKeys::LastClaimedRewardTime),
                           WallClock::FormatUtc(WallClock::Now()));
    PlayerPrefs::SetInt(std::string(PrefsKeys::RewardClaimedToday), 1);
}

void DailyReward::ClaimReward() {
    Claim(1);
}

void DailyReward::TripleRewardAmount() {
    Claim(Multiplier);
}

void DailyReward::OnRewardClaimed() {
    Reward* cell = _currentReward.Get();
    // Taken before the streak advances; afterwards CurrentCellIndex would point at the next day's
    // cell.
    const int day = CurrentCellIndex() + 1;
    const std::string paid = cell ? cell->Describe(_claimMultiplier) : "nothing";
    ++_activeDayIndex;
    PlayerPrefs::SetInt(kStreak, _activeDayIndex);
    if (RewardCountdown* c = _rewardCountdown.Get()) c->ResetCountdown();
    SetButtons(IsReady());
    if (cell && _cellSub) cell->RewardClaimed.Unsubscribe(_cellSub);
    _cellSub = 0;
    Log::Info("Daily reward day " + std::to_string(day) + " paid " + paid);
    DayClaimed.Raise(day, paid);
    ReadyChanged.Raise(false);
    UpdateRewardsState();
}

void DailyReward::HidePopup() {
    if (GameObject* panel = _rewardPanel.Get()) panel->SetActive(false);
}

void DailyReward::CheckPopupState() {
    if (GameObject* panel = _rewardPanel.Get()) panel->SetActive(true);
    UpdateRewardsState();
}

void DailyReward::SendEventClaim() {
    AnalyticsEvents::SendParametrisedEventTriggered(
        EventButtons::DailyReward, EventParametersButtons::ButtonName, EventParametersButtons::Claim);
}
void DailyReward::SendEventX3() {
    AnalyticsEvents::SendParametrisedEventTriggered(
        EventButtons::DailyReward, EventParametersButtons::ButtonName, EventParametersButtons::X3);
}
void DailyReward::SendEventBack() {
    AnalyticsEvents::SendParametrisedEventTriggered(
        EventButtons::DailyReward, EventParametersButtons::ButtonName, EventParametersButtons::Back);
}

}  // namespace TarnGame::Menu::DailyReward
