#pragma once
// The analogue driving inputs a car reads every frame: pedals 0..1, steering −1..1 (+ right),
// clutch 0 engaged .. 1 disengaged, and the H-shifter gear (−2 neutral, −1 reverse, 0.. gears).
namespace TarnGame {

struct Inputs {
    float throttleInput = 0;
    float brakeInput = 0;
    float steerInput = 0;
    float clutchInput = 0;
    float handbrakeInput = 0;
    float boostInput = 0;
    int gearInput = 0;
};

}  // namespace TarnGame
