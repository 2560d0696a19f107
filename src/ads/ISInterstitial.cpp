/*
 * Keeps an interstitial loaded and reports the end of each showing to the caller. Initialize
 * subscribes to the SDK and requests the first ad; after a close or a failed show the handlers run
 * the stored callback and request the next one. A failed load instead starts RetryLoad on the
 * host, whose request leads back to the same Ready or LoadFailed handlers. The current delay lives
 * in _nextRetryDelay, which those two handlers share.
 */
#include "ads/ISInterstitial.h"

#include <algorithm>

#include "ads/Listen.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace TarnGame::Ads {

using namespace TarnEngine;

ISInterstitial::ISInterstitial(AdMediation& sdk, Component* host, InterstitialRetry retry)
    : _sdk(sdk), _host(host), _hostRef(host), _retrySettings(retry) {
    // Written as a negated comparison so that NaN is replaced as well as zero and negative values.
    if (!(_retrySettings.firstDelay > 0)) _retrySettings.firstDelay = 2;
    // The limit may not lie below the first delay: 5 with a limit of 3 becomes 5 and 5, a constant
    // delay.
    if (!(_retrySettings.maxDelay >= _retrySettings.firstDelay))
        _retrySettings.maxDelay = _retrySettings.firstDelay;
    _nextRetryDelay = _retrySettings.firstDelay;
}

ISInterstitial::~ISInterstitial() {
    Destroy();
}

void ISInterstitial::Initialize() {
    _subs.Dispose();
    auto& ev = _sdk.interstitial;
    _subs.Add(Listen(ev.Closed, [this](const AdInfo&) {
        Log::Info("Interstitial is Closed");
        // The caller's callback runs first, then the next load is requested, and
        // InterstitialClosed comes last.
        CallBack();
        LoadInterstitial();
        if (InterstitialClosed) InterstitialClosed();
    }));
    _subs.Add(Listen(ev.ShowFailed, [this](const AdError& e, const AdInfo&) {
        Log::Warning("Interstitial is failed to show " + std::to_string(e.code) + " " + e.description);
        CallBack();
        LoadInterstitial();
        if (InterstitialShowFailed) InterstitialShowFailed();
    }));
    _subs.Add(Listen(ev.LoadFailed, [this](const AdError& e) {
        Log::Warning("Interstitial is failed to load " + std::to_string(e.code) + " " + e.description);
        // Takes the current delay before doubling it. With the defaults, failures in a row wait 2,
        // 4, 8, 16, 32 and then 60 seconds, as 64 is cut to the limit.
        const double delay = _nextRetryDelay;
        _nextRetryDelay = std::min(_nextRetryDelay * 2, _retrySettings.maxDelay);
        if (!_hostRef) {
            Log::Warning("Interstitial has no host for its retry; not loading again");
            return;
        }
        Log::Info(Format("Interstitial load retry in {0} s", delay));
        // Replaces a retry that is still waiting, so at most one is pending.
        _retry.Stop();
        _retry = _host->StartRoutine(RetryLoad(delay));
    }));
    _subs.Add(Listen(ev.Ready, [this](const AdInfo&) {
        _nextRetryDelay = _retrySettings.firstDelay;
        OnInterstitialReady.Raise();
        Log::Info("Interstitial is ready");
    }));
    _subs.Add(Listen(ev.Opened, [this](const AdInfo&) {
        Log::Info("interstitial opened");
        if (InterstitialOpened) InterstitialOpened();
    }));
    _subs.Add(Listen(ev.ShowSucceeded,
                     [](const AdInfo& i) { Log::Info("Interstitial show succeeded " + ToString(i)); }));
    _subs.Add(Listen(ev.Clicked, [](const AdInfo& i) { Log::Info("Interstitial clicked " + ToString(i)); }));
    LoadInterstitial();
}

Routine ISInterstitial::RetryLoad(double delay) {
    co_await WaitForSecondsRealtime(delay);
    LoadInterstitial();
}

void ISInterstitial::LoadInterstitial() {
    if (!_sdk.IsInterstitialReady()) _sdk.LoadInterstitial();
}

bool ISInterstitial::IsReady() {
    return _sdk.IsInterstitialReady();
}

bool ISInterstitial::TryShowInterstitial(std::function<void()> callback) {
    if (_sdk.IsInterstitialReady()) {
        // Stored before the show call, so it is in place when the close or failure event arrives.
        _callback = std::move(callback);
        _sdk.ShowInterstitial();
        return true;
    }
    if (callback) callback();
    return false;
}

// Empties _callback before calling it, so it runs once, and a callback that shows another ad can
// store a new one without it being wiped afterwards.
void ISInterstitial::CallBack() {
    auto cb = std::move(_callback);
    _callback = nullptr;
    if (cb) cb();
}

void ISInterstitial::Destroy() {
    _retry.Stop();
    _subs.Dispose();
}

}  // namespace TarnGame::Ads
