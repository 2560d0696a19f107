// The level result emitters.
#include "analytics/AnalyticsEvents.h"
#include "analytics/LevelEventParams.h"
#include "analytics/LevelFailedAnalytics.h"
#include "analytics/LevelFinishAnalytics.h"
#include "analytics/LevelFinishEvents.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Analytics {
using TarnEngine::PlayerPrefs;
using P = EventParametersButtons;

// A missing key reads as 0, so the answer is false until level 1 has been completed; any non-zero
// stored value counts as true.
bool LevelFinishAnalytics::IsFirstLevelCompleted() {
    return PlayerPrefs::GetInt(FirstLevelCompletedKey, 0) != 0;
}

// Level 1 goes out as "LevelName" = "1" with the current type; other levels stop after this event
// and leave the stored flag alone.
void LevelFinishAnalytics::SendLevelCompleted(int level) {
    AnalyticsEvents::SendMultipleParametrisedEventTriggered(EventButtons::LevelCompleted, LevelParams(level));
    if (level != 1) return;
    // Stored before the raise, so a handler that calls IsFirstLevelCompleted already gets true.
    // Only the write is skipped on a replay; the raise is not.
    if (PlayerPrefs::GetInt(FirstLevelCompletedKey, 0) != 1) PlayerPrefs::SetInt(FirstLevelCompletedKey, 1);
    FirstLevelCompleted.Raise();
}

// ButtonParams reads the level type during this call, so send the click before anything changes
// the current level. The other button methods below follow the same rule.
void LevelFinishAnalytics::SendClaimClicked() {
    AnalyticsEvents::SendMultipleParametrisedEventTriggered(EventButtons::AfterLevelActivity,
                                                            ButtonParams(P::Claim));
}
void LevelFinishAnalytics::SendX3Clicked() {
    AnalyticsEvents::SendMultipleParametrisedEventTriggered(EventButtons::AfterLevelActivity,
                                                            ButtonParams(P::X3));
}
void LevelFinishAnalytics::SendHomeClicked() {
    AnalyticsEvents::SendMultipleParametrisedEventTriggered(EventButtons::AfterLevelActivity,
                                                            ButtonParams(P::Home));
}
void LevelFinishAnalytics::SendRetryClicked() {
    AnalyticsEvents::SendMultipleParametrisedEventTriggered(EventButtons::AfterLevelActivity,
                                                            ButtonParams(P::Retry));
}
void LevelFinishAnalytics::SendNextClicked() {
    AnalyticsEvents::SendMultipleParametrisedEventTriggered(EventButtons::AfterLevelActivity,
                                                            ButtonParams(P::Next));
}

// Sends the stored index unchanged, so the first level is "0" here but "1" from
// SendLevelCompleted. It also uses the single-parameter event, without "LevelType", and does not
// touch the first-level flag.
void LevelFinishEvents::Start() {
    AnalyticsEvents::SendParametrisedEventTriggered(
        EventButtons::LevelCompleted, P::LevelName,
        std::to_string(PlayerPrefs::GetInt(Game::LevelUtils::CurrentLevelIndexKey, 0)));
}

// Shares its event name with the three button methods below; the key tells them apart, "LevelName"
// here and "ButtonName" there.
void LevelFailedAnalytics::SendLevelFailed(int level) {
    AnalyticsEvents::SendMultipleParametrisedEventTriggered(EventButtons::LevelFailed, LevelParams(level));
}
void LevelFailedAnalytics::SendLevelFailedHome() {
    AnalyticsEvents::SendMultipleParametrisedEventTriggered(EventButtons::LevelFailed, ButtonParams(P::Home));
}
void LevelFailedAnalytics::SendLevelFailedSkip() {
    AnalyticsEvents::SendMultipleParametrisedEventTriggered(EventButtons::LevelFailed, ButtonParams(P::Skip));
}
void LevelFailedAnalytics::SendLevelFailedRetry() {
    AnalyticsEvents::SendMultipleParametrisedEventTriggered(EventButtons::LevelFailed,
                                                            ButtonParams(P::Retry));
}

}  // namespace TarnGame::Analytics
