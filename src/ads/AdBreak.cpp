/*
 * Runs a repeating cycle of countdown, interstitial and refill. Start launches Begin, which waits
 * and then starts Drain; Drain ends in ShowAd, whose callback starts the next Drain while the
 * object is active.
 */
#include "ads/AdBreak.h"

#include <algorithm>

#include "ads/AdInitializer.h"
#include "ads/FuelGauge.h"
#include "analytics/AdBreakAnalytics.h"
#include "platform/core/GameObject.h"

namespace TarnGame::Ads {
using namespace TarnEngine;

void AdBreak::Start() {
    StartRoutine(Begin());
}

Routine AdBreak::Begin() {
    ShowProgress(_secondsInterval);
    co_await WaitForSecondsRealtime(std::clamp(_initialDelay, 0.1f, 1.5f));
    RestartCountdown();
}

void AdBreak::RestartCountdown() {
    if (!gameObject()->activeInHierarchy()) return;  // the level is over
    StartRoutine(Drain(std::max(1, _secondsInterval)));
}

Routine AdBreak::Drain(int seconds) {
    // An interval of 3 shows 2, 1, 0 after one second each, then asks for the ad.
    for (int s = seconds - 1; s >= 0; --s) {
        co_await WaitForSecondsRealtime(1.0);
        ShowProgress(s);
    }
    ShowAd();
}

void AdBreak::ShowProgress(int s) {
    ShowFuelGauge(FuelGaugeViewOf(*this, Color(1, 1, 1, 1)), s);
}

void AdBreak::ShowAd() {
    ++_adsAsked;
    if (auto* a = _analytics.Get()) a->SendShow();
    AdInitializer* ads = _adInitializer ? _adInitializer.Get() : AdInitializer::Instance();
    // The ad can outlast this component, so the callback holds a Ref and does nothing once the
    // AdBreak is gone.
    auto refill = [self = Ref<AdBreak>(this)] {
        if (AdBreak* b = self.Get()) {
            if (auto* a = b->_analytics.Get()) a->SendClose();
            b->ShowProgress(b->_secondsInterval);
            b->RestartCountdown();
        }
    };
    // The facade calls back exactly once: when the ad closes, or at once when none shows.
    if (ads)
        ads->TryShowInterstitial(refill);
    else
        refill();
}

}  // namespace TarnGame::Ads
