/*
 * Keeps a joint's settings and passes its limits to Bullet. Motion and limit changes reach the
 * live constraint through ApplyLimits, while changes to the frame or the connected body go through
 * Reconnect, which has the world drop the constraint. Enabling registers the joint with the
 * physics system; disabling and destruction remove it from its world directly.
 */
#include "platform/physics/ConfigurableJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace TarnEngine {

// The live constraint, its world and the last measured forces are not copied, so the copy starts
// unbuilt.
ConfigurableJoint::ConfigurableJoint(const ConfigurableJoint& o)
    : ComponentT<ConfigurableJoint>(o),
      breakForce(o.breakForce),
      breakTorque(o.breakTorque),
      _connected(o._connected),
      _anchor(o._anchor),
      _axis(o._axis),
      _secondaryAxis(o._secondaryAxis),
      _worldSpace(o._worldSpace),
      _linearLimit(o._linearLimit),
      _lowX(o._lowX),
      _highX(o._highX),
      _limitY(o._limitY),
      _limitZ(o._limitZ),
      _connectedMassScale(o._connectedMassScale),
      _enableCollision(o._enableCollision) {
    for (int i = 0; i < 6; ++i) _motion[i] = o._motion[i];
}

ConfigurableJoint::ConfigurableJoint() = default;

ConfigurableJoint::~ConfigurableJoint() {
    if (_world) _world->Remove(this);
}

void ConfigurableJoint::SetMotion(int axis6, ConfigurableJointMotion m) {
    if (axis6 < 0 || axis6 > 5) return;
    _motion[axis6] = m;
    ApplyLimits();
}

void ConfigurableJoint::Reconnect() {
    if (_world) _world->DropConstraint(this);
}

void ConfigurableJoint::ApplyLimits() {
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(_constraint.get());
    // Without a constraint the new values simply stay in the fields.
    if (!c) return;
    const float lin[3] = {_linearLimit.limit, _linearLimit.limit, _linearLimit.limit};
    const float lo[3] = {_lowX.limit, -_limitY.limit, -_limitZ.limit};
    const float hi[3] = {_highX.limit, _limitY.limit, _limitZ.limit};
    for (int i = 0; i < 6; ++i) {
        float a = 0, b = 0;
        switch (_motion[i]) {
            case ConfigurableJointMotion::Locked:
                a = b = 0;
                break;
            case ConfigurableJointMotion::Free:
                a = 1, b = -1;
                break;  // lower above upper: free
            case ConfigurableJointMotion::Limited:
                if (i < 3) {
                    // Axes 0 to 2 are linear and share one limit: 0.5 gives -0.5 to 0.5 metres.
                    a = -std::abs(lin[i]), b = std::abs(lin[i]);
                } else {
                    // Axes 3 to 5 are angular, and Bullet takes radians: -30 and 45 degrees become
                    // about -0.52 and 0.79.
                    a = lo[i - 3] * Mathf::Deg2Rad, b = hi[i - 3] * Mathf::Deg2Rad;
                    // Reversed limits, such as low 20 and high -20, would otherwise read as a free
                    // axis.
                    if (a > b) std::swap(a, b);
                }
                break;
        }
        c->setLimit(i, a, b);
    }
}

void ConfigurableJoint::OnEnable() {
    if (auto* sys = PhysicsSystem::Instance()) sys->Register(this);
}
void ConfigurableJoint::OnDisable() {
    if (_world) _world->Remove(this);
}

}  // namespace TarnEngine
