#include "levels/ui/LevelStatusPopUp.h"

#include "flow/StateManagementHelper.h"
#include "levels/ParkingManager.h"
#include "levels/rewards/LevelRewardScript.h"
#include "levels/rewards/RewardPopUp.h"
#include "levels/ui/ResultCaption.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace TarnGame::Game {
using namespace TarnEngine;

namespace {
bool InFreemode() {
    auto* state = StateManagementHelper::instance();
    return state && state->GetGameState() == GameStates::Freemode;
}
}  // namespace

void LevelStatusPopUp::ColourCaption(bool success) {
    ColourResultCaption(_resultText, success, _successfulColor, _timeRanOutColor, _successfulText,
                        _timeRanOutText);
}

void LevelStatusPopUp::Init(bool success) {
    if (!InFreemode()) {
        _result = success;
        ColourCaption(success);
        if (RewardPopUp* popup = _rewardPopup.Get()) {
            if (auto* manager = Runtime::Get().FindObjectOfType<ParkingManager>())
                popup->SetEarnedStars(3 - manager->CollisionCount);
        }
        return;
    }
    if (LevelRewardScript* script = _levelRewardScript.Get()) {
        script->SetMoney(success);
        ColourCaption(success);
    }
}

void LevelStatusPopUp::OnEnable() {
    if (InFreemode())
        StartRoutine(FreemodeDelay());
    else
        StartRoutine(StarSequence());
}

Routine LevelStatusPopUp::FreemodeDelay() {
    co_await WaitForSeconds(_timeToWait);
    _timeDown.Invoke();
}

Routine LevelStatusPopUp::StarSequence() {
    co_await WaitForSeconds(_timeToWait);
    _timeDown.Invoke();
    RewardPopUp* popup = _rewardPopup.Get();
    if (!popup) {
        Log::Error("LevelStatusPopUp \"" + name() + "\": no reward popup; no stars, no pay");
        co_return;
    }
    const float d = popup->ShowFirstStar(_result);
    co_await WaitForSeconds(d);
    if (!(popup = _rewardPopup.Get())) co_return;
    popup->ShowSecondStar();
    co_await WaitForSeconds(d);
    if (!(popup = _rewardPopup.Get())) co_return;
    popup->ShowThirdStar();
    _starsShown = true;
}

}  // namespace TarnGame::Game
