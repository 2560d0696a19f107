#pragma once
// Builds a towable trailer from its setup: the body with its collider (tagged "Trailer"), the
// hitch joint with the authored play, the coupler's attach point, two wheels on one axle
// (engine wheel colliders and their models), the support legs, and the rear lamps (brake,
// reverse, indicators) that follow the truck once hooked. The trailer stands on its legs.
#include <array>

#include "platform/core/Math.h"
#include "vehicle/TrailerSetup.h"

namespace TarnEngine {
class ConfigurableJoint;
class GameObject;
class Light;
class Transform;
class WheelCollider;
}  // namespace TarnEngine

namespace TarnGame {

class Tarn_CarController;
class TruckTrailer;

// What a bare trailer model is made of, for the hitch that goes on it.
struct TrailerModel {
    TarnEngine::GameObject* root = nullptr;  // inactive until the hitch is added
    TarnEngine::ConfigurableJoint* joint = nullptr;
    TarnEngine::GameObject* coupler = nullptr;  // at the coupler, trailer space
    TarnEngine::GameObject* legs = nullptr;
    TarnEngine::Transform* com = nullptr;
    std::array<TarnEngine::WheelCollider*, 2> wheels{};  // left, right
    std::array<TarnEngine::GameObject*, 2> wheelModels{};
    std::array<TarnEngine::Light*, 2> brakeLights{}, indicators{};  // left, right
    TarnEngine::Light* reverseLight = nullptr;
};

class TrailerFactory {
public:
    static constexpr const char* kTag = "Trailer";
    // The body, wheels, legs, lamps and hitch joint, with no hitch logic; `truckLamps` gives the
    // lamps the truck's lamp component (brake, reverse, indicator rules). Call root->SetActive(true)
    // once the hitch is on.
    static TrailerModel BuildModel(const TrailerSetup& setup, const TarnEngine::Vec3& position,
                                   const TarnEngine::Quat& rotation, TarnEngine::Transform* parent,
                                   bool truckLamps);
    // `position` (world) is the ground point under the body's middle; made under `parent`.
    static TruckTrailer* Build(const TrailerSetup& setup, const TarnEngine::Vec3& position,
                               const TarnEngine::Quat& rotation, TarnEngine::Transform* parent = nullptr);
    // A tow ball on a car (its attach point), at `local` in car space.
    static void AddHitch(Tarn_CarController* car, const TarnEngine::Vec3& local);
};

}  // namespace TarnGame
