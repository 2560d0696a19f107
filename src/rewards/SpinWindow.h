#pragma once
// The spin wheel window. A spin turns the wheel for 7 seconds onto a piece drawn by the
// pieces' thresholds; the prize popup pays it, and the collection animation that follows
// counts the spin ("SpinsCount", never reset) and fills the bar towards the largest
// guaranteed count. At a guaranteed count the car is unlocked and shown in its own popup
// (nothing else is paid). One spin a day is free (its own countdown); more come from the
// rewarded video the scene binds to the video button. The window opens by itself on garage
// visits after the first ("IsFirstLaunch" above 1).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "rewards/WheelPiece.h"

namespace TarnEngine {
class Button;
class GameObject;
class Text;
}  // namespace TarnEngine
namespace TarnGame::UI {
class ScaleBar;
class ShakeUI;
}  // namespace TarnGame::UI
namespace TarnGame::Menu::DailyReward {
class RewardCountdown;
}

namespace TarnGame::Menu {

class CarSelection;
class QueueCollectionAnimation;
class SpinOuterCircleAnimation;
class SpinRewardPopUp;
class SpinRotation;

class SpinWindow : public TarnEngine::ComponentT<SpinWindow> {
public:
    TarnEngine::Ref<TarnEngine::GameObject> _spinWindowCanvas;         // authored: the window
    TarnEngine::Ref<TarnEngine::Button> _spinButton;                   // authored: the free spin
    TarnEngine::Ref<TarnEngine::Button> _adSpinButton;                 // authored: a spin for a video
    TarnEngine::Ref<TarnEngine::Button> _backButton;                   // authored
    TarnEngine::Ref<TarnEngine::Text> _spinsCountText;                 // authored
    TarnEngine::Ref<TarnEngine::Text> _nextRewardText;                 // authored, may be absent
    std::vector<SpinGuaranteedReward> _guaranteedRewards;              // authored
    std::vector<WheelPiece> _wheelPieces;                              // authored: piece i at position i
    TarnEngine::Ref<TarnEngine::GameObject> _wheelCircle;              // authored: turns
    TarnEngine::Ref<SpinRewardPopUp> _rewardPopUp;                     // authored
    TarnEngine::Ref<SpinRewardPopUp> _guaranteedRewardPopUp;           // authored
    float _spinDuration = 7;                                           // authored (the turn takes 7 s)
    TarnEngine::Ref<TarnEngine::GameObject> _blockInputImage;          // authored: blocks taps mid-spin
    TarnEngine::Ref<UI::ScaleBar> _scaleBar;                           // authored
    TarnEngine::Ref<CarSelection> _carSelection;                       // found in the scene when unset
    TarnEngine::Ref<DailyReward::RewardCountdown> _freeSpinCountdown;  // authored

    TarnEngine::Event<> OnSpinComplete;
    // A free spin became ready (true) or was used (false).
    TarnEngine::Event<bool> FreeSpinChanged;

    static int GetCurrentSpins();
    int GuaranteedRewardMaxSpin() const;

    // A spin, when none is running and the wheel has pieces; false otherwise.
    bool StartSpin();
    // The day's free spin, when it is ready.
    bool StartFreeSpin();
    bool FreeSpinReady() const;
    bool Spinning() const { return _spinning; }
    void EnableCanvas();
    void DisableCanvas();
    void EnableCanvasIfFirstPlay();
    void UnlockAlreadyReceivedCars();
    int CurrentSpins() const { return _currentSpins; }
    const SpinGuaranteedReward* NextGuaranteedReward() const;
    // The prize popup's piece of the spin in progress (for the bot and tests).
    const WheelPiece* LandedPiece() const { return _landed ? &_landedPiece : nullptr; }

    void SendSpinPopUpShow();
    void SendSpinRewardedStart();
    void SendSpinBack();

    void Start() override;
    void OnDestroy() override;

private:
    void SpinComplete();
    void SetScaleFill(float ratio);
    void ChooseNextGuaranteed();
    void RefreshTexts();
    void SetIdle(bool idle);

    std::shared_ptr<SpinRotation> _spinRotation;  // rebuilt on start
    TarnEngine::Ref<QueueCollectionAnimation> _queueCollectionAnimation;
    TarnEngine::Ref<UI::ShakeUI> _spinButtonAnimation;
    TarnEngine::Ref<SpinOuterCircleAnimation> _outerCircleAnimation;
    int _nextGuaranteedReward = -1;  // index into _guaranteedRewards
    int _firstPlay = 0;
    int _currentSpins = 0;
    bool _spinning = false;
    bool _landed = false;
    WheelPiece _landedPiece;
    TarnEngine::SubscriptionId _completeSub = 0, _progressSub = 0, _freeSub = 0;
};

}  // namespace TarnGame::Menu
