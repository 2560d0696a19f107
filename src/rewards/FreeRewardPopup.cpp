/*
 * Drives the two free-reward pop-ups: the offer, and the payout shown after the video. Both
 * subscribe in Awake and hide themselves in Start; the offer's Start also announces its cost,
 * which the payout pop-up stores for its count-up. From then on, menu events open the pop-ups.
 */
#include "rewards/FreeRewardPopup.h"

#include <string>

#include "analytics/AnalyticsEvents.h"
#include "garage/menu/MenuUIEvents.h"
#include "garage/ui/ScaleBar.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/tween/Tweens.h"

namespace TarnGame::Menu {
using namespace TarnEngine;
using Analytics::AnalyticsEvents;
using E = Analytics::EventButtons;
using P = Analytics::EventParametersButtons;

void FreeRewardPopup::Awake() {
    _subs[0] = MenuUIEvents::OnFreeRewardButtonClicked.Subscribe([this] { EnablePopUp(); });
    _subs[1] = MenuUIEvents::OnCancelFreeRewardButtonClicked.Subscribe([this] { DisablePopUp(); });
}

void FreeRewardPopup::Start() {
    if (Text* t = _rewardText.Get()) t->text = std::to_string(_adCost);
    MenuUIEvents::SendAdCost(_adCost);
    DisablePopUp();
}

void FreeRewardPopup::OnDestroy() {
    MenuUIEvents::OnFreeRewardButtonClicked.Unsubscribe(_subs[0]);
    MenuUIEvents::OnCancelFreeRewardButtonClicked.Unsubscribe(_subs[1]);
}

void FreeRewardPopup::SendEventOpen() {
    AnalyticsEvents::SendParametrisedEventTriggered(E::Plusik, P::ButtonName, P::Plusik);
}
void FreeRewardPopup::SendEventWatch() {
    AnalyticsEvents::SendParametrisedEventTriggered(E::PlusikActivity, P::ButtonName, P::Watch);
}
void FreeRewardPopup::SendEventNoThanks() {
    AnalyticsEvents::SendParametrisedEventTriggered(E::PlusikActivity, P::ButtonName, P::NoThanks);
}

void FreeRewardFinishedPopup::Awake() {
    _subs[0] = MenuUIEvents::OnFreeRewardFinished.Subscribe([this] { EnablePopUp(); });
    // The cost arrives well before the payout, so it is kept for EnablePopUp, which restarts the
    // label from 0.
    _subs[1] = MenuUIEvents::OnAdCostSend.Subscribe([this](int cost) {
        _cost = cost;
        if (Text* t = _rewardText.Get()) t->text = std::to_string(cost);
    });
}

void FreeRewardFinishedPopup::Start() {
    DisablePopUp();
}

void FreeRewardFinishedPopup::OnDestroy() {
    MenuUIEvents::OnFreeRewardFinished.Unsubscribe(_subs[0]);
    MenuUIEvents::OnAdCostSend.Unsubscribe(_subs[1]);
    // Stops a count-up still in progress, which is registered with this object as its target.
    Tweens::Kill(this);
}

void FreeRewardFinishedPopup::EnablePopUp() {
    PopUp::EnablePopUp();
    Text* t = _rewardText.Get();
    // Without a label the pop-up still opens, but both the count-up and the fill bar are skipped.
    if (!t) return;
    // A count-up left from an earlier showing would write to the same label as the new one.
    Tweens::Kill(this);
    t->text = std::to_string(0);
    const int cost = _cost;
    // The tween outlives this call, so it holds a Ref and checks the label at each step.
    Ref<Text> text = t;
    Tweens::ToInt([] { return 0; },
                  [text](int v) {
                      if (Text* l = text.Get()) l->text = std::to_string(v);
                  },
                  cost, _countSeconds)
        ->SetTarget(this, this);
    if (auto* bar = gameObject()->GetComponentInChildren<UI::ScaleBar>()) {
        // Emptied first, so a repeated showing does not begin from the previous fill.
        bar->SetFill(0);
        bar->RaiseFill(1);
    }
}

}  // namespace TarnGame::Menu
