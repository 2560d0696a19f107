#pragma once
// The animated money label of the level reward popup: counts from 0 up to the level's pay,
// and, after a rewarded view, counts on to the pay times the popup's rewarded multiplier and
// then applies that multiplier to the popup's total (SetMoneyAmount). Plain digits, scaled time.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/tween/Tween.h"

namespace TarnEngine {
class Text;
}

namespace TarnGame::Game {

class RewardPopUp;

class RewardedCash : public TarnEngine::ComponentT<RewardedCash> {
public:
    TarnEngine::Ref<TarnEngine::Text> _text;    // authored
    TarnEngine::Ref<RewardPopUp> _rewardPopup;  // authored
    float _duration = 1;                        // seconds of each count
    float _currentMultiplier = 1;

    void ActivateTextRaise(int amount) { ActivateTextRaise(amount, _duration); }
    void ActivateTextRaise(int amount, float duration);
    void ActivateMultiplier();
    void TweenTo(int amount, float duration, int start);
    // Jumps every running count to its end (applying a pending multiplier), e.g. before paying.
    void Finish();
    bool IsCounting() const;
    int ShownAmount() const;  // the number on the label (0 when it holds none)

    void OnDestroy() override;

private:
    void Show(long long value);
    TarnEngine::TweenPtr _raise;
    TarnEngine::TweenPtr _multiplier;
};

}  // namespace TarnGame::Game
