/*
 * Opening the pause goes out through the hub's single event and the menu buttons through its
 * parametrised one, so a sink must subscribe to both to see the whole exchange.
 */
#pragma once
// The pause button ("Pause") and the pause-menu buttons ("PauseActivity" with "ButtonName").
#include <string>

#include "analytics/AnalyticsEvents.h"
#include "platform/core/Component.h"

namespace TarnGame::Analytics {

class PauseAnalytics : public TarnEngine::ComponentT<PauseAnalytics> {
public:
    void SendPause() { AnalyticsEvents::SendSingleEventTriggered(E::Pause); }
    void SendGarage() { Send(P::Garage); }
    void SendSkip() { Send(P::Skip); }
    void SendContinue() { Send(P::Continue); }

private:
    // Shared by the three menu buttons so that they keep the same event name and key.
    static void Send(EventParametersButtons button) {
        AnalyticsEvents::SendParametrisedEventTriggered(EventButtons::PauseActivity,
                                                        EventParametersButtons::ButtonName, button);
    }
    using E = EventButtons;
    using P = EventParametersButtons;
};

}  // namespace TarnGame::Analytics
