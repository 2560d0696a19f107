/*
 * Stands between the game and the factory's banner, interstitial and rewarded objects, and decides
 * when an interstitial may show. Until InitializeAds has run the three pointers are null and
 * requests end without an ad. With enforcePacing on, paced requests pass only while
 * _allowInterstitialShowing is true; an interstitial that closes or fails shuts that gate, and a
 * countdown opens it again. A completed level goes round the gate with a forced interstitial, at
 * once or at the next TryShowInterstitial. _showAds switches off banners and interstitials but not
 * rewarded videos.
 */
#include "ads/AdInitializer.h"

#include "ads/AdSettings.h"
#include "analytics/AdsEvents.h"
#include "analytics/LevelFinishAnalytics.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Ads {

using namespace TarnEngine;

namespace {
const char* Bool(bool b) {
    return b ? "True" : "False";
}
}  // namespace

AdInitializer::AdInitializer() : _bannerProperties(AdSettings::Current().banner) {}

void AdInitializer::Awake() {
    // A duplicate stops here, before it replaces the served instance or touches the stored flags.
    if (!RegisterSingleton()) return;
    Serve(this, this);
    _showAds = PlayerPrefs::GetInt(kShowAdsKey, 1) != 0;
    _firstPlay = PlayerPrefs::GetInt(kFirstPlayKey, 1) != 0;
    // Stored at once, so the next launch reads 0, while _firstPlay stays true for the whole of
    // this run.
    if (_firstPlay) PlayerPrefs::SetInt(kFirstPlayKey, 0);
    _advertisementFactory = gameObject()->GetComponent<AdvertisementFactory>();
}

AdvertisementFactory* AdInitializer::Factory() {
    if (!_advertisementFactory) _advertisementFactory = gameObject()->GetComponent<AdvertisementFactory>();
    return _advertisementFactory;
}

void AdInitializer::InitializeAds() {
    if (_initialized) {
        Log::Warning("Ads are already initialised; a second InitializeAds is ignored");
        return;
    }
    AdvertisementFactory* factory = Factory();
    if (!factory) {
        Log::Error("AdInitializer has no AdvertisementFactory on its object; no ads this run");
        return;
    }
    // Set only after the factory is found, so a call that failed for lack of one can be repeated.
    _initialized = true;
    factory->Initialize();
    _banner = factory->GetBanner();
    _interstitial = factory->GetInterstitial();
    _rewarded = factory->GetRewarded();

    if (_showAds) {
        _banner->Initialize(_bannerProperties);
        _interstitial->Initialize();
    }
    // Rewarded videos run with ads switched off too: the player asks for them and is paid.
    _rewarded->Initialize();

    if (_showAds) {
        _interstitial->InterstitialOpened = [] {};
        // A failed show shuts the gate and restarts the pause just as a closed one does, but sends
        // no ended event.
        _interstitial->InterstitialShowFailed = [this] { InterstitialFinished(); };
        _interstitial->InterstitialClosed = [this] {
            InterstitialFinished();
            Analytics::AdsEvents::SendInterstitialEnded();
        };
    }
    _rewarded->RewardedShown = [] {};
    _rewarded->RewardedShowFailed = [] {};
    _rewarded->RewardedCompleted = [] {};
    _rewarded->RewardedClosed = [] {};
    _rewarded->RewardAvailabilityChanged = [this](bool available) {
        RewardedAvailabilityChanged.Raise(available);
    };

    if (_showAds) {
        const AdSettings& settings = AdSettings::Current();
        // No countdown starts on this path, so waiting does not open the gate; _interstitialDelay
        // already holds the long pause for after the first interstitial.
        if (settings.noneBeforeFirstCompletedLevel && !_levelCompletedThisRun) {
            _allowInterstitialShowing = false;  // OnLevelCompleted opens it
            _interstitialDelay = static_cast<float>(settings.pacingInterval);
            return;
        }
        _interstitialDelay = static_cast<float>(settings.pacingStartDelay);
        StartPacingCountdown(_interstitialDelay, true);
    }
}

// The first completion of a run can open the gate. Several completions before a scene switch leave
// one pending ad, since _levelAdPending is a flag and not a count.
void AdInitializer::OnLevelCompleted() {
    const AdSettings& settings = AdSettings::Current();
    if (!_levelCompletedThisRun) {
        _levelCompletedThisRun = true;
        if (_initialized && _showAds && settings.noneBeforeFirstCompletedLevel) {
            _interstitialDelay = static_cast<float>(settings.pacingInterval);
            _allowInterstitialShowing = true;
        }
    }
    if (!settings.levelAdAtNextSceneSwitch) {
        ForceShowInterstitial();
        return;
    }
    if (_showAds && _interstitial && !_levelAdPending) {
        _levelAdPending = true;
        Log::Info("Level completed: its interstitial waits for the next scene switch");
    }
}

void AdInitializer::InterstitialFinished() {
    InterstitialEnded.Raise();
    _allowInterstitialShowing = false;
    StartPacingCountdown(_interstitialDelay, false);
}

void AdInitializer::StartPacingCountdown(float seconds, bool thenLongDelay) {
    // An older countdown left running would open the gate before the new pause is over.
    _countdown.Stop();
    _countdown = StartRoutine(PacingCountdown(seconds, thenLongDelay));
}

