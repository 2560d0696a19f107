#pragma once
// The ad break: "AdBreak" when shown, "AdBreakActivity" {"ButtonName": "Close"} on close.
#include <string>

#include "analytics/AnalyticsEvents.h"
#include "platform/core/Component.h"

namespace TarnGame::Analytics {

class AdBreakAnalytics : public TarnEngine::ComponentT<AdBreakAnalytics> {
public:
    void SendShow() { AnalyticsEvents::SendSingleEventTriggered(E::AdBreak); }
    void SendClose() {
        AnalyticsEvents::SendParametrisedEventTriggered(E::AdBreakActivity, P::ButtonName, P::Close);
    }

private:
    using E = EventButtons;
    using P = EventParametersButtons;
};

}  // namespace TarnGame::Analytics
