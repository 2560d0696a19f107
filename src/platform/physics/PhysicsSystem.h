#pragma once
// The physics layer in the frame loop. Each fixed step, per scene world: move static and
// kinematic colliders and teleported bodies into Bullet, run the wheel solvers, step the world
// once by the fixed step, write body poses back to the transforms, then deliver trigger,
// collision and joint-break callbacks. One world per loaded scene; objects of the persistent
// scene share the active scene's world. Add it to the runtime with runtime.AddSystem(&physics).
#include <cstdint>
#include <map>
#include <memory>

#include "platform/core/Runtime.h"

namespace TarnEngine {

class PhysicsWorld;
class Collider;
class Rigidbody;
class WheelCollider;
class ConfigurableJoint;

class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    static PhysicsSystem* Instance();  // the live system, or null

    void FixedStep(float dt) override;
    void SceneUnloading(Scene& scene) override;
    void ObjectDestroying(GameObject& go) override;

    // A hash of every body's pose and velocities and every wheel's spin, in creation order.
    std::uint64_t StateHash() const;
    // The world of the active scene (created on demand); null without a runtime.
    PhysicsWorld* ActiveWorld();
    long long stepCount() const { return _steps; }

    // ---- internal, for the components ----
    PhysicsWorld* WorldFor(GameObject* go);
    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    void Register(WheelCollider* w);
    void Unregister(WheelCollider* w);
    void Register(ConfigurableJoint* j);
    void Unregister(ConfigurableJoint* j);

private:
    std::map<const Scene*, std::unique_ptr<PhysicsWorld>> _worlds;
    long long _steps = 0;
};

}  // namespace TarnEngine
