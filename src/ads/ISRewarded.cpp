/*
 * Turns the SDK's rewarded-video events into calls on the public hooks and on one stored callback.
 * ShowRewarded stores the callback and starts the video; the Rewarded and Closed handlers then
 * work together through _adClosed and _rewardPending, since either event can come first. Both
 * paths to a payout end in Grant, which resets the flags.
 */
#include "ads/ISRewarded.h"

#include "ads/Listen.h"
#include "platform/core/Log.h"

namespace TarnGame::Ads {

using namespace TarnEngine;

ISRewarded::ISRewarded(AdMediation& sdk) : _sdk(sdk) {}
ISRewarded::~ISRewarded() {
    Destroy();
}

void ISRewarded::Initialize() {
    _subs.Dispose();
    auto& ev = _sdk.rewarded;
    _subs.Add(Listen(ev.Available, [this](const AdInfo&) {
        if (RewardAvailabilityChanged) RewardAvailabilityChanged(true);
    }));
    _subs.Add(Listen(ev.Unavailable, [this] {
        if (RewardAvailabilityChanged) RewardAvailabilityChanged(false);
    }));
    _subs.Add(Listen(ev.Opened, [this](const AdInfo&) {
        Log::Info("Rewarded opened");
        if (RewardedShown) RewardedShown();
    }));
    _subs.Add(Listen(ev.Rewarded, [this](const RewardPlacement&, const AdInfo&) {
        Log::Info("Rewarded is completed");
        // If the close is already recorded the reward is paid here; otherwise it is noted and the
        // Closed handler pays it.
        if (_adClosed)
            Grant();
        else
            _rewardPending = true;
    }));
    _subs.Add(Listen(ev.Closed, [this](const AdInfo&) {
        _adClosed = true;
        Log::Info("Rewarded closed");
        // Paying comes before RewardedClosed, so a listener to that hook runs after the caller has
        // received true.
        if (_rewardPending) Grant();
        // The callback stays: a reward reported after the close still reaches the caller.
        if (RewardedClosed) RewardedClosed();
    }));
    _subs.Add(Listen(ev.ShowFailed, [this](const AdError& e, const AdInfo&) {
        Log::Warning("Rewarded is failed to show because of " + std::to_string(e.code) + " " + e.description);
        if (RewardedShowFailed) RewardedShowFailed();
    }));
    _subs.Add(Listen(ev.Clicked, [](const RewardPlacement&, const AdInfo&) { Log::Info("reward clicked"); }));
}

// The flags are reset before any hook runs. The callback is moved out before its call, so a second
// Grant cannot repeat it and the callback may itself call ShowRewarded and store a new one.
void ISRewarded::Grant() {
    _adClosed = false;
    _rewardPending = false;
    if (RewardedCompleted) RewardedCompleted();
    auto cb = std::move(_callback);
    _callback = nullptr;
    if (cb) cb(true);
}

void ISRewarded::ShowRewarded(std::function<void(bool)> callback) {
    if (_sdk.IsRewardedVideoAvailable()) {
        _callback = std::move(callback);
        _sdk.ShowRewardedVideo();
        return;
    }
    // Nothing is stored on this path, so a callback kept from an earlier video stays in place.
    if (callback) callback(false);
}

bool ISRewarded::IsAvailable() {
    return IsReadyRewarded();
}
bool ISRewarded::IsReadyRewarded() {
    return _sdk.IsRewardedVideoAvailable();
}

void ISRewarded::Destroy() {
    _subs.Dispose();
}

}  // namespace TarnGame::Ads
