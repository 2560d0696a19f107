/*
 * Opens and closes two pop-ups in answer to menu events. Their buttons mostly raise events too,
 * and the subscriptions made in Awake do the hiding, so other listeners hear of the same press.
 * Each pop-up holds one pending thing, a callback or a buy button, and lets go of it before using
 * it.
 */
#include "garage/menu/PurchasePopUps.h"

#include "analytics/AnalyticsEvents.h"
#include "garage/menu/BuyButton.h"
#include "garage/menu/MenuUIEvents.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void ConfirmPurchasePopUp::Awake() {
    _subs[0] = MenuUIEvents::OnPurchaseConfirmation.Subscribe(
        [this](int price, bool vip, MenuUIEvents::Callback cb) { EnablePopUp(price, vip, std::move(cb)); });
    _subs[1] = MenuUIEvents::OnCancelPurchaseButtonClicked.Subscribe([this] { DisablePopUp(); });
    DisablePopUp();
}

void ConfirmPurchasePopUp::OnDestroy() {
    MenuUIEvents::OnPurchaseConfirmation.Unsubscribe(_subs[0]);
    MenuUIEvents::OnCancelPurchaseButtonClicked.Unsubscribe(_subs[1]);
}

void ConfirmPurchasePopUp::EnablePopUp(int price, bool vip, std::function<void(bool)> callback) {
    PopUp::EnablePopUp();
    // Only the template depends on vip: a VIP price of 300 reads "Buy for 300 coins?".
    if (Text* t = _text.Get()) t->text = Format(vip ? _vipTextTemplate : _textTemplate, price);
    _callback = std::move(callback);
}

void ConfirmPurchasePopUp::SetConfirmation(bool confirmation) {
    // The member is emptied before the call, so a second answer finds nothing to run, and a
    // callback that opens a new confirmation does not have its fresh callback wiped afterwards.
    auto cb = std::move(_callback);
    _callback = nullptr;
    if (cb) cb(confirmation);
}

void ConfirmPurchasePopUp::ConfirmPurchase() {
    // Confirmation is announced first; the cancel event that follows is what closes the pop-up,
    // through the subscription made in Awake.
    MenuUIEvents::SendConfirmButtonClicked();
    MenuUIEvents::SendCancelPurchaseButtonClicked();
}
void ConfirmPurchasePopUp::HidePopUp() {
    MenuUIEvents::SendCancelPurchaseButtonClicked();
}

void NotEnoughMoneyPopup::Awake() {
    _subs[0] = MenuUIEvents::OnNotEnoughMoney.Subscribe([this] { EnablePopUp(); });
    _subs[1] = MenuUIEvents::OnCancelMoneyDeficientButtonClicked.Subscribe([this] { DisablePopUp(); });
}

void NotEnoughMoneyPopup::Start() {
    DisablePopUp();
}

void NotEnoughMoneyPopup::OnDestroy() {
    MenuUIEvents::OnNotEnoughMoney.Unsubscribe(_subs[0]);
    MenuUIEvents::OnCancelMoneyDeficientButtonClicked.Unsubscribe(_subs[1]);
}

void NotEnoughMoneyPopup::SetCaller(BuyButton* buyButton) {
    _caller = buyButton;
}

void NotEnoughMoneyPopup::ActivateReward() {
    BuyButton* caller = _caller.Get();
    // Forgetting the caller first means a repeated press grants nothing until SetCaller names a
    // button again.
    _caller.Reset();
    if (caller) caller->RewardedBuy();
}

void NotEnoughMoneyPopup::SendEventBack() {
    Analytics::AnalyticsEvents::SendSingleEventTriggered("Back");
}
void NotEnoughMoneyPopup::HidePopUp() {
    MenuUIEvents::SendCancelMoneyDeficientButtonClicked();
}

}  // namespace TarnGame::Menu
