#pragma once
// The small parts a car kit body gets on top of its shell: a dashboard with an instrument
// cluster (four dial faces, each with a needle on a pivot that turns about its local z, resting
// on the dial's zero mark), a cabin lamp, a rear-view mirror with a glass that shows a picture,
// and at each wheel a brake calliper and two suspension parts (a lower arm hinged at the body
// and an upright that rides with the wheel). Car space: front +z, metres.
#include <array>

#include "platform/render/CarKit.h"

namespace TarnEngine {

class Camera;

enum class CarDial { Rpm = 0, Speed = 1, Fuel = 2, Heat = 3 };

struct CarExtras {
    GameObject* dashboard = nullptr;
    std::array<GameObject*, 4> needles{};  // by CarDial: the pivots that turn
    std::array<float, 4> dialSweep{};      // degrees from the zero mark to the end of the scale
    Light* cabinLight = nullptr;           // off (intensity 0) as built
    GameObject* mirror = nullptr;          // faces the driver; its camera looks back
    MeshRenderer* mirrorGlass = nullptr;   // shows "_MainTex"
    Vec3 eyePoint{0};                      // where a driver's eyes are, car space
    // Per wheel FL, FR, RL, RR, children of the car root at the wheels' rest centres.
    std::array<GameObject*, 4> calipers{};
    std::array<GameObject*, 4> arms{};      // hinged at the inboard end, turning about z
    std::array<float, 4> armLength{};       // m, hinge to the wheel's inner face
    std::array<GameObject*, 4> uprights{};  // slide along y with the wheel
};

namespace CarKit {

// Adds the extras to a built car; wheelCentres are the wheels' rest centres (car space).
CarExtras AddExtras(const CarParts& parts, const CarShape& shape, const std::array<Vec3, 4>& wheelCentres);

}  // namespace CarKit
}  // namespace TarnEngine
