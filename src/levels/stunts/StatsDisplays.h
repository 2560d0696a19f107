#pragma once
// The lifetime-distance and speed readouts: kilometres driven (live or once), the three
// totals on a dashboard panel, and a speed bar with its number.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Text;
class Slider;
}  // namespace TarnEngine

namespace TarnGame::Game {

class CarStuntSources;

class TraveledDistancePresenter : public TarnEngine::ComponentT<TraveledDistancePresenter> {
public:
    std::string _template = "{0:F1} km";  ///< {0}: kilometres
    TarnEngine::Ref<TarnEngine::Text> _text;
    bool _updateStats = true;  ///< follow every change, not only at start
    void Start() override;
    void OnDestroy() override;

private:
    void Show(float metres);
    TarnEngine::SubscriptionId _sub = 0;
};

class DashboardStats : public TarnEngine::ComponentT<DashboardStats> {
public:
    TarnEngine::Ref<TarnEngine::Text> _driveText, _driftText, _jumpText;
    std::string _driveTemplate = "DRIVEN {0:F2} km", _driftTemplate = "DRIFTED {0:F2} km",
                _jumpTemplate = "JUMPED {0:F2} km";
    // Shows the totals: the city's counter when there is one, else the stored figures.
    void UpdateDashboard();
};

class SpeedStats : public TarnEngine::ComponentT<SpeedStats> {
public:
    TarnEngine::Ref<TarnEngine::Slider> _speedSlider;
    TarnEngine::Ref<TarnEngine::Text> _speedText;
    std::string _speedTemplate = "{0} km/h";
    int _maxSpeed = 100;  ///< km/h at the full bar
    void Start() override;
    void Update() override;

private:
    TarnEngine::Ref<CarStuntSources> _vehicle;  // the player car's, found when it appears
};

}  // namespace TarnGame::Game
