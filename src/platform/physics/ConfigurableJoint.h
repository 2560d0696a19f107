#pragma once
// A six-axis joint between this object's Rigidbody and a connected body (or the world).
// The joint frame: x = axis, y = secondaryAxis (made orthogonal), z = x × y, at the anchor,
// all in this object's local space. Each axis is Locked, Limited or Free; linear limits are
// symmetric (±limit metres); angular x has low/high limits, y and z symmetric (degrees).
// A connected mass scale of 0 makes the connected body immovable for this joint (the joint
// then moves only this body); other values leave the masses as they are.
// When the joint force exceeds breakForce (N) or its torque about the anchor breakTorque
// (N·m), OnJointBreak(force) reaches this object's components and the joint is destroyed.
// The frame is taken when the joint (re)connects; changing a property reconnects it.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btTypedConstraint;
class btRigidBody;
struct btJointFeedback;

namespace TarnEngine {

class Rigidbody;
class PhysicsWorld;

enum class ConfigurableJointMotion { Locked, Limited, Free };

struct SoftJointLimit {
    float limit = 0;  // metres or degrees
};

class ConfigurableJoint : public ComponentT<ConfigurableJoint> {
public:
    ConfigurableJoint();
    ConfigurableJoint(const ConfigurableJoint& o);
    ~ConfigurableJoint() override;

    Rigidbody* connectedBody() const { return _connected.Get(); }
    void SetConnectedBody(Rigidbody* rb) {
        _connected = rb;
        Reconnect();
    }

    Vec3 anchor() const { return _anchor; }
    Vec3 axis() const { return _axis; }
    Vec3 secondaryAxis() const { return _secondaryAxis; }
    void SetAnchor(const Vec3& a) {
        _anchor = a;
        Reconnect();
    }
    void SetAxis(const Vec3& a) {
        _axis = a;
        Reconnect();
    }
    void SetSecondaryAxis(const Vec3& a) {
        _secondaryAxis = a;
        Reconnect();
    }
    // When set, axis and secondaryAxis are world directions instead of local ones.
    bool configuredInWorldSpace() const { return _worldSpace; }
    void SetConfiguredInWorldSpace(bool w) {
        _worldSpace = w;
        Reconnect();
    }

    ConfigurableJointMotion xMotion() const { return _motion[0]; }
    ConfigurableJointMotion yMotion() const { return _motion[1]; }
    ConfigurableJointMotion zMotion() const { return _motion[2]; }
    ConfigurableJointMotion angularXMotion() const { return _motion[3]; }
    ConfigurableJointMotion angularYMotion() const { return _motion[4]; }
    ConfigurableJointMotion angularZMotion() const { return _motion[5]; }
    void SetXMotion(ConfigurableJointMotion m) { SetMotion(0, m); }
    void SetYMotion(ConfigurableJointMotion m) { SetMotion(1, m); }
    void SetZMotion(ConfigurableJointMotion m) { SetMotion(2, m); }
    void SetAngularXMotion(ConfigurableJointMotion m) { SetMotion(3, m); }
    void SetAngularYMotion(ConfigurableJointMotion m) { SetMotion(4, m); }
    void SetAngularZMotion(ConfigurableJointMotion m) { SetMotion(5, m); }
    ConfigurableJointMotion motion(int axis6) const { return _motion[axis6 < 0 || axis6 > 5 ? 0 : axis6]; }
    void SetMotion(int axis6, ConfigurableJointMotion m);

    SoftJointLimit linearLimit() const { return _linearLimit; }
    SoftJointLimit lowAngularXLimit() const { return _lowX; }
    SoftJointLimit highAngularXLimit() const { return _highX; }
    SoftJointLimit angularYLimit() const { return _limitY; }
    SoftJointLimit angularZLimit() const { return _limitZ; }
    void SetLinearLimit(SoftJointLimit l) {
        _linearLimit = l;
        ApplyLimits();
    }
    void SetLowAngularXLimit(SoftJointLimit l) {
        _lowX = l;
        ApplyLimits();
    }
    void SetHighAngularXLimit(SoftJointLimit l) {
        _highX = l;
        ApplyLimits();
    }
    void SetAngularYLimit(SoftJointLimit l) {
        _limitY = l;
        ApplyLimits();
    }
    void SetAngularZLimit(SoftJointLimit l) {
        _limitZ = l;
        ApplyLimits();
    }

    float connectedMassScale() const { return _connectedMassScale; }
    void SetConnectedMassScale(float s) {
        _connectedMassScale = s < 0 ? 0 : s;
        Reconnect();
    }
    // Whether the two joined bodies still collide with each other (off by default).
    bool enableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool on) {
        if (on == _enableCollision) return;
        _enableCollision = on;
        Reconnect();
    }
    float breakForce = 1e30f;   // N
    float breakTorque = 1e30f;  // N·m

    // Force and torque (about the anchor) the joint applied to this body in the last step.
    Vec3 currentForce() const { return _lastForce; }
    Vec3 currentTorque() const { return _lastTorque; }

    void OnEnable() override;
    void OnDisable() override;

    // ---- internal, for the physics world ----
    bool built() const { return _constraint != nullptr; }

private:
    friend class PhysicsWorld;
    void Reconnect();    // drop the constraint; the world rebuilds it before the next step
    void ApplyLimits();  // limits of the live constraint

    Ref<Rigidbody> _connected;
    Vec3 _anchor{0};
    Vec3 _axis{1, 0, 0};
    Vec3 _secondaryAxis{0, 1, 0};
    bool _worldSpace = false;
    ConfigurableJointMotion _motion[6] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
    SoftJointLimit _linearLimit, _lowX, _highX, _limitY, _limitZ;
    float _connectedMassScale = 1.0f;
    bool _enableCollision = false;
    Vec3 _lastForce{0}, _lastTorque{0};
    // Live state.
    PhysicsWorld* _world = nullptr;
    std::unique_ptr<btTypedConstraint> _constraint;
    std::unique_ptr<btJointFeedback> _feedback;
    std::unique_ptr<btRigidBody> _proxy;  // stands in for the connected body at mass scale 0
    Rigidbody* _builtFor = nullptr;       // this object's body when built
    Rigidbody* _builtConnected = nullptr;
    bool _selfIsB = false;  // without a connected body Bullet puts this body second
};

}  // namespace TarnEngine
