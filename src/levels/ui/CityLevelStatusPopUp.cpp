/*
 * Sets the reward and the caption of a result panel for success or failure, and on each enabling
 * starts a wait of _timeToWait seconds that ends by invoking _timeDown. A missing reward script is
 * logged, and the caption is still set.
 */
#include "levels/ui/CityLevelStatusPopUp.h"

#include "levels/rewards/LevelRewardScript.h"
#include "levels/ui/ResultCaption.h"
#include "platform/core/Log.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void CityLevelStatusPopUp::Init(bool success) {
    if (LevelRewardScript* script = _rewardPopup.Get())
        script->SetMoney(success);
    else
        Log::Error("CityLevelStatusPopUp \"" + name() + "\": no reward script; nothing to pay");
    ColourResultCaption(_resultText, success, _successfulColor, _timeRanOutColor, _successfulText,
                        _timeRanOutText);
}

void CityLevelStatusPopUp::OnEnable() {
    StartRoutine(Delay());
}

Routine CityLevelStatusPopUp::Delay() {
    co_await WaitForSeconds(_timeToWait);
    _timeDown.Invoke();
}

}  // namespace TarnGame::Game
