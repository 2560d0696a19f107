#pragma once
#include <functional>

namespace TarnGame::Ads {

class IAdRewarded {
public:
    virtual ~IAdRewarded() = default;

    std::function<void()> RewardedShown;
    std::function<void()> RewardedShowFailed;
    std::function<void()> RewardedCompleted;
    std::function<void()> RewardedClosed;
    std::function<void(bool)> RewardAvailabilityChanged;

    virtual void Initialize() = 0;
    virtual void Destroy() = 0;
    // callback(true) once the reward is earned; callback(false) at once when none is available.
    virtual void ShowRewarded(std::function<void(bool)> callback) = 0;
    virtual bool IsAvailable() = 0;
};

}  // namespace TarnGame::Ads
