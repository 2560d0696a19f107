#pragma once
// Builds a complete drivable car from its setup: the procedural body, the rigid body with its
// body collider and centre-of-mass marker, four wheel objects with the engine WheelCollider and
// a TarnWheelCollider, and the controller. The car is activated once everything is in place.
#include <string>

#include "platform/core/Math.h"
#include "vehicle/CarSetup.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame {

class Tarn_CarController;

struct CarBuildOptions {
    bool activate = true;   // false leaves the car inactive (a template to copy)
    bool addLights = true;  // head and tail light sources of the body kit (lit by the car's switches)
};

class CarFactory {
public:
    static Tarn_CarController* Build(const CarSetup& spec, const TarnEngine::Vec3& position,
                                     const TarnEngine::Quat& rotation, const CarBuildOptions& options = {});
    static Tarn_CarController* BuildFromFile(const std::string& path, const TarnEngine::Vec3& position,
                                             const TarnEngine::Quat& rotation,
                                             const CarBuildOptions& options = {});
    // The local position of a wheel's suspension anchor for a wheel centre at rest.
    static TarnEngine::Vec3 AnchorFor(const TarnEngine::Vec3& restCentre, const CarSetup& spec);
    // The car kit proportions the setup asks for (its body overrides and wheel size).
    static TarnEngine::CarShape ShapeOf(const CarSetup& spec);
};

}  // namespace TarnGame
