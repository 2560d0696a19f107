#pragma once
// The dashboard's copy of the active player car: engine speed, speed, gear, shift state, the
// aid, handbrake, headlight and indicator states, and the gauge needles' angles (degrees,
// clockwise). Gauges for turbo, nitrous, heat and fuel show only on a car that has them.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame {

class DashboardInputs : public TarnEngine::ComponentT<DashboardInputs> {
public:
    TarnEngine::Ref<TarnEngine::GameObject> RPMNeedle, KMHNeedle, turboGauge, turboNeedle, NOSGauge,
        NoSNeedle, heatGauge, heatNeedle, fuelGauge, fuelNeedle;

    float RPM = 0, KMH = 0;
    int direction = 1;
    int Gear = 0;
    bool changingGear = false, NGear = false;
    bool ABS = false, ESP = false, Park = false, Headlights = false;
    Tarn_CarController::IndicatorsOn indicators = Tarn_CarController::IndicatorsOn::Off;
    float RPMNeedleRotation = 0, KMHNeedleRotation = 0, BoostNeedleRotation = 0, NoSNeedleRotation = 0,
          heatNeedleRotation = 0, fuelNeedleRotation = 0;

    // Copies one car's state and needle angles (what Update does for the active player car).
    void Read(const Tarn_CarController& car);
    void Update() override;
};

}  // namespace TarnGame
