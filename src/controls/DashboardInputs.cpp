/*
 * Each Update applies the stored controls, then looks up the active player car and copies its
 * state into the public fields, gauges and needles. Without a registry or a car, the fields and
 * needles keep their last values. Gauges and needles that are not assigned are skipped.
 */
#include "controls/DashboardInputs.h"

#include <algorithm>

#include "controls/StoredControls.h"
#include "platform/core/GameObject.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/Settings.h"

namespace TarnGame {
using namespace TarnEngine;

namespace {
// Calls SetActive only on a change, since this runs every frame for each gauge.
void Show(GameObject* go, bool show) {
    if (go && go->activeSelf() != show) go->SetActive(show);
}
// Needles turn clockwise: Euler z = −angle, x and y kept.
void Turn(GameObject* needle, float angle) {
    if (!needle) return;
    Vec3 e = needle->transform.localEulerAngles();
    needle->transform.SetLocalEulerAngles({e.x, e.y, -angle});
}
}  // namespace

void DashboardInputs::Read(const Tarn_CarController& car) {
    Show(turboGauge.Get(), car.useTurbo);
    Show(NOSGauge.Get(), car.useNOS);
    Show(heatGauge.Get(), car.useEngineHeat);
    Show(fuelGauge.Get(), car.useFuelConsumption);
    RPM = car.engineRPM;
    KMH = car.speed;
    direction = car.direction;
    Gear = car.currentGear;
    changingGear = car.changingGear;
    NGear = car.NGear;
    ABS = car.ABSAct;
    ESP = car.ESPAct;
    Park = car.handbrakeInput > 0.1f;
    Headlights = car.lowBeamHeadLightsOn || car.highBeamHeadLightsOn;
    indicators = car.indicatorsOn;
    // One degree per 50 rpm: 6000 rpm gives 120, and the needle stops at 180 from 9000 rpm.
    RPMNeedleRotation = std::clamp(car.engineRPM / 50.0f, 0.0f, 180.0f);
    // The angle equals the shown number: at 100 km/h it is 100, or 62 in mph. The KMH field is not
    // converted.
    KMHNeedleRotation = Settings::Instance()->units == Settings::Units::MPH ? car.speed * 0.62f : car.speed;
    // This needle and the next three sweep 270 degrees at full scale: a boost of 15 out of 30
    // gives 135.
    BoostNeedleRotation = car.turboBoost / 30.0f * 270.0f;
    NoSNeedleRotation = car.NoS / 100.0f * 270.0f;
    heatNeedleRotation = car.engineHeat / 110.0f * 270.0f;
    // The capacity check avoids dividing by zero; such a car's needle rests at 0.
    fuelNeedleRotation = car.fuelTankCapacity > 0 ? car.fuelTank / car.fuelTankCapacity * 270.0f : 0.0f;
    Turn(RPMNeedle.Get(), RPMNeedleRotation);
    Turn(KMHNeedle.Get(), KMHNeedleRotation);
    Turn(turboNeedle.Get(), BoostNeedleRotation);
    Turn(NoSNeedle.Get(), NoSNeedleRotation);
    Turn(heatNeedle.Get(), heatNeedleRotation);
    Turn(fuelNeedle.Get(), fuelNeedleRotation);
}

void DashboardInputs::Update() {
    StoredControls::Apply();
    auto* registry = SceneManagerController::Existing();
    Tarn_CarController* car = registry ? registry->activePlayerVehicle.Get() : nullptr;
    // Read also while the car is held (the start countdown) or driven from outside (a bot):
    // the readout shows the engine idling and the speed the player sees.
    if (car) Read(*car);
}

}  // namespace TarnGame
