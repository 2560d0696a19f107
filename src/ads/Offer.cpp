#include "ads/Offer.h"

#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Ads {
using namespace TarnEngine;

void Offer::Start() {
    _offerTaken = PlayerPrefs::GetInt(OfferTakenKey, 0) != 0;
    if (_offerTaken) return;
    _firstMenuEnter = !s_visitedThisLaunch;
    s_visitedThisLaunch = true;
    if (_firstMenuEnter) {
        _countdownGoing = true;
        ActivateCountdown();
        _firstMenuEnter = false;
    } else {
        _offerVisible = true;
        _offerActivated.Invoke();
    }
}

void Offer::ActivateCountdown() {
    if (_offerTaken || _offerVisible) return;
    _countdown.Stop();  // one countdown at a time
    _countdown = StartRoutine(Countdown());
}

Routine Offer::Countdown() {
    co_await WaitForSecondsRealtime(_offerCountdown);
    if (_countdownGoing) ActivateOffer();
}

void Offer::ActivateOffer() {
    _offerVisible = true;
    _offerActivated.Invoke();
}

void Offer::OfferTaken() {
    _offerTaken = true;
    _offerVisible = false;
    PlayerPrefs::SetInt(OfferTakenKey, 1);
}

void Offer::CloseOffer() {
    _offerVisible = false;
    ActivateCountdown();
}

void Offer::ResumeOffer() {
    _offerTaken = PlayerPrefs::GetInt(OfferTakenKey, 0) != 0;
    if (_offerTaken) return;
    _countdownGoing = true;
    ActivateCountdown();
}

void Offer::StopOffer() {
    _countdownGoing = false;
}

void Offer::OnDestroy() {
    PlayerPrefs::SetInt(OfferTakenKey, _offerTaken ? 1 : 0);
    if (!_quitting) PlayerPrefs::SetInt(MenuEnterKey, _firstMenuEnter ? 1 : 0);
}

void Offer::OnApplicationQuit() {
    _quitting = true;
    PlayerPrefs::SetInt(MenuEnterKey, 1);
}

}  // namespace TarnGame::Ads
