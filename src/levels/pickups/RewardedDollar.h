#pragma once
// Dollars paid only after a rewarded video: driving in asks the hub for the rewarded prompt
// with Result as its answer. Result(true) pays (once: _rewardedTaken) and hides; Result(false)
// raises _declineRewarded. Leaving the volume declines, withdraws the prompt (a late answer
// is then ignored, the hub drops the callback) and hides again when the reward was taken.
// Driving in again asks again.
#include "levels/pickups/Collectable.h"

namespace TarnGame::Game {

class RewardedDollar : public TarnEngine::ComponentT<RewardedDollar, Collectable> {
public:
    TarnEngine::AuthoredEvent<> _getRewarded;
    TarnEngine::AuthoredEvent<> _declineRewarded;

    bool rewardedTaken() const { return _rewardedTaken; }

    void Collect() override;
    void Result(bool result);
    void OnTriggerExit(TarnEngine::Collider* other) override;

private:
    bool _rewardedTaken = false;
};

}  // namespace TarnGame::Game
