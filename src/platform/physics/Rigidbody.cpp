/*
 * Holds a body's settings and motion state on the component side and passes changes on to the
 * physics world. Setters for mass, gravity, constraints and centre of mass store the value and
 * flag the body's record as dirty. Velocities go straight to the Bullet body when there is one and
 * are kept here otherwise. Forces and torques only add up in _pending until the world takes them.
 * Pose reads and writes go through the object's transform.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace TarnEngine {

// Velocities, pending forces and _record are left at their defaults: a copy starts at rest and
// must register for itself, since two components sharing one record would both unregister it.
Rigidbody::Rigidbody(const Rigidbody& o)
    : ComponentT<Rigidbody>(o),
      drag(o.drag),
      angularDrag(o.angularDrag),
      maxAngularVelocity(o.maxAngularVelocity),
      _mass(o._mass),
      _useGravity(o._useGravity),
      _kinematic(o._kinematic),
      _constraints(o._constraints),
      _com(o._com),
      _comAuto(o._comAuto),
      _inertia(o._inertia),
      _subThreshold(o._subThreshold),
      _subBelow(o._subBelow),
      _subAbove(o._subAbove) {}

Rigidbody::~Rigidbody() {
    if (auto* sys = PhysicsSystem::Instance(); sys && _record) sys->Unregister(this);
}

// Only sets a flag, so several setters in a row cost one update. Without a record nothing is lost,
// because a new BodyRecord starts out dirty.
void Rigidbody::Touch() {
    if (_record) _record->dirty = true;
}

void Rigidbody::SetMass(float kg) {
    if (!std::isfinite(kg)) {  // one NaN body would poison every body it touches
        Log::Error("Rigidbody '" + name() + "': mass " + std::to_string(kg) +
                   " is not a finite number; it stays " + std::to_string(_mass) + " kg");
        return;
    }
    // Zero and negative masses end up at 1e-7, which keeps the division by _mass in AddForce
    // defined. NaN has to be refused earlier, as std::max would return it here.
    _mass = std::max(kg, 1e-7f);
    Touch();
}
void Rigidbody::SetUseGravity(bool g) {
    _useGravity = g;
    Touch();
}
void Rigidbody::SetIsKinematic(bool k) {
    if (k == _kinematic) return;
    _kinematic = k;
    Touch();
}
void Rigidbody::SetConstraints(int flags) {
    _constraints = flags;
    Touch();
}
void Rigidbody::SetCenterOfMass(const Vec3& local) {
    // Equal values alone are not enough to return: while the centre is automatic, the call must
    // still switch it to manual.
    if (!_comAuto && local == _com) return;  // set every step by the game: re-apply only on change
    _com = local;
    _comAuto = false;
    Touch();
}
void Rigidbody::ResetCenterOfMass() {
    _comAuto = true;
    Touch();
}
void Rigidbody::ConfigureWheelSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
    _subThreshold = std::max(0.0f, speedThreshold);
    // Counts stay at 1 or more. With the defaults (5, 3, 1), WheelSubstepsFor gives 3 at 4.9 m/s
    // and 1 at exactly 5 m/s.
    _subBelow = std::clamp(stepsBelow, 1, 100);
    _subAbove = std::clamp(stepsAbove, 1, 100);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    return transform()->TransformPoint(_com);
}

Vec3 Rigidbody::velocity() const {
    return _record && _record->body ? ToGlm(_record->body->getLinearVelocity()) : _velocity;
}
void Rigidbody::SetVelocity(const Vec3& v) {
    _velocity = v;
    if (_record && _record->body && !_kinematic) _record->body->setLinearVelocity(ToBullet(v));
}
Vec3 Rigidbody::angularVelocity() const {
    return _record && _record->body ? ToGlm(_record->body->getAngularVelocity()) : _angularVelocity;
}
void Rigidbody::SetAngularVelocity(const Vec3& w) {
    Vec3 c = w;
    float len = glm::length(c);
    // Shortens the vector but keeps its axis: (0, 14, 0) with a limit of 7 is scaled by 0.5 to (0,
    // 7, 0).
    if (len > maxAngularVelocity && len > 0) c *= maxAngularVelocity / len;
    _angularVelocity = c;
    if (_record && _record->body && !_kinematic) _record->body->setAngularVelocity(ToBullet(c));
}
Vec3 Rigidbody::GetPointVelocity(const Vec3& p) const {
    return velocity() + glm::cross(angularVelocity(), p - worldCenterOfMass());
}
Vec3 Rigidbody::GetRelativePointVelocity(const Vec3& local) const {
    return GetPointVelocity(transform()->TransformPoint(local));
}

Vec3 Rigidbody::position() const {
    return transform()->position();
}
Quat Rigidbody::rotation() const {
    return transform()->rotation();
}
void Rigidbody::SetPosition(const Vec3& p) {
    transform()->SetPosition(p);
}
void Rigidbody::SetRotation(const Quat& q) {
    transform()->SetRotation(q);
}

// Turns the torque into the object's frame, where _inertia is diagonal, divides per axis and turns
// the result back. An axis with a moment of zero gets no rotation instead of a division by zero.
// Unrotated, a torque of 3 about z with a moment of 1.5 gives 2.
Vec3 Rigidbody::WorldInertiaInverseTimes(const Vec3& t) const {
    Quat r = transform()->rotation();
    Vec3 local = glm::inverse(r) * t;
    Vec3 inv(_inertia.x > 0 ? 1 / _inertia.x : 0, _inertia.y > 0 ? 1 / _inertia.y : 0,
             _inertia.z > 0 ? 1 / _inertia.z : 0);
    return r * (local * inv);
}

void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    _pending.any = true;
    switch (mode) {
        case ForceMode::Force:
            _pending.force += f;
            break;
        case ForceMode::Acceleration:
            _pending.accel += f;
            break;
        case ForceMode::Impulse:
            // Uses the mass at the time of the call, so a later SetMass doesn't alter it: 10 N·s
            // on 2 kg adds 5 m/s.
            _pending.dv += f / _mass;
            break;
        case ForceMode::VelocityChange:
            _pending.dv += f;
            break;
    }
}
void Rigidbody::AddRelativeForce(const Vec3& f, ForceMode mode) {
    AddForce(transform()->TransformDirection(f), mode);
}

void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
    _pending.any = true;
    switch (mode) {
        case ForceMode::Force:
            _pending.torque += t;
            break;
        case ForceMode::Acceleration:
            _pending.angAccel += t;
            break;
        case ForceMode::Impulse:
            _pending.dw += WorldInertiaInverseTimes(t);
            break;
        case ForceMode::VelocityChange:
            _pending.dw += t;
            break;
    }
}
void Rigidbody::AddRelativeTorque(const Vec3& t, ForceMode mode) {
    AddTorque(transform()->TransformDirection(t), mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
    Vec3 arm = p - worldCenterOfMass();
    // Also sets _pending.any, which the cases below that write to _pending directly rely on.
    AddForce(f, mode);
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Impulse:
            AddTorque(glm::cross(arm, f), mode);
            break;
        // Mass-independent modes act as if the mass were one: Δω = I⁻¹·(r × m·a)/m·m.
        case ForceMode::Acceleration:
            // With mass 2, arm (1, 0, 0) and f (0, 0, 3), the torque is (0, -6, 0); a y moment of
            // 3 makes that -2 rad/s².
            _pending.angAccel += WorldInertiaInverseTimes(glm::cross(arm, f * _mass));
            break;
        case ForceMode::VelocityChange:
            _pending.dw += WorldInertiaInverseTimes(glm::cross(arm, f * _mass));
            break;
    }
}

void Rigidbody::OnEnable() {
    if (auto* sys = PhysicsSystem::Instance()) sys->Register(this);
}
void Rigidbody::OnDisable() {
    if (auto* sys = PhysicsSystem::Instance()) sys->Unregister(this);
}

}  // namespace TarnEngine
