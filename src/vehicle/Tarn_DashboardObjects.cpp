/*
 * Feeds the car's readings to the cabin instruments. Awake finds the car among the parents and
 * records each needle's rest rotation, and Update then redraws everything from the current
 * readings.
 */
#include "vehicle/Tarn_DashboardObjects.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame {
using namespace TarnEngine;

// Axis values index the table directly, so RotateAround must stay 0..2. At multiplier 0.05, a
// reading of 3000 turns the needle −150 degrees.
Quat Tarn_DashboardObjects::DialRotation(const Quat& rest, RotateAround axis, float multiplier, float value) {
    static const Vec3 axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    return rest * Quaternion::AngleAxis(-multiplier * value, axes[static_cast<int>(axis)]);
}

// Must run before Show, which turns the needle from this saved rotation each time, so turns never
// add up.
void Tarn_DashboardObjects::Dial::Init() {
    if (GameObject* go = dial.Get()) dialOrgRotation = go->transform.localRotation();
}

void Tarn_DashboardObjects::Dial::Show(float value) {
    if (GameObject* go = dial.Get())
        go->transform.SetLocalRotation(DialRotation(dialOrgRotation, rotateAround, multiplier, value));
    // Rounds halves away from zero: 87.5 shows as 88.
    if (Text* t = text.Get()) t->text = std::to_string(static_cast<long>(std::lround(value)));
}

void Tarn_DashboardObjects::Awake() {
    SetScreenOnly(true, false);  // needles and cabin lights: nothing to look at headless
    _car = gameObject()->GetComponentInParent<Tarn_CarController>();
    rPMDial.Init();
    speedDial.Init();
    fuelDial.Init();
    heatDial.Init();
    for (InteriorLight& l : interiorLights)
        if (Light* light = l.light.Get()) light->renderMode = l.renderMode;
}

void Tarn_DashboardObjects::Update() {
    Show();
}

void Tarn_DashboardObjects::Show() {
    const Tarn_CarController* car = _car.Get();
    if (!car) return;
    rPMDial.Show(car->engineRPM);
    speedDial.Show(car->speed);
    fuelDial.Show(car->fuelTank);
    heatDial.Show(car->engineHeat);
    for (InteriorLight& l : interiorLights) {
        Light* light = l.light.Get();
        if (!light) continue;
        light->SetEnabled(true);
        // Lights are dimmed to 0 rather than disabled when the low beams are off.
        light->intensity = car->lowBeamHeadLightsOn ? l.intensity : 0;
    }
}

}  // namespace TarnGame
