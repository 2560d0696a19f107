#pragma once
// The driving HUD: shows its button groups, gauges or the customisation menu by display type,
// and writes the rpm, speed and gear labels and the warning icons from the DashboardInputs on
// the same object (without one it switches itself off).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "vehicle/Tarn_DashboardBase.h"

namespace TarnEngine {
class GameObject;
class Text;
class Image;
class Dropdown;
}  // namespace TarnEngine

namespace TarnGame {

class DashboardInputs;
class Tarn_CarController;

class UiDashboardDisplay : public TarnEngine::ComponentT<UiDashboardDisplay, Tarn_DashboardBase> {
public:
    using DisplayType = Tarn_DashboardBase::DisplayType;

    TarnEngine::Ref<TarnEngine::GameObject> topButtons, controllerButtons, gauges, customizationMenu;
    TarnEngine::Ref<TarnEngine::Text> RPMLabel, KMHLabel, GearLabel, recordingLabel;
    TarnEngine::Ref<TarnEngine::Image> ABS, ESP, Park, Headlights, leftIndicator, rightIndicator,
        heatIndicator, fuelIndicator, rpmIndicator;
    TarnEngine::Ref<TarnEngine::Dropdown> mobileControllers;

    static constexpr TarnEngine::Color kAidOn{1, 0.92156863f, 0.015686275f, 1};
    static constexpr TarnEngine::Color kWarning{1, 0, 0, 1};
    static constexpr TarnEngine::Color kWarningDim{0.1f, 0, 0, 1};

    // The label texts for a reading (the dashboard's formatting rules).
    static std::string GearText(bool nGear, bool changingGear, int direction, int gear);
    static std::string SpeedText(float kmh, bool mph);

    void CheckController();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    TarnEngine::Ref<DashboardInputs> _inputs;
};

}  // namespace TarnGame
