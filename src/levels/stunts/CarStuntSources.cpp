/*
 * Turns the main car's wheel slip into a steady skid flag, refreshed on each physics step, and
 * passes on the car's speed. With no car to read, the flag drops to false and the speed is 0.
 */
#include "levels/stunts/CarStuntSources.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "vehicle/TarnWheelCollider.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame::Game {

void CarStuntSources::Awake() {
    _car = gameObject()->GetComponentInParent<Tarn_CarController>();
}

// With thresholds of 0.3 and 0.15, a slip of 0.2 keeps a running skid alive but does not start
// one.
bool CarStuntSources::NextSkidState(bool skidding, float slip, float on, float off) {
    return skidding ? slip > off : slip > on;
}

void CarStuntSources::FixedUpdate() {
    Tarn_CarController* car = _car.Get();
    if (!car) {
        _skidding = false;
        return;
    }
    float slip = 0;  // the largest sideways slip of a grounded wheel
    for (TarnWheelCollider* w : car->allWheelColliders())
        if (w) slip = std::max(slip, std::abs(w->wheelSlipAmountSideways));
    _skidding = NextSkidState(_skidding, slip, onSlip, offSlip);
}

float CarStuntSources::SpeedKmh() const {
    Tarn_CarController* car = _car.Get();
    return car ? car->speed : 0.0f;
}

}  // namespace TarnGame::Game
