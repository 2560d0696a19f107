/*
 * Connects the free-reward buttons to the menu through MenuUIEvents. The show and cancel buttons
 * only raise their events, while the watch button keeps the last announced cost, asks its gate for
 * a video, and pays that cost when the gate raises AdFinished.
 */
#include "rewards/FreeRewardButtons.h"

#include "ads/rewarded/RewardedConstraint.h"
#include "garage/CurrencyEvents.h"
#include "garage/menu/MenuUIEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void FreeRewardShowPopupButton::ShowPopUp() {
    MenuUIEvents::SendOnFreeRewardButtonClicked();
}

void FreeRewardCancelButton::HidePopUp() {
    MenuUIEvents::SendCancelFreeRewardButtonClicked();
}

void ShowAdButton::Awake() {
    _costSub = MenuUIEvents::OnAdCostSend.Subscribe([this](int cost) { _adCost = cost; });
}

void ShowAdButton::OnDestroy() {
    MenuUIEvents::OnAdCostSend.Unsubscribe(_costSub);
}

void FreeRewardShowAdButton::Start() {
    if (!_gate) _gate = gameObject()->GetComponent<Ads::RewardedConstraint>();
    if (Ads::RewardedConstraint* gate = _gate.Get()) {
        // Remembers the gate actually subscribed to, so OnDestroy releases that one even if the
        // public _gate is reassigned later.
        _subscribed = gate;
        _finishedSub = gate->AdFinished.Subscribe([this] { Pay(); });
    } else {
        Log::Error("FreeRewardShowAdButton on '" + name() +
                   "': no rewarded gate; the free reward cannot be watched");
    }
}

void FreeRewardShowAdButton::OnDestroy() {
    if (Ads::RewardedConstraint* gate = _subscribed.Get()) gate->AdFinished.Unsubscribe(_finishedSub);
    // The base class holds the cost subscription, so its OnDestroy has to be called from this
    // override.
    ShowAdButton::OnDestroy();
}

void FreeRewardShowAdButton::ShowAd() {
    if (Ads::RewardedConstraint* gate = _gate.Get()) gate->WatchAd();
}

// One completed view: the cost once, then the payout pop-up.
void FreeRewardShowAdButton::Pay() {
    if (_adCost <= 0) {
        Log::Error("FreeRewardShowAdButton on '" + name() + "': announced cost " + std::to_string(_adCost) +
                   " is not a reward; nothing paid");
        return;
    }
    // The total is updated before the events go out, so a listener that reads Paid sees this
    // payout included.
    _paid += _adCost;
    CurrencyEvents::SendDollarsAdded(_adCost);
    MenuUIEvents::SendFreeRewardFinished();
}

}  // namespace TarnGame::Menu
