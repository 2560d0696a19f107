#pragma once
// A moving body. Its colliders are the Collider components on its object and children (down to
// another Rigidbody). The object's transform is the body's frame; the centre of mass is an
// offset in it (automatic from the colliders until set). Drag is ours: each step
// v *= max(0, 1 − dt·drag), likewise for angular drag; Bullet's own damping stays 0.
// Bodies never sleep, so forces from scripts and wheels always act.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace TarnEngine {

class PhysicsWorld;
struct BodyRecord;

class Rigidbody : public ComponentT<Rigidbody> {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& o);
    ~Rigidbody() override;

    float mass() const { return _mass; }
    void SetMass(float kg);           // at least 1e-7 kg; NaN or infinity is refused with an error
    float drag = 0.0f;                // 1/s
    float angularDrag = 0.05f;        // 1/s
    float maxAngularVelocity = 7.0f;  // rad/s
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool g);
    bool isKinematic() const { return _kinematic; }
    void SetIsKinematic(bool k);
    int constraints() const { return _constraints; }
    void SetConstraints(int flags);  // RigidbodyConstraints bits

    // Centre of mass in the object's local space; setting it turns the automatic one off.
    Vec3 centerOfMass() const { return _com; }
    void SetCenterOfMass(const Vec3& local);
    void ResetCenterOfMass();
    Vec3 worldCenterOfMass() const;
    Vec3 inertiaTensor() const { return _inertia; }  // principal moments about the COM, kg·m²

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // rad/s, world
    void SetAngularVelocity(const Vec3& w);
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;
    Vec3 GetRelativePointVelocity(const Vec3& localPoint) const;

    // Position and rotation of the body (the object's pose); setting them teleports.
    Vec3 position() const;
    Quat rotation() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void MovePosition(const Vec3& p) { SetPosition(p); }
    void MoveRotation(const Quat& q) { SetRotation(q); }

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

    // Bodies never sleep; these keep the familiar API.
    bool IsSleeping() const { return false; }
    void WakeUp() {}

    void OnEnable() override;
    void OnDisable() override;

    // Wheel solver sub-steps for the wheels on this body: below the threshold (m/s) and above.
    void ConfigureWheelSubsteps(float speedThreshold, int stepsBelow, int stepsAbove);
    int WheelSubstepsFor(float speed) const { return speed < _subThreshold ? _subBelow : _subAbove; }

    // ---- internal, for the physics world ----
    struct Pending {
        Vec3 force{0}, torque{0};    // N, N·m, world
        Vec3 dv{0}, dw{0};           // immediate velocity changes, world
        Vec3 accel{0}, angAccel{0};  // m/s², rad/s², world
        bool any = false;
    };
    Pending& pending() { return _pending; }
    BodyRecord* record() const { return _record; }
    bool comAuto() const { return _comAuto; }

private:
    friend class PhysicsWorld;
    friend class PhysicsSystem;
    void Touch();  // mass properties changed
    Vec3 WorldInertiaInverseTimes(const Vec3& torque) const;

    float _mass = 1.0f;
    bool _useGravity = true;
    bool _kinematic = false;
    int _constraints = 0;
    Vec3 _com{0};
    bool _comAuto = true;
    Vec3 _inertia{1.0f / 6.0f};
    // State while the body is not in a world (or before the first sync).
    Vec3 _velocity{0}, _angularVelocity{0};
    Pending _pending;
    float _subThreshold = 5.0f;
    int _subBelow = 3, _subAbove = 1;
    BodyRecord* _record = nullptr;
};

}  // namespace TarnEngine