// The cast truncates: 2.9 waits twice, and anything below 1 opens the gate without waiting. With
// thenLongDelay the start pause is used once, and pacingInterval follows later interstitials.
Routine AdInitializer::PacingCountdown(float seconds, bool thenLongDelay) {
    // Whole seconds, in real time, like the game's other ad timers.
    for (int left = static_cast<int>(seconds); left > 0; --left) co_await WaitForSecondsRealtime(1.0);
    if (thenLongDelay) _interstitialDelay = static_cast<float>(AdSettings::Current().pacingInterval);
    _allowInterstitialShowing = true;
}

// On a first play this shuts the gate and lets FirstLevelCompleted open it; otherwise the start
// pause begins afresh. Testing _firstLevelSub keeps repeated calls from subscribing twice.
void AdInitializer::CheckFirstPlay() {
    if (_firstPlay) {
        _countdown.Stop();  // the start pause must not open the gate before the first level
        _allowInterstitialShowing = false;
        if (!_firstLevelSub)
            _firstLevelSub = Analytics::LevelFinishAnalytics::FirstLevelCompleted.Subscribe(
                [this] { OnFirstLevelCompleted(); });
        return;
    }
    _interstitialDelay = static_cast<float>(AdSettings::Current().pacingStartDelay);
    StartPacingCountdown(_interstitialDelay, true);
}

void AdInitializer::OnFirstLevelCompleted() {
    // A zero id means not subscribed; clearing it after Unsubscribe makes this one-shot and keeps
    // OnDestroy from unsubscribing again.
    if (!_firstLevelSub) return;
    Analytics::LevelFinishAnalytics::FirstLevelCompleted.Unsubscribe(_firstLevelSub);
    _firstLevelSub = 0;
    _interstitialDelay = static_cast<float>(AdSettings::Current().pacingInterval);
    _allowInterstitialShowing = true;
}

void AdInitializer::ShowBanner() {
    if (_showAds && _banner) _banner->ShowBanner();
}

void AdInitializer::HideBanner() {
    if (_banner) _banner->HideBanner();
}

void AdInitializer::RemoveAds() {
    // Takes effect for this run even when the store fails, since later checks read _showAds and
    // not PlayerPrefs.
    _showAds = false;
    HideBanner();
    if (!PlayerPrefs::SetInt(kShowAdsKey, 0))
        Log::Warning("\"ShowAds\" = 0 could not be stored; ads come back next launch");
}

bool AdInitializer::ShowInterstitial(std::function<void()> callback, bool paced) {
    Log::Info(
        Format("Show ads: {0}  Interstitial {1}", Bool(_showAds), _interstitial ? "ISInterstitial" : "null"));
    // Both refusals run the callback before returning false, so a caller such as AdBreak::ShowAd
    // can go on without an ad.
    if (!_interstitial || !_showAds) {
        if (callback) callback();
        return false;
    }
    if (paced && AdSettings::Current().enforcePacing && !_allowInterstitialShowing) {
        Log::Info(_levelCompletedThisRun || !AdSettings::Current().noneBeforeFirstCompletedLevel
                      ? "Interstitial skipped: the pause after the last one is still running"
                      : "Interstitial skipped: none before the first completed level");
        if (callback) callback();
        return false;
    }
    return _interstitial->TryShowInterstitial(std::move(callback));
}

bool AdInitializer::TryShowInterstitial(std::function<void()> callback) {
    if (_levelAdPending) {  // the completed level's forced one, held back until now
        // Cleared before the call, so a request made from inside the callback is paced again
        // instead of using the bypass twice.
        _levelAdPending = false;
        return ShowInterstitial(std::move(callback), false);
    }
    return ShowInterstitial(std::move(callback), true);
}

void AdInitializer::ForceShowInterstitial() {
    if (_showAds && _interstitial)
        ShowInterstitial(nullptr, false);
    else
        Log::Info(Format("Show ads: {0}  Interstitial {1}", Bool(_showAds),
                         _interstitial ? "ISInterstitial" : "null"));
}

void AdInitializer::ShowInterstitialWithoutCooldown() {
    ForceShowInterstitial();
}

void AdInitializer::ShowRewarded(std::function<void(bool)> callback) {
    if (!_rewarded) {
        Log::Warning("Rewarded video asked for before the ads were initialised");
        if (callback) callback(false);
        return;
    }
    _rewarded->ShowRewarded(std::move(callback));
}

bool AdInitializer::IsRewardedAvailable() {
    return _rewarded && _rewarded->IsAvailable();
}

void AdInitializer::OnDestroy() {
    if (Instance() != this) return;  // a second copy owns nothing
    Withdraw(this);
    // The subscribed lambda captures this and would otherwise be called on a destroyed object.
    if (_firstLevelSub) Analytics::LevelFinishAnalytics::FirstLevelCompleted.Unsubscribe(_firstLevelSub);
    if (_banner) _banner->Destroy();
    if (_interstitial) {
        _interstitial->Destroy();
        // These handlers capture this too, so they are cleared in case the interstitial object
        // outlives the component.
        _interstitial->InterstitialOpened = nullptr;
        _interstitial->InterstitialShowFailed = nullptr;
        _interstitial->InterstitialClosed = nullptr;
    }
    if (_rewarded) {
        _rewarded->Destroy();
        _rewarded->RewardedShown = _rewarded->RewardedShowFailed = nullptr;
        _rewarded->RewardedCompleted = _rewarded->RewardedClosed = nullptr;
        _rewarded->RewardAvailabilityChanged = nullptr;
    }
    _banner = nullptr;
    _interstitial = nullptr;
    _rewarded = nullptr;
}

}  // namespace TarnGame::Ads
