/*
 * Takes a purchase from the request to the unlocked car. TryBuy sends the price and a callback to
 * the wallet; the callback only fires the authored events, while the goods are handed over by Buy,
 * which the success broadcast calls. The currency follows _vip, which BuyCarButton updates from
 * each locked car shown.
 */
#include "garage/menu/BuyButton.h"

#include "analytics/AnalyticsEvents.h"
#include "garage/CurrencyEvents.h"
#include "garage/menu/CarSelection.h"
#include "garage/menu/MenuUIEvents.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void BuyButton::TryBuy() {
    const int price = GetPrice();
    Ref<BuyButton> self(this);  // the answer may come after this button is gone
    auto answer = [self](bool ok) {
        if (BuyButton* b = self.Get()) b->PurchaseResult(ok);
    };
    if (_vip)
        CurrencyEvents::TryBuyWithCoins(price, answer);
    else
        CurrencyEvents::TryBuy(price, answer);
}

void BuyButton::PurchaseResult(bool result) {
    if (result)
        _purchaseSuccessful.Invoke();
    else
        _purchaseFailed.Invoke();
}

void BuyButton::SetVip(bool vip) {
    if (vip == _vip) return;
    _vip = vip;
    // Only a live subscription has to move to the other currency; a disabled button picks its
    // broadcast at the next Subscribe.
    if (_successSub) {
        Unsubscribe();
        Subscribe();
    }
}

void BuyButton::Subscribe() {
    if (_successSub) return;
    // Remembered because SetVip changes _vip before it unsubscribes, and the id must go back to
    // the event that issued it.
    _subscribedVip = _vip;
    auto& broadcast = _vip ? CurrencyEvents::CoinsSuccessfull : CurrencyEvents::OnDollarsSuccesfull;
    _successSub = broadcast.Subscribe([this] { Buy(); });
}

void BuyButton::Unsubscribe() {
    if (!_successSub) return;
    (_subscribedVip ? CurrencyEvents::CoinsSuccessfull : CurrencyEvents::OnDollarsSuccesfull)
        .Unsubscribe(_successSub);
    // Zeroed so that OnDestroy after OnDisable finds nothing left to do.
    _successSub = 0;
}

void BuyCarButton::Awake() {
    _lockedSub = MenuUIEvents::ChoseLockedCar.Subscribe([this](const CarEntity& e) { UpdateButtonValue(e); });
    _purchaseFailed.AddListener([] { SendTryCarUnlock(); });
}

void BuyCarButton::OnDestroy() {
    MenuUIEvents::ChoseLockedCar.Unsubscribe(_lockedSub);
    // The base call must stay: this override hides it, and it drops the success subscription.
    BuyButton::OnDestroy();
}

void BuyCarButton::UpdateButtonValue(const CarEntity& entity) {
    if (entity.CarData.Vip != _vip) SetVip(entity.CarData.Vip);
}

void BuyCarButton::Buy() {
    if (auto* s = _carSelection.Get()) s->UnlockCar(s->GetCarIndex(), true);
}

void BuyCarButton::RewardedBuy() {
    // The wallet is not asked here, so the success event and the unlock are both run directly.
    _purchaseSuccessful.Invoke();
    Buy();
}

int BuyCarButton::GetPrice() const {
    auto* s = _carSelection.Get();
    return s ? s->GetCurrentCarPrice() : 0;
}

void BuyCarButton::SendTryCarUnlock() {
    Analytics::AnalyticsEvents::SendSingleEventTriggered("TryCarUnlock");
}
void BuyCarButton::SendRewardedFreeCar() {
    Analytics::AnalyticsEvents::SendSingleEventTriggered("RewardedFreeCar");
}

}  // namespace TarnGame::Menu
