#include "levels/GameplayEvents.h"

namespace TarnGame::Game {

void GameplayEvents::SendRewardedDollarsCollected(std::function<void(bool)> callback) {
    _rewardedCallback = std::move(callback);
    _activateRewardedPrompt.Invoke();
}

void GameplayEvents::SendRewardedDeactivate() {
    _rewardedCallback = nullptr;
    _deactivateRewardedPrompt.Invoke();
}

void GameplayEvents::SendRewardedResponse(bool result) {
    // Cleared before the call, so an answer given from inside the callback is not a second one.
    auto callback = std::move(_rewardedCallback);
    _rewardedCallback = nullptr;
    if (callback) callback(result);
}

}  // namespace TarnGame::Game
