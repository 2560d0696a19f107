/*
 * Shows the speed and gear of the first car found in the scene on a text label, leaving the label
 * alone until both exist.
 */
#include "scenes/FreeDriveRig.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "vehicle/legacy/VehicleController2017.h"

namespace TarnGame::Scenes {

using namespace TarnEngine;

namespace {
VehicleController2017* FirstCar(Ref<VehicleController2017>& cached) {
    // Searches again while the reference is empty, as the car may be spawned after the readout.
    if (!cached) cached = Runtime::Get().FindObjectOfType<VehicleController2017>();
    return cached.Get();
}
}  // namespace

void FreeDriveReadout::Update() {
    VehicleController2017* car = FirstCar(_car);
    Text* text = label.Get();
    if (!car || !text) return;
    const bool backing = car->reversing && car->CurrentSpeed() > 1;
    // Gears count from 0, so currentGear 0 shows as 1; R needs more than 1 km/h in reverse.
    const std::string gear = backing ? "R" : std::to_string(car->currentGear + 1);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%3.0f km/h   gear %s", static_cast<double>(car->CurrentSpeed()),
                  gear.c_str());
    text->text = buf;
}

}  // namespace TarnGame::Scenes
