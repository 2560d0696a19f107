#pragma once
// A button that buys something through the wallet. TryBuy asks Currency for GetPrice() in
// dollars (or coins when _vip); the answer runs _purchaseSuccessful or _purchaseFailed. While
// enabled, Buy() is subscribed to the wallet's payload-free success broadcast of its currency,
// so at most one buy button may be enabled at a time in a scene.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnGame::Menu {

class CarSelection;
struct CarEntity;

class BuyButton : public TarnEngine::Component {
public:
    TarnEngine::AuthoredEvent<> _purchaseSuccessful;
    TarnEngine::AuthoredEvent<> _purchaseFailed;

    bool Vip() const { return _vip; }
    void SendConfirmation() { TryBuy(); }
    void ConfirmationResult(bool result) {
        if (result) TryBuy();
    }
    void TryBuy();
    void PurchaseResult(bool result);
    virtual void RewardedBuy() { _purchaseSuccessful.Invoke(); }
    virtual void Buy() {}
    virtual int GetPrice() const = 0;
    void SetVip(bool vip);

    void OnEnable() override { Subscribe(); }
    void OnDisable() override { Unsubscribe(); }
    void OnDestroy() override { Unsubscribe(); }

protected:
    bool _vip = false;

private:
    void Subscribe();
    void Unsubscribe();
    TarnEngine::SubscriptionId _successSub = 0;
    bool _subscribedVip = false;
};

class BuyCarButton : public TarnEngine::ComponentT<BuyCarButton, BuyButton> {
public:
    TarnEngine::Ref<CarSelection> _carSelection;  // authored

    void Awake() override;
    void OnDestroy() override;
    void UpdateButtonValue(const CarEntity& entity);
    void Buy() override;
    void RewardedBuy() override;
    int GetPrice() const override;
    static void SendTryCarUnlock();
    static void SendRewardedFreeCar();

private:
    TarnEngine::SubscriptionId _lockedSub = 0;
};

}  // namespace TarnGame::Menu
