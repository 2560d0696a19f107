/*
 * Answers queries about a wheel from the state that WheelSolver leaves in it after a step, and
 * registers the wheel with the physics system. Slips and the steer rotation are worked out on
 * first read and cached in mutable fields, so even const calls write to the object.
 */
#include "platform/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace TarnEngine {

float WheelCollider::rpm() const {
    return isActiveAndEnabled() ? _omega * 60.0f / (2.0f * Mathf::PI) : 0.0f;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!isGrounded()) {
        hit = WheelHit{};
        return false;
    }
    SettleSlips();
    hit = _hit;
    return true;
}

void WheelCollider::SettleSlips() const {
    if (!_slipsDue) return;
    _slipsDue = false;
    const float vl = _slipForward, vs = _slipSideways, tread = _slipTread;
    // At 10 m/s with the tread at 12 m/s this is (10 - 12)/12, about -0.17.
    _hit.forwardSlip = (vl - tread) / std::max({std::abs(vl), std::abs(tread), kSlipFloor});
    _hit.sidewaysSlip = (std::abs(vs) < 1e-6f && std::abs(vl) < 1e-6f) ? 0.0f : std::atan2(vs, std::abs(vl));
}

const Quat& WheelCollider::SteerRotation() const {
    // Comparing bits rather than values lets an unchanged NaN angle still match the cache.
    if (!_steerKnown || std::memcmp(&_steerFor, &steerAngle, sizeof steerAngle) != 0) {
        _steerRotation = Quaternion::AngleAxis(steerAngle, Vec3(0, 1, 0));
        _steerFor = steerAngle;
        _steerKnown = true;
    }
    return _steerRotation;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    const Transform* t = transform();
    Quat q = t->rotation();
    // With 0.3 m of suspension compressed by 0.1 m, the centre hangs 0.2 m below the anchor; an
    // airborne wheel hangs fully extended.
    float travel = std::max(0.0f, suspensionDistance) - (isGrounded() ? _compression : 0.0f);
    position = t->position() - (q * Vec3(0, 1, 0)) * travel;
    rotation = q * SteerRotation() * Quaternion::AngleAxis(_spinAngle, Vec3(1, 0, 0));
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int below, int above) {
    if (Rigidbody* rb = attachedRigidbody()) rb->ConfigureWheelSubsteps(speedThreshold, below, above);
}

Vec3 WheelCollider::ClosestPoint(const Vec3& p) const {
    Vec3 c;
    Quat q;
    GetWorldPose(c, q);
    Vec3 d = p - c;
    float len = glm::length(d);
    // A point at the centre takes the first branch, which avoids dividing by a zero length.
    return len <= radius ? p : c + d * (radius / len);
}

Bounds WheelCollider::ShapelessBounds() const {
    Vec3 c;
    Quat q;
    GetWorldPose(c, q);
    return Bounds(c, Vec3(radius * 2));
}

std::unique_ptr<btCollisionShape> WheelCollider::CreateShape(const Vec3&) const {
    return nullptr;
}

void WheelCollider::OnEnable() {
    if (auto* sys = PhysicsSystem::Instance()) sys->Register(this);
}

void WheelCollider::OnDisable() {
    if (auto* sys = PhysicsSystem::Instance()) sys->Unregister(this);
    // Clears the motion and contact so a re-enabled wheel starts from rest; the spin angle is
    // kept.
    _omega = 0;
    _grounded = false;
    _compression = 0;
    _hit = WheelHit{};
    _slipsDue = false;
}

}  // namespace TarnEngine
