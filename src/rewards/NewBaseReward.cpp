/*
 * Pays a calendar day's prize and reports it. The plain and the multiplied claim both go through
 * Pay, which calls the prize's own GiveReward and then raises RewardClaimed. Amounts are scaled by
 * the same helper for the label, the description and the payout, so the three agree.
 */
#include "rewards/NewBaseReward.h"

#include <climits>

#include "garage/CurrencyEvents.h"
#include "garage/menu/CarSelection.h"
#include "platform/core/Runtime.h"

namespace TarnGame::Menu::DailyReward {
using namespace TarnEngine;

namespace {
// The product is formed in 64 bits and capped at INT_MAX: 1,000,000,000 times 3 gives
// 2,147,483,647 instead of overflowing an int.
int Times(int amount, int multiplier) {
    const long long v = static_cast<long long>(amount) * multiplier;
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}
}  // namespace

void NewBaseReward::Pay(int multiplier) {
    if (!_canClaim) return;
    GiveReward(multiplier);
    // Cleared before the event is raised, so a handler that claims again is paid nothing, and one
    // that calls SetCanClaim(true) is not overruled afterwards.
    SetCanClaim(false);
    RewardClaimed.Raise();
}

bool NewBaseReward::TryMultiplyReward(int multiplier) {
    if (!CanBeMultiplied() || multiplier < 1) return false;
    Pay(multiplier);
    return true;
}

int NewBaseReward::GetMultipliedValue(int multiplier) const {
    return CanBeMultiplied() ? Times(BaseAmount(), multiplier) : -1;
}

std::string DollarsReward::Describe(int multiplier) const {
    return std::to_string(Times(_rewardAmount, multiplier)) + " dollars";
}
std::string DollarsReward::Label() const {
    return "$" + std::to_string(_rewardAmount);
}
void DollarsReward::GiveReward(int multiplier) {
    CurrencyEvents::SendDollarsAdded(Times(_rewardAmount, multiplier));
}

std::string DiamondsReward::Describe(int multiplier) const {
    return std::to_string(Times(_rewardAmount, multiplier)) + " coins";
}
std::string DiamondsReward::Label() const {
    return std::to_string(_rewardAmount) + " C";
}
// Pays into the coin balance, matching the "coins" of Describe.
void DiamondsReward::GiveReward(int multiplier) {
    CurrencyEvents::SendCoinsAdded(Times(_rewardAmount, multiplier));
}

std::string CarReward::Describe(int) const {
    if (CarSelection::IsCarUnlocked(_carRewardIndex))
        return std::to_string(_ownedCarDollars) + " dollars (car " + std::to_string(_carRewardIndex) +
               " owned)";
    return "car " + std::to_string(_carRewardIndex);
}
std::string CarReward::Label() const {
    return _carName.empty() ? "CAR" : _carName;
}
// The multiplier is ignored, as a car cannot be multiplied. Ownership is checked first, so an
// owned car turns into dollars.
void CarReward::GiveReward(int) {
    if (CarSelection::IsCarUnlocked(_carRewardIndex)) {
        CurrencyEvents::SendDollarsAdded(_ownedCarDollars);
        return;
    }
    // The authored selection is preferred, then one found in the scene; with neither present, the
    // car is still unlocked through the static call.
    CarSelection* selection = _carSelection.Get();
    if (!selection) selection = Runtime::Get().FindObjectOfType<CarSelection>();
    if (selection)
        selection->UnlockCar(_carRewardIndex, true);
    else
        CarSelection::UnlockCarSilent(_carRewardIndex);
}

}  // namespace TarnGame::Menu::DailyReward
