/*
 * Turns a request to watch a rewarded video into a success or a failure that other components can
 * react to. Initialize links the sibling components and the ad service, then reports the present
 * availability and the remembered result. WatchAd sends the request, and its answer goes through
 * RewardedResult: a failure ends there, while a success goes to a views counter if there is one,
 * or straight to AdFinishedSuccess. The counter calls AdFinishedSuccess itself once its count is
 * reached.
 */
#include "ads/rewarded/RewardedConstraint.h"

#include "ads/AdInitializer.h"
#include "ads/rewarded/RewardedViewsConstraint.h"
#include "analytics/VideoAdAnalytics.h"
#include "flow/PrefsKeys.h"
#include "garage/ui/UniqueId.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Ads {
using TarnEngine::Log;
using TarnEngine::PlayerPrefs;

namespace {
// Id() returns a reference, so its empty fallback needs static lifetime; a temporary would dangle.
const std::string kNoId;
}

const std::string& RewardedConstraint::Id() const {
    if (auto* id = UniqueId.Get()) return id->Id;
    return kNoId;
}

std::string RewardedConstraint::IsRewardedWatchedKey() const {
    return Id() + std::string(PrefsKeys::IsRewardedWatchedSuffix);
}

void RewardedConstraint::Awake() {
    Initialize();
}

void RewardedConstraint::Initialize() {
    // A second run would overwrite _availabilitySub with a new id, and OnDestroy could then remove
    // only one of the two subscriptions.
    if (_initialized) return;
    _initialized = true;
    // Set before the first use of Id(): both the warning below and the key of the remembered
    // result depend on it.
    UniqueId = gameObject()->GetComponent<UI::UniqueId>();
    _videoAdAnalytics = gameObject()->GetComponent<Analytics::VideoAdAnalytics>();
    if (Id().empty())
        Log::Warning("Rewarded gate on \"" + gameObject()->name + "\" has no unique id; its state is shared");
    if (WantsViewsConstraint())
        _rewardedViewsConstraint = gameObject()->GetComponent<RewardedViewsConstraint>();

    if (AdInitializer* ads = AdInitializer::Instance()) {
        _facade = ads;
        _availabilitySub =
            ads->RewardedAvailabilityChanged.Subscribe([this](bool a) { OnAvailabilityChanged(a); });
        // Reports the present state at once, so _isRewardAvailable and the authored events need
        // not wait for the next change.
        OnAvailabilityChanged(ads->IsRewardedAvailable());
    } else {
        OnAvailabilityChanged(false);
    }

    // With _rememberResult off the store is not read, so the gate starts as unwatched even if a 1
    // is stored under its id.
    _adWatched = _rememberResult && PlayerPrefs::GetInt(PrefsKeys::RewardedWatched(Id()), 0) != 0;
    if (_adWatched && _activateRewardedOnStart) _adWatchFinishedOnLaunch.Invoke();
}

void RewardedConstraint::OnDestroy() {
    if (auto* ads = _facade.Get()) ads->RewardedAvailabilityChanged.Unsubscribe(_availabilitySub);
    _availabilitySub = 0;
    _facade.Reset();
}

void RewardedConstraint::OnAvailabilityChanged(bool available) {
    _isRewardAvailable = available;
    if (available)
        _rewardAvailable.Invoke();
    else
        _rewardUnavailable.Invoke();
}

void RewardedConstraint::WatchAd() {
    AdInitializer* ads = AdInitializer::Instance();
    if (!ads) {
        Log::Warning("Rewarded gate \"" + gameObject()->name + "\": no ad service; the view fails");
        RewardedResult(false);
        return;
    }
    // The answer comes in a later frame: a gate destroyed meanwhile (scene left) is skipped.
    ads->ShowRewarded([self = TarnEngine::Ref<RewardedConstraint>(this)](bool result) {
        if (auto* gate = self.Get()) gate->RewardedResult(result);
    });
}

RewardedViewsConstraint* RewardedConstraint::ViewsConstraint() {
    if (!WantsViewsConstraint()) return nullptr;
    // Components added after this one (code-built objects) are found on first use.
    if (!_rewardedViewsConstraint)
        _rewardedViewsConstraint = gameObject()->GetComponent<RewardedViewsConstraint>();
    return _rewardedViewsConstraint.Get();
}

void RewardedConstraint::RewardedResult(bool result) {
    if (!result) {
        _adWatchFailed.Invoke();
        return;
    }
    // With _neededViews 3 and a counter on the object the view is only announced; with
    // _neededViews 1 and _saveOneReward off the pointer is null and the reward is paid now. A
    // counter that is wanted but absent also leads to immediate payment.
    if (ViewsConstraint())
        IntermediateRewardWatched();
    else
        AdFinishedSuccess();
}

void RewardedConstraint::IntermediateRewardWatched() {
    AdIntermediateFinished.Raise();
}

void RewardedConstraint::AdFinishedSuccess() {
    _adWatched = true;
    // Stored even when results are not remembered: another gate with the id may remember it.
    if (!PlayerPrefs::SetIntDurable(PrefsKeys::RewardedWatched(Id()), 1))
        Log::Error("Rewarded gate \"" + gameObject()->name + "\": the earned reward could not be stored");
    // Reached whether or not the store accepted the value, so a failed write costs the player the
    // memory of the reward, not the reward itself.
    AdFinished.Raise();
    _adWatchFinished.Invoke();
    if (auto* a = _videoAdAnalytics.Get()) a->SendEventVideoAdClicked(_screenName);
}

}  // namespace TarnGame::Ads
