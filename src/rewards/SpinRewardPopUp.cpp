/*
 * Shows a wheel prize, pays it on claim and animates itself away. Both ShowRewardWith overloads
 * store the piece and the _avoidReward flag that a claim will read, then go through Appear, which
 * clears _claimed and starts the icon and shine tweens. ClaimReward pays into the wallet unless
 * _avoidReward is set, and Hide then shrinks the icon, switches the object off and reports through
 * onHidden.
 */
#include "rewards/SpinRewardPopUp.h"

#include <cmath>

#include "analytics/AnalyticsEvents.h"
#include "garage/Currency.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/tween/Sequence.h"
#include "platform/ui/tween/Tweens.h"
#include "rewards/QueueCollectionAnimation.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void SpinRewardPopUp::ShowRewardWith(const WheelPiece& piece) {
    _currentRewardWheelPiece = piece;
    _avoidReward = false;
    const bool miss = piece.RewardType == Rewards::None;
    Appear(miss ? _missTitle : _wonTitle, miss ? "NO PRIZE THIS TIME" : PieceLabel(piece));
}

void SpinRewardPopUp::ShowRewardWith(const std::string& text, bool avoidReward) {
    _currentRewardWheelPiece = WheelPiece{};
    _avoidReward = avoidReward;
    Appear(_wonTitle, text);
}

void SpinRewardPopUp::Appear(const std::string& title, const std::string& text) {
    _claimed = false;
    if (Text* t = _titleText.Get()) t->text = title;
    gameObject()->SetActive(true);
    if (Text* t = _rewardText.Get()) t->text = text;
    if (Button* b = _claimButton.Get()) b->SetInteractable(true);
    if (GameObject* icon = _rewardIcon.Get()) {
        // Starts from 0 whatever scale an earlier showing left, so the icon grows in.
        icon->transform.SetLocalScale(Vec3(0));
        Tweens::ScaleTo(&icon->transform, 1.0f, _appearDuration);
    }
    // One shine at a time: the one of an earlier showing stops first.
    if (_shine) _shine->Kill();
    if (GameObject* shine = _shining.Get()) {
        shine->transform.SetLocalEulerAngles({0, 0, 0});
        _shine = Tweens::LocalRotateTo(&shine->transform, {0, 0, 180}, _shineRotateDuration,
                                       RotateMode::FastBeyond360);
        // Incremental loops go on from the angle reached, so the half turns join into one rotation
        // instead of jumping back to 0.
        _shine->SetLoops(-1, LoopType::Incremental);
    }
}

void SpinRewardPopUp::ClaimReward() {
    if (_claimed) return;
    // Set before anything is paid, so a second call during the hide animation pays nothing more.
    _claimed = true;
    if (Button* b = _claimButton.Get()) b->SetInteractable(false);
    if (!_avoidReward) {
        Currency* wallet = _currency.Get();
        if (!wallet) wallet = Runtime::Get().FindObjectOfType<Currency>();
        const WheelPiece& p = _currentRewardWheelPiece;
        switch (p.RewardType) {
            case Rewards::Bucks:
                if (wallet) wallet->AddDollars(p.RewardQuantity);
                break;
            case Rewards::Gems:
                if (wallet) wallet->AddCoins(p.RewardQuantity);
                break;
            case Rewards::None:
            case Rewards::Car:
                break;
        }
        if (!wallet && (p.RewardType == Rewards::Bucks || p.RewardType == Rewards::Gems))
            Log::Error("SpinRewardPopUp: no wallet in the scene; the prize " + DescribePiece(p) +
                       " is not paid");
    }
    Hide();
}

void SpinRewardPopUp::Hide() {
    GameObject* icon = _rewardIcon.Get();
    Ref<GameObject> self(gameObject());
    auto done = [this, self] {
        // The tween may finish after the object is gone, so the captured Ref is tested before any
        // member is touched.
        if (!self) return;
        const bool paid = !_avoidReward;
        if (paid)
            if (QueueCollectionAnimation* c = _collectionAnimation.Get())
                c->StartAnimation(_spinsCountCollectionTarget.Get());
        // Switched off before onHidden runs, so a handler finds the pop-up inactive and can show
        // it again.
        gameObject()->SetActive(false);
        if (onHidden) onHidden(paid);
    };
    if (!icon) {
        done();
        return;
    }
    // Splits _disappearDuration into a bounce and a shrink: 0.5 s with a modifier of 1.2 gives 0.1
    // and 0.4. The min keeps a modifier above 2 or below 0 from making the bounce longer than the
    // whole.
    const float d1 = std::min(_disappearDuration, _disappearDuration * std::abs(1 - _bounceScaleModifier));
    const Vec3 scale = icon->transform.localScale();
    SequencePtr seq = Tweens::NewSequence();
    seq->Append(Tweens::ScaleTo(&icon->transform, scale * _bounceScaleModifier, d1));
    seq->Append(Tweens::ScaleTo(&icon->transform, Vec3(0), std::max(0.0f, _disappearDuration - d1)));
    seq->OnComplete(done);
}

void SpinRewardPopUp::OnDisable() {
    // The shine loops without end, so it is stopped here rather than left turning on a hidden
    // object.
    if (_shine) _shine->Kill();
    _shine.reset();
}

void SpinRewardPopUp::SendClaimButtonPressed() {
    // Reports the press only; the payment is made in ClaimReward.
    Analytics::AnalyticsEvents::SendSingleEventTriggered(std::string("ClaimSpinReward"));
}

}  // namespace TarnGame::Menu
