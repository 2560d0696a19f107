#pragma once
// The level prompt: "LevelNotice" when it opens, "LevelNoticeActivity" when the countdown
// ends (Accept) or the player declines (Deny).
#include <string>

#include "analytics/AnalyticsEvents.h"
#include "platform/core/Component.h"

namespace TarnGame::Analytics {

class LevelNoticeAnalytics : public TarnEngine::ComponentT<LevelNoticeAnalytics> {
public:
    // levelName: the level number as text
    void SendEventLevelNoticeTriggered(const std::string& levelName) {
        AnalyticsEvents::SendParametrisedEventTriggered(E::LevelNotice, P::LevelName, levelName);
    }
    void SendEventLevelNoticeTriggered(int level) { SendEventLevelNoticeTriggered(std::to_string(level)); }
    void SendEventAcceptOfferTriggered() {
        AnalyticsEvents::SendParametrisedEventTriggered(E::LevelNoticeActivity, P::EventName, P::Accept);
    }
    void SendEventDenyOfferTriggered() {
        AnalyticsEvents::SendParametrisedEventTriggered(E::LevelNoticeActivity, P::EventName, P::Deny);
    }

private:
    using E = EventButtons;
    using P = EventParametersButtons;
};

}  // namespace TarnGame::Analytics
