#pragma once
// The gate between a button and a reward paid for by a rewarded video. WatchAd asks the ad
// facade for a video; a completed view earns the reward (AdFinished, then _adWatchFinished,
// then the "VideoAd" analytics event) and stores it under the object's UniqueId. A view that
// could not start raises _adWatchFailed; a video closed early answers nothing, so the gate
// stays as it was. With a RewardedViewsConstraint on the same object (needed views > 1, or
// _saveOneReward), each view is handed to it instead and it decides when the reward is due.
//
// Wiring in a scene: a button's onClick -> WatchAd(); AdFinished (code) or _adWatchFinished
// (authored) -> the reward. The facade's answer arrives in a later frame; a gate destroyed by
// then is not called.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnGame::UI {
class UniqueId;
}
namespace TarnGame::Analytics {
class VideoAdAnalytics;
}

namespace TarnGame::Ads {

class AdInitializer;
class RewardedViewsConstraint;

class RewardedConstraint : public TarnEngine::ComponentT<RewardedConstraint> {
public:
    TarnEngine::AuthoredEvent<> _rewardUnavailable;
    TarnEngine::AuthoredEvent<> _rewardAvailable;
    TarnEngine::AuthoredEvent<> _adWatchFinished;
    TarnEngine::AuthoredEvent<> _adWatchFinishedOnLaunch;
    TarnEngine::AuthoredEvent<> _adWatchFailed;
    bool _rememberResult = true;
    bool _activateRewardedOnStart = false;
    int _neededViews = 1;
    std::string _screenName;
    bool _saveOneReward = false;

    TarnEngine::Event<> AdFinished;
    TarnEngine::Event<> AdIntermediateFinished;

    int NeededViews() const { return _neededViews; }
    void SetNeededViews(int views) { _neededViews = views; }
    std::string IsRewardedWatchedKey() const;  // Id + "_IsRewardedWatched"
    const std::string& Id() const;
    bool AdWatched() const { return _adWatched; }
    bool IsRewardAvailable() const { return _isRewardAvailable; }

    void WatchAd();
    void RewardedResult(bool result);
    virtual void AdFinishedSuccess();
    virtual void IntermediateRewardWatched();

    void Awake() override;  // the creation hook: Initialize
    void OnDestroy() override;

protected:
    virtual void Initialize();
    void OnAvailabilityChanged(bool available);
    RewardedViewsConstraint* ViewsConstraint();

    TarnEngine::Ref<UI::UniqueId> UniqueId;
    TarnEngine::Ref<Analytics::VideoAdAnalytics> _videoAdAnalytics;
    bool _adWatched = false;
    bool _isRewardAvailable = false;

private:
    bool WantsViewsConstraint() const { return _neededViews > 1 || _saveOneReward; }
    TarnEngine::Ref<RewardedViewsConstraint> _rewardedViewsConstraint;
    TarnEngine::Ref<AdInitializer> _facade;
    TarnEngine::SubscriptionId _availabilitySub = 0;
    bool _initialized = false;
};

}  // namespace TarnGame::Ads
