#pragma once
// The old-style trailer hitched by a TrailerConnection: its wheel models follow their colliders,
// and while hitched (`isActive`) each grounded wheel gets a small creep torque that keeps it
// turning. SetActive also switches the trailer's turn-signal guide and lets the two hitched
// bodies collide. Torque in N·m, centre of mass in the trailer's own space (metres).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class GameObject;
class Rigidbody;
class WheelCollider;
}  // namespace TarnEngine

namespace TarnGame::Game {

class Trailer : public TarnEngine::ComponentT<Trailer> {
public:
    static constexpr float kCreepTorque = 0.5f;  // N·m on each grounded wheel while hitched

    std::vector<TarnEngine::Ref<TarnEngine::WheelCollider>> Wheel_Colliders;
    std::vector<TarnEngine::Ref<TarnEngine::GameObject>> Wheel_Transforms;  // models, same order
    TarnEngine::Ref<TarnEngine::Rigidbody> rigid;                           // own body, found on start
    TarnEngine::Vec3 centerOfMass{0};
    bool isActive = false;  // hitched

    void SetActive(bool value);
    void Start() override;
    void Update() override;
};

}  // namespace TarnGame::Game
