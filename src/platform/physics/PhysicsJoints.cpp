// PhysicsWorld: joints built as 6-DOF spring constraints once both bodies exist, dropped, and
// broken when the force or torque of the last step passes their limits.
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldDetail.h"
#include "platform/physics/Rigidbody.h"

namespace TarnEngine {

using namespace PhysicsDetail;

// Undoes what BuildJoints did for one joint but leaves it in _joints, so it can be built again.
// Bullet's constraint refers to both bodies, which is why Remove(Rigidbody) calls this before it
// frees the body.
void PhysicsWorld::DropConstraint(ConfigurableJoint* j) {
    _jointsPending = true;  // rebuilt before the next step, also when it changed while waiting
    if (!j->_constraint) return;
    if (j->_proxy) {
        // Only the proxy case switched collision off by hand, so only it switches collision on
        // again. The bodies are those of the build, since the joint's connected body may have
        // changed.
        BodyRecord* a = RecordOf(j->_builtFor);
        BodyRecord* b = RecordOf(j->_builtConnected);
        if (a && b && a->body && b->body) {
            a->body->setIgnoreCollisionCheck(b->body.get(), false);
            b->body->setIgnoreCollisionCheck(a->body.get(), false);
        }
    }
    // The world holds a plain pointer to the constraint, and the constraint to its feedback and
    // proxy, so they are released in that order.
    _world->removeConstraint(j->_constraint.get());
    j->_constraint.reset();
    j->_feedback.reset();
    j->_proxy.reset();
    j->_builtFor = j->_builtConnected = nullptr;
}

void PhysicsWorld::BuildJoints() {
    // A locked car panel's joint waits on a body-less object for as long as the panel holds:
    // looking its bodies up on every sync cost a component search per joint per query.
    if (!_jointsPending) return;
    // A joint skipped below does not raise the flag again; it is retried only after something else
    // does, such as a joint being added or dropped.
    _jointsPending = false;
    for (ConfigurableJoint* j : _joints) {
        if (j->_constraint) continue;
        Rigidbody* rbA = j->gameObject()->GetComponent<Rigidbody>();
        BodyRecord* ra = RecordOf(rbA);
        if (!ra || !ra->body) continue;
        Rigidbody* rbB = j->connectedBody();
        BodyRecord* rbRec = RecordOf(rbB);
        if (rbB && (!rbRec || !rbRec->body)) continue;  // waits for the connected body
        const Transform* t = j->transform();
        Vec3 anchorW = t->TransformPoint(j->_anchor);
        Vec3 x = j->_worldSpace ? j->_axis : t->TransformDirection(j->_axis);
        Vec3 y = j->_worldSpace ? j->_secondaryAxis : t->TransformDirection(j->_secondaryAxis);
        x = glm::length(x) > 1e-6f ? glm::normalize(x) : Vec3(1, 0, 0);
        // Takes out the part of y that lies along x. With x (1,0,0) and y (1,1,0) the dot is 1,
        // which leaves (0,1,0).
        y = y - x * glm::dot(x, y);
        // The secondary axis was zero or parallel to x, so a world axis well away from x stands
        // in. For x (0,1,0) that is (1,0,0).
        if (glm::length(y) < 1e-6f)
            y = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) - x * x.y : Vec3(1, 0, 0) - x * x.x;
        y = glm::normalize(y);
        Vec3 z = glm::cross(x, y);
        // btMatrix3x3 takes its values row by row, so the three axes end up as columns.
        btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
        btTransform frameW(basis, ToBullet(anchorW));
        btRigidBody& a = *ra->body;
        // Both bodies get the same world frame in their own space, so the joint's rest pose is the
        // pose at build time.
        btTransform frameA = a.getWorldTransform().inverse() * frameW;
        btTypedConstraint* c = nullptr;
        if (rbB) {
            btRigidBody* b = rbRec->body.get();
            // With no mass scale the connected body must not feel the joint. A massless kinematic
            // proxy takes its place in the constraint, and Step moves it along with the real body.
            if (j->_connectedMassScale <= 0) {
                btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, EmptyShape());
                j->_proxy = std::make_unique<btRigidBody>(ci);
                j->_proxy->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
                j->_proxy->setWorldTransform(b->getWorldTransform());
                // The real body still must not collide with the part it holds.
                a.setIgnoreCollisionCheck(b, true);
                b->setIgnoreCollisionCheck(&a, true);
                b = j->_proxy.get();
            }
            btTransform frameB = b->getWorldTransform().inverse() * frameW;
            c = new btGeneric6DofSpring2Constraint(a, *b, frameA, frameB);
            j->_selfIsB = false;
        } else {
            // Bullet's one-body form holds this body as B against a fixed body A, so its feedback
            // is read from the B side.
            c = new btGeneric6DofSpring2Constraint(a, frameA);
            j->_selfIsB = true;
        }
        j->_constraint.reset(c);
        j->_feedback = std::make_unique<btJointFeedback>();
        c->setJointFeedback(j->_feedback.get());
        c->enableFeedback(true);
        j->_builtFor = rbA;
        j->_builtConnected = rbB;
        j->ApplyLimits();
        // The second argument turns collision between the linked bodies off, hence the negation.
        _world->addConstraint(c, !j->_enableCollision);
    }
}

void PhysicsWorld::CheckJointBreaks() {
    // Broken joints are gathered first, because Remove erases from _joints while this loop walks
    // it.
    std::vector<std::pair<Ref<ConfigurableJoint>, float>> broken;
    for (ConfigurableJoint* j : _joints) {
        if (!j->_constraint || !j->_feedback) continue;
        const btJointFeedback& fb = *j->_feedback;
        Vec3 f = ToGlm(j->_selfIsB ? fb.m_appliedForceBodyB : fb.m_appliedForceBodyA);
        Vec3 tq = ToGlm(j->_selfIsB ? fb.m_appliedTorqueBodyB : fb.m_appliedTorqueBodyA);
        BodyRecord* ra = RecordOf(j->_builtFor);
        if (!ra) continue;
        Vec3 com = ToGlm(ra->body->getCenterOfMassPosition());
        Vec3 anchor = j->transform()->TransformPoint(j->_anchor);
        // Moves the torque from the centre of mass to the anchor. With the anchor 1 m along x, a
        // force of 10 N along y and a torque of 12 about z, the cross product is 10 and 2 remains.
        Vec3 aboutAnchor = tq - glm::cross(anchor - com, f);
        j->_lastForce = f;
        j->_lastTorque = aboutAnchor;
        if (glm::length(f) > j->breakForce || glm::length(aboutAnchor) > j->breakTorque)
            broken.emplace_back(j, glm::length(f));
    }
    for (auto& [ref, force] : broken) {
        ConfigurableJoint* j = ref.Get();
        // An earlier OnJointBreak handler may have destroyed or dropped this joint.
        if (!j || !j->_constraint) continue;
        DropConstraint(j);
        Remove(j);
        float f = force;
        SendToObject(j->gameObject(), [f](Component* c) { c->OnJointBreak(f); });
        if (Runtime::Exists()) Runtime::Get().Destroy(j);
    }
}

}  // namespace TarnEngine
