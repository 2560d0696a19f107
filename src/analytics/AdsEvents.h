#pragma once
// Interstitial analytics: "Interstitial" with "EventName" = "Start" (where content binds it) or
// "End" (the ad facade, when an interstitial closes). Stateless, so callable without an instance.
#include <string>

#include "analytics/AnalyticsEvents.h"
#include "platform/core/Component.h"

namespace TarnGame::Analytics {

class AdsEvents : public TarnEngine::ComponentT<AdsEvents> {
public:
    static void SendInterstitialStarted() {
        AnalyticsEvents::SendParametrisedEventTriggered(E::Interstitial, P::EventName, P::Start);
    }
    static void SendInterstitialEnded() {
        AnalyticsEvents::SendParametrisedEventTriggered(E::Interstitial, P::EventName, P::End);
    }

private:
    using E = EventButtons;
    using P = EventParametersButtons;
};

}  // namespace TarnGame::Analytics
