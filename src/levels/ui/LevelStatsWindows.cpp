// Start hooks of the two statistics windows that only report the level's outcome.
#include "analytics/LevelFailedAnalytics.h"
#include "analytics/LevelFinishAnalytics.h"
#include "flow/LevelUtils.h"
#include "levels/ui/FailedLevelWindow.h"
#include "levels/ui/FinishedLevelStatsPopUp.h"
#include "platform/core/Log.h"

namespace TarnGame::Game {

// The index counts from zero, so index 4 is reported as level 5. Without an emitter the report is
// dropped with a warning.
void FinishedLevelStatsPopUp::Start() {
    if (auto* a = _analytics.Get())
        a->SendLevelCompleted(LevelUtils::GetCurrentLevelIndex() + 1);
    else
        TarnEngine::Log::Warning(
            "FinishedLevelStatsPopUp: no analytics emitter; \"LevelCompleted\" not sent");
}

// Works like the hook above but through its own emitter, so each window needs its own reference
// wired before it starts.
void FailedLevelWindow::Start() {
    if (auto* a = _analytics.Get())
        a->SendLevelFailed(LevelUtils::GetCurrentLevelIndex() + 1);
    else
        TarnEngine::Log::Warning("FailedLevelWindow: no analytics emitter; \"LevelFailed\" not sent");
}

}  // namespace TarnGame::Game
