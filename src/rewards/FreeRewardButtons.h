#pragma once
// The free-reward buttons: open the offer, cancel it, and the watch button. ShowAdButton only
// remembers the announced cost; the free-reward one asks its rewarded gate for a video, and a
// completed view pays the cost through the wallet and raises OnFreeRewardFinished. A video
// closed early or one that could not start pays nothing.
#include "garage/ui/IHidePopUpButton.h"
#include "garage/ui/IShowPopUpButton.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnGame::Ads {
class RewardedConstraint;
}

namespace TarnGame::Menu {

class FreeRewardShowPopupButton : public TarnEngine::ComponentT<FreeRewardShowPopupButton>,
                                  public IShowPopUpButton {
public:
    void ShowPopUp() override;
};

class FreeRewardCancelButton : public TarnEngine::ComponentT<FreeRewardCancelButton>,
                               public IHidePopUpButton {
public:
    void HidePopUp() override;
};

class ShowAdButton : public TarnEngine::ComponentT<ShowAdButton> {
public:
    int _adCost = 500;  // dollars; replaced by the announced cost

    void Awake() override;
    void OnDestroy() override;
    virtual void ShowAd() {}

private:
    TarnEngine::SubscriptionId _costSub = 0;
};

class FreeRewardShowAdButton : public TarnEngine::ComponentT<FreeRewardShowAdButton, ShowAdButton> {
public:
    TarnEngine::Ref<Ads::RewardedConstraint> _gate;  // null: the one on this object

    void Start() override;
    void OnDestroy() override;
    void ShowAd() override;
    int Paid() const { return _paid; }  // dollars paid by this button so far

private:
    void Pay();
    TarnEngine::SubscriptionId _finishedSub = 0;
    TarnEngine::Ref<Ads::RewardedConstraint> _subscribed;
    int _paid = 0;
};

}  // namespace TarnGame::Menu
