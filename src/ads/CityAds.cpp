/*
 * Runs the ad break as a loop of routines: Delay waits, Count drives the popup, and ShowAd asks
 * the facade for an interstitial. _pending holds the routine of the current step, and
 * _awaitingOwnAd links the facade's end event back to the request made here.
 */
#include "ads/CityAds.h"

#include <algorithm>

#include "ads/AdInitializer.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace TarnGame::Ads {
using namespace TarnEngine;

AdInitializer* CityAds::Facade() const {
    return _ad ? _ad.Get() : AdInitializer::Instance();
}

void CityAds::Start() {
    _delay = std::max(0, _secondsInterval - _adWarnInterval);
    if (AdInitializer* ads = Facade()) {
        _subscribedTo = ads;
        _endedSub = ads->InterstitialEnded.Subscribe([this] {
            if (!_awaitingOwnAd) return;  // someone else's ad
            _awaitingOwnAd = false;
            StartDelay();
        });
    }
    if (_countdownPopup) _countdownPopup->SetActive(false);
    StartDelay();
}

void CityAds::OnDestroy() {
    // Unsubscribes from the facade used in Start, because Facade() could return a different one by
    // now.
    if (AdInitializer* ads = _subscribedTo.Get()) ads->InterstitialEnded.Unsubscribe(_endedSub);
    _endedSub = 0;
}

void CityAds::StartDelay() {
    _pending.Stop();  // one cycle at a time
    _pending = StartRoutine(Delay());
}

Routine CityAds::Delay() {
    co_await WaitForSecondsRealtime(_delay);
    ActivateCountdown();
}

void CityAds::ActivateCountdown() {
    _pending.Stop();
    _pending = StartRoutine(Count());
}

Routine CityAds::Count() {
    _currentCountdown = _adWarnInterval;
    if (Text* t = _adCountdownText.Get()) t->text = Format(_adCountdownTemplate, _currentCountdown);
    if (_countdownPopup) _countdownPopup->SetActive(true);
    // Zero is shown for a full second as well: with the default 5 the popup shows 5 to 0 in six
    // seconds, so the ad is asked for 175 + 6 = 181 seconds after the delay began.
    while (true) {
        co_await WaitForSecondsRealtime(1.0);
        --_currentCountdown;
        if (_currentCountdown < 0) break;
        if (Text* t = _adCountdownText.Get()) t->text = Format(_adCountdownTemplate, _currentCountdown);
    }
    if (_countdownPopup) _countdownPopup->SetActive(false);
    _currentCountdown = _adWarnInterval;
    ShowAd();
}

void CityAds::ShowAd() {
    ++_adsAsked;
    _showAdvertisement.Invoke();
    AdInitializer* ads = Facade();
    // Set before the request, so that an end event raised during the call is still recognised as
    // this component's own.
    _awaitingOwnAd = true;
    if (!ads || !ads->TryShowInterstitial()) {
        _awaitingOwnAd = false;
        StartDelay();
    }
}

}  // namespace TarnGame::Ads
