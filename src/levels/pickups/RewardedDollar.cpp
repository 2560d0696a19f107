/*
 * Asks for a rewarded view on Collect and pays Amount when Result hears true; _rewardedTaken is
 * tested both before asking and before paying, so two answers of true still pay once.
 */
#include "levels/pickups/RewardedDollar.h"

#include "garage/CurrencyEvents.h"
#include "platform/core/GameObject.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void RewardedDollar::Collect() {
    if (_rewardedTaken) return;  // paid once a visit
    GameplayEvents* hub = GameplayEvents::Instance();
    if (!hub) return;
    // The answer can come after this pickup is destroyed, so the callback holds a Ref and checks
    // it instead of keeping a raw this.
    hub->SendRewardedDollarsCollected([self = Ref<RewardedDollar>(this)](bool result) {
        if (RewardedDollar* d = self.Get()) d->Result(result);
    });
}

void RewardedDollar::Result(bool result) {
    if (!result) {
        _declineRewarded.Invoke();
        return;
    }
    if (_rewardedTaken) return;
    _rewardedTaken = true;
    _getRewarded.Invoke();
    Menu::CurrencyEvents::SendDollarsAdded(Amount);
    if (GameplayEvents* hub = GameplayEvents::Instance()) hub->SendDollarsCollected(Amount);
    Hide();
}

void RewardedDollar::OnTriggerExit(Collider* other) {
    if (!IsPlayerCar(other)) return;
    _declineRewarded.Invoke();
    if (GameplayEvents* hub = GameplayEvents::Instance()) hub->SendRewardedDeactivate();
    if (_rewardedTaken) Hide();
}

}  // namespace TarnGame::Game
