#pragma once
// Garage car choice: "CarSelected" / "CarOpened" with "CarId" = the car index as text, and
// the "Customization" and "Drive" buttons.
#include <string>

#include "analytics/AnalyticsEvents.h"
#include "platform/core/Component.h"

namespace TarnGame::Analytics {

class CarSelectionAnalytics : public TarnEngine::ComponentT<CarSelectionAnalytics> {
public:
    void SendEventCarSelected(int carId) {
        AnalyticsEvents::SendParametrisedEventTriggered(E::CarSelected, P::CarId, std::to_string(carId));
    }
    void SendEventCarOpened(int carId) {
        AnalyticsEvents::SendParametrisedEventTriggered(E::CarOpened, P::CarId, std::to_string(carId));
    }
    void SendEventCustomizationClicked() { AnalyticsEvents::SendSingleEventTriggered(E::Customization); }
    void SendEventDriveClicked() { AnalyticsEvents::SendSingleEventTriggered(E::Drive); }

private:
    using E = EventButtons;
    using P = EventParametersButtons;
};

}  // namespace TarnGame::Analytics
