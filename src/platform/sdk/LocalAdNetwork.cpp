/*
 * Simulates an ad network with timers: loads set flags after a delay, and shows check those flags,
 * build a screen and post the events the game listens for. Events and load results pass through
 * Later, which ties them to the current start and holds them back during a pause. Init has to come
 * first, and a repeated Init voids the timers of the earlier start. Interstitial and rewarded
 * video share one screen slot, so a second show is refused while either is up. The banner has its
 * own strip, shown while it is both wanted and loaded.
 */
#include "platform/sdk/LocalAdNetwork.h"

#include <algorithm>
#include <utility>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/sdk/LocalAdScreen.h"
#include "platform/sdk/SdkDispatcher.h"

namespace TarnEngine {

namespace {
constexpr int kNoFill = 509;
constexpr int kNotStarted = 510;
constexpr int kBusy = 520;
constexpr int kShowFailure = 521;
constexpr double kPausePoll = 0.1;  // seconds between checks while paused
}  // namespace

LocalAdNetwork::LocalAdNetwork() = default;
LocalAdNetwork::LocalAdNetwork(LocalAdNetworkSettings settings) : _settings(settings) {}

LocalAdNetwork::~LocalAdNetwork() {
    if (!Runtime::Exists()) return;
    for (LocalAdScreen* screen : {_screen.Get(), _bannerStrip.Get()}) {
        if (!screen) continue;
        // Detached before it is destroyed: the screen's callbacks and pause check capture this
        // network, which is about to go away.
        screen->Detach();
        Destroy(screen->gameObject());
    }
}

LocalAdNetwork* LocalAdNetwork::CurrentLocal() {
    return dynamic_cast<LocalAdNetwork*>(&AdMediation::Current());
}

// Passing _alive as a weak pointer lets the timer notice destruction without prolonging anything.
// The shared pointer lets each retry during a pause hand on the same fn instead of copying it.
void LocalAdNetwork::Later(double delay, std::function<void()> fn) {
    Schedule(delay, _alive, _epoch, std::make_shared<std::function<void()>>(std::move(fn)));
}

void LocalAdNetwork::Schedule(double delay, std::weak_ptr<int> alive, int epoch,
                              std::shared_ptr<std::function<void()>> fn) {
    SdkDispatcher::PostAfter(delay, [this, alive, epoch, fn] {
        // The order matters: reading _epoch touches this, which is allowed only once alive is
        // known not to have expired. A callback posted in epoch 1 is dropped when Init has moved
        // on to 2.
        if (alive.expired() || epoch != _epoch) return;
        // The delay runs on during a pause and only the result is held back. A 0.5 s load that is
        // paused at 0.2 s and resumed at 3 s completes at the next poll, about 0.1 s after the
        // resume at the latest.
        if (_paused) {
            Schedule(kPausePoll, alive, epoch, fn);
            return;
        }
        (*fn)();
    });
}

AdInfo LocalAdNetwork::Info(const char* unit, const char* placement) const {
    return AdInfo{unit, kNetworkName, kInstanceName, placement};
}

void LocalAdNetwork::Impression(const char* unit, const char* placement, double revenue) {
    ImpressionData imp;
    // Incremented before use, so the first id is "local-1". Init leaves the counter alone, so ids
    // do not repeat after a restart.
    imp.auctionId = "local-" + std::to_string(++_auctions);
    imp.adUnit = unit;
    imp.adNetwork = kNetworkName;
    imp.placement = placement;
    imp.instanceId = "0";
    imp.instanceName = kInstanceName;
    imp.precision = "ESTIMATED";
    imp.revenue = revenue;
    Later(0, [this, imp] { ReportImpression(imp); });
}

void LocalAdNetwork::SetConsent(bool personalised) {
    _personalised = personalised;
    Log::Info(std::string("Local ad network: personalised ads ") + (personalised ? "on" : "off"));
}

void LocalAdNetwork::Init(const std::string& appKey, const std::vector<AdUnitKind>& units) {
    // A new start: whatever an earlier run left behind is void.
    ++_epoch;
    // Init can run while an ad is up. Detaching the old screen keeps its onClosed from posting
    // Closed or starting a reload under the new epoch.
    for (LocalAdScreen* screen : {_screen.Get(), _bannerStrip.Get()}) {
        if (!screen) continue;
        screen->Detach();
        Destroy(screen->gameObject());
    }
    _screen.Reset();
    _bannerStrip.Reset();
    _initialized = true;
    _paused = false;
    _bannerLoading = _bannerLoaded = _bannerWanted = _bannerImpressionSent = false;
    _interstitialLoading = _interstitialReady = false;
    _rewardedLoading = _rewardedAvailable = false;
    if (appKey.empty()) Log::Warning("Local ad network: no app key set; the test network runs anyway");
    Log::Info(std::string("Local ad network started, ") + (_settings.fill ? "fill" : "no-fill"));
    // Posted after the epoch was bumped, so it belongs to this start and is not voided with the
    // old timers.
    Later(0, [this] { InitializationCompleted.Raise(); });
    if (std::find(units.begin(), units.end(), AdUnitKind::RewardedVideo) != units.end())
        StartRewardedLoad(_settings.loadSeconds);
}

void LocalAdNetwork::ValidateIntegration() {
    Log::Info("Local ad network: integration is valid (interstitial, banner, rewarded_video)");
}

void LocalAdNetwork::SetPaused(bool paused) {
    _paused = paused;
}

// ---- banner ----

void LocalAdNetwork::LoadBanner(SdkBannerSize size, SdkBannerPosition position) {
    if (!_initialized) {
        Later(0, [this] { banner.LoadFailed.Raise(AdError{kNotStarted, "SDK not initialised"}); });
        return;
    }
    // A request for the banner already on its way keeps that load instead of restarting it.
    if (_bannerLoading && size == _bannerSize && position == _bannerPosition) {
        return;
    }
    // If load 1 is still pending when load 2 starts, the first timer finds _bannerLoad at 2 and
    // returns without raising an event.
    const int load = ++_bannerLoad;
    _bannerSize = size;
    _bannerPosition = position;
    _bannerLoading = true;
    _bannerLoaded = false;
    // The old strip goes at once and the next one is built at the new position. _bannerWanted is
    // kept, so a displayed banner comes back after the load without another DisplayBanner.
    if (_bannerStrip) {
        Destroy(_bannerStrip->gameObject());
        _bannerStrip.Reset();
    }
    _bannerImpressionSent = false;
    UpdateBannerStrip();
    Later(_settings.loadSeconds, [this, load] {
        if (load != _bannerLoad) return;  // a newer load replaced this one
        _bannerLoading = false;
        if (!_settings.fill) {
            banner.LoadFailed.Raise(AdError{kNoFill, "No fill"});
            return;
        }
        _bannerLoaded = true;
        UpdateBannerStrip();
        banner.Loaded.Raise(Info("banner", "DefaultBanner"));
    });
}

void LocalAdNetwork::DisplayBanner() {
    _bannerWanted = true;
    UpdateBannerStrip();
}

void LocalAdNetwork::HideBanner() {
    _bannerWanted = false;
    UpdateBannerStrip();
}

bool LocalAdNetwork::IsBannerVisible() const {
    return _bannerStrip && _bannerWanted && _bannerLoaded;
}

// Display and load may come in either order: whichever makes the second flag true creates the
// strip.
void LocalAdNetwork::UpdateBannerStrip() {
    const bool show = _bannerWanted && _bannerLoaded;
    if (show && !_bannerStrip && Runtime::Exists()) {
        LocalAdScreen::Options o;
        o.kind = LocalAdScreen::Kind::Banner;
        o.position = _bannerPosition;
        _bannerStrip = LocalAdScreen::Create(o);
    }
    if (_bannerStrip && _bannerStrip->gameObject()->activeSelf() != show) _bannerStrip->SetVisible(show);
    // One impression per load: hiding and showing the same banner does not count again, and
    // LoadBanner clears the flag for the next one.
    if (show && !_bannerImpressionSent) {
        _bannerImpressionSent = true;
        Impression("banner", "DefaultBanner", _settings.bannerRevenue);
    }
}

// ---- interstitial ----

void LocalAdNetwork::LoadInterstitial() {
    if (!_initialized) {
        Later(0, [this] { interstitial.LoadFailed.Raise(AdError{kNotStarted, "SDK not initialised"}); });
        return;
    }
    // Returns silently, so the game gets no second Ready event for the same ad.
    if (_interstitialReady || _interstitialLoading) return;
    _interstitialLoading = true;
    Later(_settings.loadSeconds, [this] {
        _interstitialLoading = false;
        if (!_settings.fill) {
            interstitial.LoadFailed.Raise(AdError{kNoFill, "No fill"});
            return;
        }
        _interstitialReady = true;
        interstitial.Ready.Raise(Info("interstitial", "DefaultInterstitial"));
    });
}

void LocalAdNetwork::ShowInterstitial() {
    const AdInfo info = Info("interstitial", "DefaultInterstitial");
    AdError failure;
    // The first match wins, so a busy screen is reported even when nothing is loaded either. The
    // code stays 0 when the show may go ahead.
    if (_screen)
        failure = {kBusy, "Another ad is showing"};
    else if (!_interstitialReady)
        failure = {kNoFill, "No interstitial loaded"};
    else if (_settings.failShows)
        failure = {kShowFailure, "Show failed (test setting)"};
    if (failure.code != 0) {
        // A forced show failure uses up the loaded ad, so a new LoadInterstitial is needed; the
        // other refusals leave the flag as it was.
        if (failure.code == kShowFailure) _interstitialReady = false;
        Later(0, [this, failure, info] { interstitial.ShowFailed.Raise(failure, info); });
        return;
    }
    _interstitialReady = false;
    LocalAdScreen::Options o;
    o.kind = LocalAdScreen::Kind::Interstitial;
    o.duration = _settings.interstitialSeconds;
    o.closeAfter = _settings.interstitialCloseAfter;
    o.paused = [this] { return _paused; };
    _screen = LocalAdScreen::Create(o);
    _screen->onClosed = [this, info](bool) {
        // Frees the slot before Closed goes out, so a handler of Closed can show the next ad
        // without being refused as busy.
        _screen.Reset();
        Later(0, [this, info] { interstitial.Closed.Raise(info); });
    };
    Later(0, [this, info] {
        interstitial.Opened.Raise(info);
        interstitial.ShowSucceeded.Raise(info);
    });
    Impression("interstitial", "DefaultInterstitial", _settings.interstitialRevenue);
}

// ---- rewarded video ----

void LocalAdNetwork::StartRewardedLoad(double delay) {
    if (_rewardedLoading || _rewardedAvailable) return;
    _rewardedLoading = true;
    Later(delay, [this] {
        _rewardedLoading = false;
        if (!_settings.fill) {
            rewarded.Unavailable.Raise();
            // _rewardedLoading was cleared above, or the guard would swallow this retry. The retry
            // delay replaces the load time: with the default 0.5 and 10 s, unfilled attempts end
            // about 0.5, 10.5 and 20.5 s after Init.
            StartRewardedLoad(_settings.rewardedRetrySeconds);  // the network keeps trying
            return;
        }
        _rewardedAvailable = true;
        rewarded.Available.Raise(Info("rewarded_video", "DefaultRewardedVideo"));
    });
}

void LocalAdNetwork::ShowRewardedVideo() {
    const AdInfo info = Info("rewarded_video", "DefaultRewardedVideo");
    AdError failure;
    if (_screen)
        failure = {kBusy, "Another ad is showing"};
    else if (!_rewardedAvailable)
        failure = {kNoFill, "No rewarded video available"};
    else if (_settings.failShows)
        failure = {kShowFailure, "Show failed (test setting)"};
    if (failure.code != 0) {
        Later(0, [this, failure, info] { rewarded.ShowFailed.Raise(failure, info); });
        return;
    }
    // Cleared here so that StartRewardedLoad gets past its guard when the screen closes.
    _rewardedAvailable = false;
    LocalAdScreen::Options o;
    o.kind = LocalAdScreen::Kind::Rewarded;
    o.duration = _settings.rewardedSeconds;
    o.closeAfter = 0;
    o.endCard = _settings.rewardedEndCardSeconds;
    o.paused = [this] { return _paused; };
    _screen = LocalAdScreen::Create(o);
    // Reached only when the video ran to its end; closing early leads to Closed without Rewarded.
    _screen->onCompleted = [this, info] {
        RewardPlacement reward{"DefaultRewardedVideo", "Reward", 1};
        Later(0, [this, reward, info] { rewarded.Rewarded.Raise(reward, info); });
    };
    _screen->onClosed = [this, info](bool) {
        _screen.Reset();
        Later(0, [this, info] { rewarded.Closed.Raise(info); });
        StartRewardedLoad(_settings.loadSeconds);
    };
    Later(0, [this, info] {
        rewarded.Opened.Raise(info);
        rewarded.Unavailable.Raise();  // the shown video is used up until the next one loads
    });
    Impression("rewarded_video", "DefaultRewardedVideo", _settings.rewardedRevenue);
}

LocalAdScreen* LocalAdNetwork::ShownScreen() const {
    return _screen.Get();
}

}  // namespace TarnEngine
