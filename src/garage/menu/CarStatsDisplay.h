#pragma once
// The stats panel of the chosen car: speed (0..1000), handling (0..10000) and off-road, which
// shows the car's mass (0..10000 kg); the cost line shows the dollar or VIP price of a car the
// player does not own, the views needed for an ad car, and nothing for an owned one.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnEngine {
class Slider;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Menu {

struct CarEntity;

class CarStatsDisplay : public TarnEngine::ComponentT<CarStatsDisplay> {
public:
    TarnEngine::Ref<TarnEngine::Slider> _speedSlider, _handlingSlider, _offroadSlider;  // authored
    TarnEngine::Ref<TarnEngine::Text> _cost, _vipCost, _name;                           // authored
    std::string _costTemplate = "${0:N0}";
    std::string _vipCostTemplate = "{0} COINS";
    std::string _adTemplate = "WATCH {0} ADS";
    TarnEngine::AuthoredEvent<> _selectedUnlockedCar, _selectedLockedCar, _selectedVIPCar;

    void Awake() override;
    void OnDestroy() override;
    void UpdateSliders(const CarEntity& entity, bool isUnlocked);
    void HideCost() { _selectedUnlockedCar.Invoke(); }
    void ShowCost() { _selectedLockedCar.Invoke(); }
    void ShowVipCost() { _selectedVIPCar.Invoke(); }

private:
    TarnEngine::SubscriptionId _subs[3] = {};
};

}  // namespace TarnGame::Menu
