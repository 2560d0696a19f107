/*
 * Stands between the calendar and one prize: claim, multiply and describe calls are forwarded to
 * the prize, and the prize's claimed event is raised again as the cell's own. SetRewardState
 * stores the state, tells the prize whether it can be claimed, and repaints. Without a prize, the
 * forwarded calls do nothing or give a fallback value.
 */
#include "rewards/Reward.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/NewBaseReward.h"

namespace TarnGame::Menu::DailyReward {
using namespace TarnEngine;

void Reward::Subscribe() {
    // Start, ClaimReward and TryMultiplyReward all come through here; without this check one claim
    // would raise RewardClaimed once per subscription.
    if (_sub) return;
    if (NewBaseReward* prize = _reward.Get())
        _sub = prize->RewardClaimed.Subscribe([this] { RewardClaimed.Raise(); });
}

void Reward::Start() {
    Subscribe();
    if (Text* t = _rewardText.Get(); t && _reward) t->text = _reward->Label();
    UpdateState();
}

void Reward::OnDestroy() {
    if (NewBaseReward* prize = _reward.Get(); prize && _sub) prize->RewardClaimed.Unsubscribe(_sub);
    _sub = 0;
}

void Reward::ClaimReward() {
    Subscribe();  // a claim may come before this cell's first frame
    if (NewBaseReward* prize = _reward.Get()) prize->ClaimReward();
}

bool Reward::TryMultiplyReward(int multiplier) {
    // Done before the prize is asked, so a claim event raised during the call is passed on.
    Subscribe();
    NewBaseReward* prize = _reward.Get();
    return prize && prize->TryMultiplyReward(multiplier);
}

bool Reward::CanBeMultiplied() const {
    const NewBaseReward* prize = _reward.Get();
    return prize && prize->CanBeMultiplied();
}

int Reward::GetMultipliedValue(int multiplier) const {
    const NewBaseReward* prize = _reward.Get();
    return prize ? prize->GetMultipliedValue(multiplier) : -1;
}

std::string Reward::Describe(int multiplier) const {
    const NewBaseReward* prize = _reward.Get();
    return prize ? prize->Describe(multiplier) : "nothing";
}

void Reward::SetRewardState(RewardState s) {
    state = s;
    // Only the current day's prize can be claimed; claimableNow plays no part here and changes
    // only the label.
    if (NewBaseReward* prize = _reward.Get()) prize->SetCanClaim(s == RewardState::Current);
    UpdateState();
}

// Repaints from state and claimableNow, so a direct change to either field shows only after the
// next call.
void Reward::UpdateState() {
    const bool current = state == RewardState::Current;
    if (Image* bg = _background.Get())
        bg->color = current                       ? _activeBackground
                    : state == RewardState::Taken ? _takenBackground
                                                  : _lockedBackground;
    if (Image* sel = _selection.Get()) sel->gameObject()->SetActive(current);
    if (Image* fg = _foreground.Get()) fg->color.a = state == RewardState::Locked ? 0.45f : 1.0f;
    const Color text = current ? _activeRewardColor : _defaultColor;
    if (Text* t = _rewardText.Get()) t->color = text;
    if (Text* t = _dayText.Get()) t->color = text;
    if (Text* t = _stateText.Get())
        t->text = state == RewardState::Taken ? "TAKEN" : current ? (claimableNow ? "TODAY" : "NEXT") : "";
}

}  // namespace TarnGame::Menu::DailyReward
