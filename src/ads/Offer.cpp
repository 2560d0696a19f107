/*
 * Decides when to raise _offerActivated, using the stored taken flag, a marker object that
 * outlives the scene and one countdown routine. Start either begins the countdown or shows the
 * offer at once. Stopping and resuming work through _countdownGoing, which the routine reads only
 * when its wait is over.
 */
#include "ads/Offer.h"

#include "ads/OfferCheck.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Ads {
using namespace TarnEngine;

void Offer::Start() {
    _offerTaken = PlayerPrefs::GetInt(OfferTakenKey, 0) != 0;
    // A taken offer leaves early, before any marker or countdown is created.
    if (_offerTaken) return;
    Runtime& rt = Runtime::Get();
    _firstMenuEnter = rt.FindObjectOfType<OfferCheck>(true) == nullptr;
    if (_firstMenuEnter) {
        GameObject* mark = GameObject::Create("OfferCheck");
        mark->AddComponent<OfferCheck>();
        rt.DontDestroyOnLoad(mark);
    }
    if (_firstMenuEnter) {
        _countdownGoing = true;
        ActivateCountdown();
        _firstMenuEnter = false;
    } else {
        _offerVisible = true;
        _offerActivated.Invoke();
    }
}

void Offer::ResetLaunch() {
    if (!Runtime::Exists()) return;
    Runtime& rt = Runtime::Get();
    for (OfferCheck* c : rt.FindObjectsOfType<OfferCheck>(true)) rt.DestroyImmediate(c->gameObject());
}

void Offer::ActivateCountdown() {
    // An offer that is taken or already on screen needs no countdown.
    if (_offerTaken || _offerVisible) return;
    _countdown.Stop();  // one countdown at a time
    _countdown = StartRoutine(Countdown());
}

Routine Offer::Countdown() {
    co_await WaitForSecondsRealtime(_offerCountdown);
    // StopOffer leaves the wait running, so the flag decides here whether its end still counts.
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

// Reads the stored flag again, then restarts the full wait: resuming after 15 of 20 seconds waits
// another 20.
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
    // OnApplicationQuit has already written 1 for the next launch, and a later destroy must not
    // overwrite it.
    if (!_quitting) PlayerPrefs::SetInt(MenuEnterKey, _firstMenuEnter ? 1 : 0);
}

void Offer::OnApplicationQuit() {
    _quitting = true;
    PlayerPrefs::SetInt(MenuEnterKey, 1);
}

}  // namespace TarnGame::Ads
