#pragma once
// Builds a towable trailer from its setup: the body with its collider (tagged "Trailer"), the
// hitch joint with the authored play, the coupler's attach point, two wheels on one axle
// (engine wheel colliders and their models), the support legs, and the rear lamps (brake,
// reverse, indicators) that follow the truck once hooked. The trailer stands on its legs.
#include "platform/core/Math.h"
#include "vehicle/TrailerSetup.h"

namespace TarnEngine {
class Transform;
}

namespace TarnGame {

class Tarn_CarController;
class TruckTrailer;

class TrailerFactory {
public:
    static constexpr const char* kTag = "Trailer";
    // `position` (world) is the ground point under the body's middle; made under `parent`.
    static TruckTrailer* Build(const TrailerSetup& setup, const TarnEngine::Vec3& position,
                               const TarnEngine::Quat& rotation, TarnEngine::Transform* parent = nullptr);
    // A tow ball on a car (its attach point), at `local` in car space.
    static void AddHitch(Tarn_CarController* car, const TarnEngine::Vec3& local);
};

}  // namespace TarnGame
