#pragma once
// The reward part of a level's result screen: three stars pop in one after another, the
// level's money counts up, the multiplier bar with its moving pointer offers a rewarded video,
// and the navigation buttons pay and move on.
//
// How a level shows it: LevelStatusPopUp (levels/ui) drives it. When the result window is
// shown it calls ShowFirstStar(success), ShowSecondStar(), ShowThirdStar(), spaced by the
// returned star duration. Buttons (built by ResultWindows) call SendMoney(), then
// ContinueRacing() + SceneLoader::NextLevel(), RestartLevel() + SceneLoader::RestartLevel(),
// or SceneLoader::LoadGarage(); the rewarded gate's AdFinished calls ApplyRewardedMultiplier().
//
// Stars: the first EarnedStars() of the three light up gold (set by SetEarnedStars, 3 unless
// told otherwise); the others keep their dark slot. The rhythm is the same either way.
//
// Money: the pay is _levelsReward[LevelID]; a success pays it whole, a failure (time ran out)
// half, rounded half to even (301 -> 150). A completed rewarded view multiplies the pay by
// _rewardedMultiplier once; a view closed early changes nothing. The counter always ends on the
// amount SendMoney credits, and SendMoney credits once per popup.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/tween/Tween.h"

namespace TarnEngine {
class GameObject;
class Image;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Game {

class RewardedCash;

class RewardPopUp : public TarnEngine::ComponentT<RewardPopUp> {
public:
    std::vector<int> _levelsReward;  // authored: base dollars per level index
    TarnEngine::Ref<TarnEngine::Text> _touchText;
    TarnEngine::Ref<TarnEngine::Text>
        _touchMoneyText;  // plain pay label, written when there is no _rewardedCash
    TarnEngine::Ref<TarnEngine::GameObject> _rewardButtons;  // hidden once the multiplier is used
    TarnEngine::Ref<RewardedCash> _rewardedCash;
    float _rewardedMultiplier = 2;
    float _starMaxScale = 1.5f;
    float _scaleDuration = 0.3f;                             // seconds to grow a star to _starMaxScale
    std::vector<TarnEngine::Ref<TarnEngine::Image>> _stars;  // three, scaled to 0 on creation
    TarnEngine::Ref<TarnEngine::GameObject> _levelRewardMultiplier;  // shown with the second star
    TarnEngine::Ref<TarnEngine::Image> _rewardMultiplierPointer;
    // The bar's end labels: the pay as it is, and with the rewarded multiplier (may be absent).
    TarnEngine::Ref<TarnEngine::Text> _multiplierLowText, _multiplierHighText;
    float _shiftPointerBy = 300;                               // canvas units of the pointer's travel
    float _shiftPointerDuration = 0.6f;                        // seconds of one leg
    TarnEngine::Ref<TarnEngine::GameObject> _navigationPanel;  // shown with the third star
    // Keep the pay shown as the wallet's pending dollars until SendMoney credits it, so closing
    // the game on this screen loses nothing (off for showcases that hold no wallet).
    bool _keepUnclaimedPay = false;

    float RewardedMultiplier() const { return _rewardedMultiplier; }
    int TotalMoney() const { return _totalMoney; }
    int CurrentLevel() const { return _currentLevel; }
    bool MoneySent() const { return _moneySent; }

    // Stars the player earned on this attempt, 0..3.
    void SetEarnedStars(int stars);
    int EarnedStars() const { return _earnedStars; }
    float ShowFirstStar(bool result);
    void ShowSecondStar();
    void ShowThirdStar();
    // Star animation length: grow over _scaleDuration, settle over _scaleDuration / _starMaxScale.
    float StarDuration() const;

    void SetMoney(bool success, std::optional<float> raiseMoneyDuration = std::nullopt);
    void SetTouchMoney(float multiplier = 1, std::optional<float> raiseMoneyDuration = std::nullopt);
    void SetMoneyAmount(float multiplier = 1);
    void DoubleMoney();
    // A completed rewarded view: the counter runs on to pay x _rewardedMultiplier and the
    // reward buttons go away. Only the first call counts.
    void ApplyRewardedMultiplier();
    void RestartLevel();
    void ContinueRacing();
    void SendMoney();
    void PlayDoubleAdd() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    float AnimateStar(int index);
    int BaseReward();
    void KeepUnclaimed();
    std::vector<TarnEngine::TweenPtr> _tweens;
    int _earnedStars = 3;
    int _totalMoney = 0;
    int _currentLevel = 0;
    bool _moneySent = false;
    bool _multiplierApplied = false;
};

}  // namespace TarnGame::Game
