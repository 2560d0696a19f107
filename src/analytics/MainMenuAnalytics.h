/*
 * Each public method passes its button to the private Send, which fixes the event name and key,
 * and no state is kept, so calls may come in any order.
 */
#pragma once
// Main-menu buttons: "MainMenu" with "ButtonName" = the button.
#include <string>

#include "analytics/AnalyticsEvents.h"
#include "platform/core/Component.h"

namespace TarnGame::Analytics {

class MainMenuAnalytics : public TarnEngine::ComponentT<MainMenuAnalytics> {
public:
    void SendEventRateUs() { Send(P::RateUs); }
    void SendEventMoreGames() { Send(P::MoreGames); }
    void SendEventPrivacyPolicy() { Send(P::PrivacyPolicy); }
    void SendEventShopPressed() { Send(P::Shop); }

private:
    // The hub converts the button to text, so RateUs arrives as "RateUs".
    static void Send(EventParametersButtons button) {
        AnalyticsEvents::SendParametrisedEventTriggered(EventButtons::MainMenu,
                                                        EventParametersButtons::ButtonName, button);
    }
    using E = EventButtons;
    using P = EventParametersButtons;
};

}  // namespace TarnGame::Analytics
