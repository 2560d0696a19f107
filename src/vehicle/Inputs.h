#pragma once
// The shared record of analogue driving inputs that the player car and the driving camera poll
// every frame. Pedals 0..1, steering −1 (full left) .. +1 (full right), clutch 0 engaged .. 1
// fully pressed, the H-shifter gear (−2 neutral, −1 reverse, 0.. forward gear index), this
// frame's camera orbit delta (degrees) and zoom delta. Never clamped here: the car clamps.
#include "platform/core/Math.h"

namespace TarnGame {

struct Inputs {
    float throttleInput = 0;
    float brakeInput = 0;
    float steerInput = 0;
    float clutchInput = 0;
    float handbrakeInput = 0;
    float boostInput = 0;
    int gearInput = 0;
    float orbitX = 0;
    float orbitY = 0;
    TarnEngine::Vec2 scroll{0, 0};
};

}  // namespace TarnGame
