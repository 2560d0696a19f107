/*
 * Prepares the result window and then plays it. Init has to come before activation: outside free
 * mode it stores the outcome, colours the caption and takes stars and times from the parking
 * manager. OnEnable then starts the routine that fits the game state, and StarSequence hands the
 * stored outcome to the reward popup.
 */
#include "levels/ui/LevelStatusPopUp.h"

#include "flow/StateManagementHelper.h"
#include "levels/ParkingManager.h"
#include "levels/rewards/LevelRewardScript.h"
#include "levels/rewards/RewardPopUp.h"
#include "levels/ui/ResultCaption.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"

#include <cstdio>

namespace TarnGame::Game {
using namespace TarnEngine;

namespace {
// Without a state helper the answer is false, so the window takes the star path.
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
            // The hits are taken off three stars: 0 hits give 3, 2 hits give 1.
            if (auto* manager = Runtime::Get().FindObjectOfType<ParkingManager>())
                popup->SetEarnedStars(3 - manager->CollisionCount);
        }
        if (auto* manager = Runtime::Get().FindObjectOfType<ParkingManager>())
            ShowTimes(manager->ElapsedMs(), manager->RecordSeconds(), manager->NewRecord(),
                      manager->TimedOut());
        return;
    }
    // Free mode colours the caption only when a reward script is set, and it leaves _result alone.
    if (LevelRewardScript* script = _levelRewardScript.Get()) {
        script->SetMoney(success);
        ColourCaption(success);
    }
}

// Minutes are not carried into hours: 3725004 ms gives "62:05.004". Negative input reads as zero.
std::string LevelStatusPopUp::FormatTime(long long ms) {
    if (ms < 0) ms = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld.%03lld", ms / 60000, (ms / 1000) % 60, ms % 1000);
    return buf;
}

void LevelStatusPopUp::ShowTimes(long long usedMs, long long recordSeconds, bool newRecord, bool timedOut) {
    if (Text* t = _timeText.Get()) {
        t->text = "TIME  " + FormatTime(usedMs);
        t->color = timedOut ? _timeRanOutColor : Color::White();
    }
    if (Text* r = _recordText.Get()) {
        if (newRecord) {
            r->text = "NEW RECORD!";
            r->color = Color(1, 0.8f, 0.15f, 1);
        } else {
            char buf[48];
            // A record of 0 still counts as one; only a negative value shows dashes. 75 seconds
            // reads "01:15".
            if (recordSeconds >= 0)
                std::snprintf(buf, sizeof buf, "RECORD  %02lld:%02lld", recordSeconds / 60,
                              recordSeconds % 60);
            else
                std::snprintf(buf, sizeof buf, "RECORD  --:--");
            r->text = buf;
            r->color = Color(0.78f, 0.82f, 0.92f, 1);
        }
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
    // The duration returned by the first star spaces both later ones.
    const float d = popup->ShowFirstStar(_result);
    co_await WaitForSeconds(d);
    // The popup may be destroyed during a wait, so the reference is read again after each one.
    if (!(popup = _rewardPopup.Get())) co_return;
    popup->ShowSecondStar();
    co_await WaitForSeconds(d);
    if (!(popup = _rewardPopup.Get())) co_return;
    popup->ShowThirdStar();
    // Reached only after the third star; an early exit skips it.
    _starsShown = true;
}

}  // namespace TarnGame::Game
