#pragma once
// The rating popups: "RateWindow" with "ButtonName" = the stars given (as text) or "NoThanks".
#include <string>

#include "analytics/AnalyticsEvents.h"
#include "platform/core/Component.h"

namespace TarnGame::Analytics {

class RatePopUpAnalytics : public TarnEngine::ComponentT<RatePopUpAnalytics> {
public:
    void SendEventRated(int stars) {
        AnalyticsEvents::SendParametrisedEventTriggered(E::RateWindow, P::ButtonName, std::to_string(stars));
    }
    void SendEventClosed() {
        AnalyticsEvents::SendParametrisedEventTriggered(E::RateWindow, P::ButtonName, P::NoThanks);
    }

private:
    using E = EventButtons;
    using P = EventParametersButtons;
};

}  // namespace TarnGame::Analytics
