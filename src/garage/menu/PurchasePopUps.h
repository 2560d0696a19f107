#pragma once
// The garage's purchase pop-ups. ConfirmPurchasePopUp shows a price (dollar or VIP template)
// when OnPurchaseConfirmation asks, and answers the kept callback once with the player's
// choice. NotEnoughMoneyPopup opens on a failed purchase: cancel, or watch a rewarded video
// that grants what the remembered buy button was buying.
#include <functional>
#include <string>

#include "garage/ui/PopUp.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Text;
}

namespace TarnGame::Menu {

class BuyButton;

class ConfirmPurchasePopUp : public TarnEngine::ComponentT<ConfirmPurchasePopUp, UI::PopUp> {
public:
    TarnEngine::Ref<TarnEngine::Text> _text;  // authored
    std::string _textTemplate = "Buy for ${0:N0}?";
    std::string _vipTextTemplate = "Buy for {0} coins?";

    void Awake() override;
    void OnDestroy() override;
    using UI::PopUp::EnablePopUp;  // the plain show stays callable beside the priced one
    void EnablePopUp(int price, bool vip, std::function<void(bool)> callback);
    // Bound to the pop-up's buttons. No kept callback (the upgrade path passes none) is fine.
    void SetConfirmation(bool confirmation);
    static void ConfirmPurchase();  // the Confirm button
    static void HidePopUp();        // the Cancel button

private:
    std::function<void(bool)> _callback;
    TarnEngine::SubscriptionId _subs[2] = {};
};

class NotEnoughMoneyPopup : public TarnEngine::ComponentT<NotEnoughMoneyPopup, UI::PopUp> {
public:
    static constexpr int AdCost = 500;  // what the rewarded path is worth in the shop's eyes
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void SetCaller(BuyButton* buyButton);
    void ActivateReward();
    static void SendEventBack();
    static void HidePopUp();  // cancel and show-ad buttons both close the pop-up

private:
    TarnEngine::Ref<BuyButton> _caller;
    TarnEngine::SubscriptionId _subs[2] = {};
};

}  // namespace TarnGame::Menu
