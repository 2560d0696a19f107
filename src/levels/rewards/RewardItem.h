#pragma once
// A reward card of the card-picking window: while face down it pulses and can be taken; taking
// it turns it face up for good (Received), keeps it bright though it no longer reacts, and
// raises StateChanged(true) then _itemReceived (which grants what the card shows).
#include "levels/rewards/Item.h"
#include "platform/ui/AuthoredEvent.h"
#include "platform/ui/tween/Tween.h"

namespace TarnGame {

class RewardItem : public Item {
public:
    bool Received = false;
    TarnEngine::AuthoredEvent<> _itemReceived;
    TarnEngine::AuthoredEvent<> _itemHidden;
    TarnEngine::AuthoredEvent<> _stopAnimation;
    TarnEngine::SpritePtr _lockedIcon;  // the back shown once another card was taken
    float _animationDuration = 0.6f;    // seconds of one pulse leg
    float _scaleOffset = 0.08f;         // added to the scale at the top of a pulse

    void SetItemActive(bool interactable);
    bool IsClickable() const;
    void ReceiveItem();
    void ShowItem();
    void HideItem();
    void SetLockedIcon();
    void FlipDown();
    void StartPulsingAnimation();
    void StopAnimation();
    bool IsPulsing() const { return _animationSequence && _animationSequence->IsActive(); }

    void Awake() override;
    void OnDestroy() override;

private:
    TarnEngine::TweenPtr _animationSequence;
    TarnEngine::ListenerId _clickListener = 0;
};

}  // namespace TarnGame
