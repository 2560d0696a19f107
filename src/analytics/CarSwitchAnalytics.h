#pragma once
// The in-level car-switch prompt: "CarSwitch" when it opens and "CarSwitchActivity" when the
// countdown ends (Accept) or the player declines (Deny). The wire keys are kept as they have
// always been sent: the car's name goes under "LevelName", the answer under "CarName".
#include <string>

#include "analytics/AnalyticsEvents.h"
#include "platform/core/Component.h"

namespace TarnGame {

class CarSwitchAnalytics : public TarnEngine::ComponentT<CarSwitchAnalytics> {
public:
    // carName: the name of the car's spawn point
    void SendEventCarSwitchTriggered(const std::string& carName) {
        Analytics::AnalyticsEvents::SendParametrisedEventTriggered(E::CarSwitch, P::LevelName, carName);
    }
    void SendEventAcceptCarSwitchTriggered() {
        Analytics::AnalyticsEvents::SendParametrisedEventTriggered(E::CarSwitchActivity, P::CarName,
                                                                   P::Accept);
    }
    void SendEventDenyCarSwitchTriggered() {
        Analytics::AnalyticsEvents::SendParametrisedEventTriggered(E::CarSwitchActivity, P::CarName, P::Deny);
    }

private:
    using E = Analytics::EventButtons;
    using P = Analytics::EventParametersButtons;
};

}  // namespace TarnGame
