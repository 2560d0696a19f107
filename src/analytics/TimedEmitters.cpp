// The emitters that wait before sending.
#include "analytics/AnalyticsEvents.h"
#include "analytics/FirstLaunchAnalyticsEvent.h"
#include "analytics/FreeModeStartedEvent.h"
#include "analytics/LevelEventParams.h"
#include "analytics/LevelStartEvent.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Analytics {
using TarnEngine::Routine;
using TarnEngine::WaitForSeconds;

void FirstLaunchAnalyticsEvent::Start() {
    StartRoutine(SendAfterDelay());
}

Routine FirstLaunchAnalyticsEvent::SendAfterDelay() {
    // The flag is read after the wait, so a value stored during the delay still counts. A missing
    // key reads as 0 and sends the event; this routine does not write the key.
    co_await WaitForSeconds(kDelay);
    if (TarnEngine::PlayerPrefs::GetInt(kFirstLaunchKey, 0) == 0)
        AnalyticsEvents::SendSingleEventTriggered(EventButtons::FirstLaunch);
}

void FreeModeStartedEvent::Start() {
    StartRoutine(SendAfterDelay());
}

Routine FreeModeStartedEvent::SendAfterDelay() {
    co_await WaitForSeconds(kDelay);
    AnalyticsEvents::SendSingleEventTriggered(EventButtons::FreeModeStarted);
}

// Each call starts its own routine, so two calls within the delay send two events. The id is
// passed by value, so the suspended coroutine keeps its own copy.
void LevelStartEvent::SendLevelStartEventAfterDelay(int levelId) {
    StartRoutine(SendAfterDelay(levelId));
}

Routine LevelStartEvent::SendAfterDelay(int levelId) {
    co_await WaitForSeconds(kDelay);
    SendLevelStarted(levelId);
}

// Sends at once; the delayed path ends here too.
void LevelStartEvent::SendLevelStarted(int level) {
    AnalyticsEvents::SendMultipleParametrisedEventTriggered(EventButtons::LevelStarted, LevelParams(level));
}

}  // namespace TarnGame::Analytics
