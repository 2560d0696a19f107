#pragma once
// The free-reward offer: "watch a video for _adCost dollars". Shown by OnFreeRewardButtonClicked,
// hidden by OnCancelFreeRewardButtonClicked; on start it announces its cost (SendAdCost) to the
// ad buttons and the payout pop-up, then hides itself. Its analytics operations are bound to
// its buttons: "Plusik" on open, "PlusikActivity" with Watch or NoThanks.
#include "garage/ui/PopUp.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Text;
}

namespace TarnGame::Menu {

class FreeRewardPopup : public TarnEngine::ComponentT<FreeRewardPopup, UI::PopUp> {
public:
    int _adCost = 500;  // dollars
    TarnEngine::Ref<TarnEngine::Text> _rewardText;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SendEventOpen();
    void SendEventWatch();
    void SendEventNoThanks();

private:
    TarnEngine::SubscriptionId _subs[2] = {};
};

// Shows the payout once the video has paid: OnFreeRewardFinished shows it and counts its label
// up from 0 to the announced cost (plain digits) over _countSeconds, with the fill bar beside it.
class FreeRewardFinishedPopup : public TarnEngine::ComponentT<FreeRewardFinishedPopup, UI::PopUp> {
public:
    TarnEngine::Ref<TarnEngine::Text> _rewardText;  // authored
    float _countSeconds = 1;                        // length of the count-up, seconds

    // Subscribes at creation, so it hears the cost the offer announces on its start whatever
    // order the two start in.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void EnablePopUp() override;
    int Cost() const { return _cost; }

private:
    int _cost = 0;
    TarnEngine::SubscriptionId _subs[2] = {};
};

}  // namespace TarnGame::Menu
