#pragma once
// Our wheel: a suspension ray from the wheel object's position (the anchor, re-read every step)
// along its local down, a spring and damper, friction curves, and an integrated spin.
//  - The wheel centre sits between the anchor (fully compressed) and anchor − up·distance
//    (fully extended); the contact is `radius` below the centre.
//  - Spin: dω/dt = (motor − brake − Fx·r − damping·ω)/I with I = ½·m·r²; a brake that can stop
//    the wheel within the sub-step locks it (ω = 0).
//  - Forward slip = (v_long − ω·r)/max(|v_long|, |ω·r|, 0.1 m/s): negative when the tyre
//    spins faster than the road (accelerating), positive when slower (braking); |s| ≤ 2.
//  - Sideways slip = atan2(v_lat, |v_long|) in radians, positive when the contact slides toward
//    the wheel's right; |s| ≤ π/2.
//  - Motor and brake torque hold until changed. Steer angle is degrees about the local up,
//    positive to the right.
//  - Sub-steps per step are chosen per body by its speed (ConfigureVehicleSubsteps).
//  - A disabled wheel gives no force, is not grounded and reads rpm 0. On a kinematic body the
//    wheel pushes nothing and nothing pushes it back: it spins freely from its torques.
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WheelFrictionCurve.h"

namespace TarnEngine {

struct WheelHit {
    Vec3 point{0};
    Vec3 normal{0};
    Vec3 forwardDir{0};
    Vec3 sidewaysDir{0};
    float force = 0;  // suspension force, N
    float forwardSlip = 0;
    float sidewaysSlip = 0;
    Collider* collider = nullptr;
};

class WheelCollider : public ComponentT<WheelCollider, Collider> {
public:
    float radius = 0.5f;                 // m
    float mass = 20.0f;                  // kg
    float wheelDampingRate = 0.25f;      // N·m per rad/s
    float suspensionDistance = 0.3f;     // m
    float forceAppPointDistance = 0.0f;  // authoring only
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

    float motorTorque = 0;  // N·m, signed, + drives forward
    float brakeTorque = 0;  // N·m, ≥ 0 (negative values act as 0)
    float steerAngle = 0;   // degrees, + right

    float rpm() const;  // signed, + forward; 0 while disabled
    bool isGrounded() const { return _grounded && isActiveAndEnabled(); }
    bool GetGroundHit(WheelHit& hit) const;
    // Wheel centre after suspension travel, and its rotation with steer and spin.
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    // Current compression, 0 (extended) .. suspensionDistance (metres).
    float compression() const { return _compression; }
    Rigidbody* attachedRigidbody() const { return Collider::attachedRigidbody(); }

    // Sets the sub-steps for every wheel on this wheel's body.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);
    int substepsUsed() const { return _substepsUsed; }  // in the last step
    float sprungMass() const { return _sprungMass; }    // kg this wheel carries at rest

    bool HasShape() const override { return false; }
    Vec3 ClosestPoint(const Vec3& worldPoint) const override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Bounds ShapelessBounds() const override;

private:
    friend class WheelSolver;
    static constexpr float kSlipFloor = 0.1f;  // m/s: below this the forward slip is measured against it
    // Rotation about the local up by steerAngle, kept while the angle stays the same.
    const Quat& SteerRotation() const;
    // The hit's slips from the contact speeds of the last step, worked out when first read.
    void SettleSlips() const;
    float Inertia() const {
        float r = radius > 0.01f ? radius : 0.01f;
        float m = mass > 0.01f ? mass : 0.01f;
        return 0.5f * m * r * r;
    }
    float _omega = 0;      // rad/s
    float _spinAngle = 0;  // degrees, for the visual pose
    bool _grounded = false;
    float _compression = 0;
    float _predicted = 0;  // compression tracked over sub-steps
    float _sprungMass = 0;
    int _substepsUsed = 0;
    mutable WheelHit _hit;
    mutable bool _slipsDue = false;
    float _slipForward = 0, _slipSideways = 0, _slipTread = 0;  // m/s, after the last sub-step
    mutable bool _steerKnown = false;
    mutable float _steerFor = 0;  // degrees, the angle _steerRotation turns by
    mutable Quat _steerRotation{1, 0, 0, 0};
};

}  // namespace TarnEngine
