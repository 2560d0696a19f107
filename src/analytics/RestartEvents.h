/*
 * The menu itself is reported through the hub's single event, while its buttons go through Send to
 * the parametrised one, so a sink needs both subscriptions.
 */
#pragma once
// The restart menu ("RestartMenu") and its buttons ("Restart" with "ButtonName").
#include <string>

#include "analytics/AnalyticsEvents.h"
#include "platform/core/Component.h"

namespace TarnGame::Analytics {

class RestartEvents : public TarnEngine::ComponentT<RestartEvents> {
public:
    void SendRestartMenuClicked() { AnalyticsEvents::SendSingleEventTriggered(E::RestartMenu); }
    // "Restart" is both event name and value here; skip and continue also arrive under "Restart",
    // so read "ButtonName" to count real restarts.
    void SendRestartClicked() { Send(P::Restart); }
    void SendSkipClicked() { Send(P::Skip); }
    void SendContinueClicked() { Send(P::Continue); }

private:
    static void Send(EventParametersButtons button) {
        AnalyticsEvents::SendParametrisedEventTriggered(EventButtons::Restart,
                                                        EventParametersButtons::ButtonName, button);
    }
    using E = EventButtons;
    using P = EventParametersButtons;
};

}  // namespace TarnGame::Analytics
