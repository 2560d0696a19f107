#pragma once
// The prize popup of the spin wheel: it pops in with the landed piece, and its claim button
// pays the prize through the wallet, shrinks it away with a bounce and sends the collection
// animation to the spin counter. Shown with avoidReward (the guaranteed car, already given)
// it pays nothing and starts no animation. A claim pays once, however often it is pressed.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/tween/Tween.h"
#include "rewards/WheelPiece.h"

namespace TarnEngine {
class Button;
class GameObject;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Menu {

class Currency;
class QueueCollectionAnimation;

class SpinRewardPopUp : public TarnEngine::ComponentT<SpinRewardPopUp> {
public:
    TarnEngine::Ref<TarnEngine::Text> _rewardText;     // authored: the prize
    TarnEngine::Ref<TarnEngine::Text> _titleText;      // authored, may be absent
    std::string _wonTitle = "YOU WON";                 // authored: the title over a prize
    std::string _missTitle = "SO CLOSE!";              // authored: the title over an empty piece
    TarnEngine::Ref<TarnEngine::Button> _claimButton;  // authored
    TarnEngine::Ref<TarnEngine::GameObject> _spinsCountCollectionTarget;  // authored
    TarnEngine::Ref<TarnEngine::GameObject> _rewardIcon, _shining;        // authored
    float _appearDuration = 0.35f;                                        // seconds
    float _disappearDuration = 0.35f;                                     // seconds
    float _bounceScaleModifier = 1.2f;    // scale of the bounce before it shrinks away
    float _shineRotateDuration = 2;       // seconds per half turn of the shine
    TarnEngine::Ref<Currency> _currency;  // found in the scene when unset
    TarnEngine::Ref<QueueCollectionAnimation> _collectionAnimation;  // authored

    // Called once the popup has gone (with whether a prize was paid).
    std::function<void(bool paid)> onHidden;

    void ShowRewardWith(const WheelPiece& piece);
    void ShowRewardWith(const std::string& text, bool avoidReward = false);
    void ClaimReward();
    void Hide();
    const WheelPiece& CurrentPiece() const { return _currentRewardWheelPiece; }
    bool AvoidReward() const { return _avoidReward; }

    void OnDisable() override;
    void SendClaimButtonPressed();

private:
    void Appear(const std::string& title, const std::string& text);
    WheelPiece _currentRewardWheelPiece;
    bool _avoidReward = false;
    bool _claimed = false;
    TarnEngine::TweenPtr _shine;
};

}  // namespace TarnGame::Menu
