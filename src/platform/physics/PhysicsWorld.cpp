/*
 * Owns the Bullet world and keeps it in line with the components registered here, which it holds
 * by plain pointer. Add and Remove maintain the lists and back pointers and raise dirty flags, so
 * the costly building waits for the next sync. Step then runs in a strict order: sync, pending
 * forces, wheels, solver, poses back to the transforms, and last the callbacks, which therefore
 * see finished poses. Bodies live in BodyRecords, through which joints, wheels and queries find
 * them.
 */
#include "platform/physics/PhysicsWorld.h"

// The world's life, registration, the fixed step and the state hash. Body building, joints,
// contacts and queries live in PhysicsBodies.cpp, PhysicsJoints.cpp, PhysicsContacts.cpp and
// PhysicsQueries.cpp.
#include <algorithm>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldDetail.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelSolver.h"

namespace TarnEngine {

using namespace PhysicsDetail;

// ---------------------------------------------------------------- life

PhysicsWorld::PhysicsWorld() {
    // Each Bullet part keeps plain pointers to those made before it, so the order of creation
    // matters.
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _dispatcher->setNearCallback(NearCallback);
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _config.get());
    _world->setGravity(ToBullet(Physics::gravity()));
    _filter = MakePairFilter();
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    // This hook is a Bullet global, shared by all worlds.
    gContactAddedCallback = CombineMaterials;
}

PhysicsWorld::~PhysicsWorld() {
    // While this is set, Remove(Collider) sends no exit callbacks.
    _tearingDown = true;
    // Constraints go first because they refer to the bodies removed below.
    for (ConfigurableJoint* j : _joints) {
        DropConstraint(j);
        j->_world = nullptr;
    }
    for (Collider* c : _colliders) {
        DetachCollider(c);
        c->_world = nullptr;
    }
    for (auto& r : _bodies) {
        if (r->inWorld) _world->removeRigidBody(r->body.get());
        r->rb->_velocity = ToGlm(r->body ? r->body->getLinearVelocity() : btVector3(0, 0, 0));
        r->rb->_record = nullptr;
    }
    _bodies.clear();
}

void PhysicsWorld::Registered(std::vector<Object*>& out) const {
    for (Collider* c : _colliders) out.push_back(c);
    for (auto& r : _bodies) out.push_back(r->rb);
    for (WheelCollider* w : _wheels) out.push_back(w);
    for (ConfigurableJoint* j : _joints) out.push_back(j);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Collider* c) {
    // A collider belongs to one world at a time, so one held elsewhere is removed there first,
    // which also ends its pairs.
    if (!c->HasShape() || c->_world == this) return;
    if (c->_world) c->_world->Remove(c);
    c->_world = this;
    // A key meant to match no transform version, so the pose counts as out of date.
    c->_poseKey = ~0u;
    _colliders.push_back(c);
    _structureDirty = true;
}

void PhysicsWorld::Remove(Collider* c) {
    auto it = std::find(_colliders.begin(), _colliders.end(), c);
    if (it == _colliders.end()) return;
    _colliders.erase(it);
    DetachCollider(c);
    c->_world = nullptr;
    _structureDirty = true;
    // Pairs it was in end now.
    std::vector<PairKey> gone;
    // Keys are gathered first, as extracting inside this loop would invalidate its iterator. Each
    // pair has left _pairs by the time its exit is sent.
    for (auto& [key, s] : _pairs)
        if (std::get<0>(key) == c->serial() || std::get<1>(key) == c->serial()) gone.push_back(key);
    for (const PairKey& key : gone) {
        auto node = _pairs.extract(key);
        if (!_tearingDown) SendExit(key, node.mapped());
    }
}

void PhysicsWorld::Add(Rigidbody* rb) {
    // Unlike a collider, a body that already has a record in some world is not moved; it must be
    // removed there first.
    if (rb->_record) return;
    auto r = std::make_unique<BodyRecord>();
    r->world = this;
    r->rb = rb;
    // Counts the ancestors: 0 for a root object, 2 for a grandchild.
    for (const Transform* t = rb->transform()->parent(); t; t = t->parent()) ++r->depth;
    // The record sits behind a unique_ptr, so this pointer stays valid when _bodies grows.
    rb->_record = r.get();
    _bodies.push_back(std::move(r));
    _structureDirty = true;
}

void PhysicsWorld::Remove(Rigidbody* rb) {
    auto it = std::find_if(_bodies.begin(), _bodies.end(), [&](auto& r) { return r->rb == rb; });
    if (it == _bodies.end()) return;
    BodyRecord& r = **it;
    // Constraints to this body must go before the body does. The joints stay registered and wait
    // for a new build.
    for (ConfigurableJoint* j : _joints)
        if (j->_builtFor == rb || j->_builtConnected == rb) DropConstraint(j);
    for (Collider* c : r.colliders) {
        c->_body = nullptr;
        c->_poseKey = ~0u;
    }
    if (r.inWorld) _world->removeRigidBody(r.body.get());
    // The last velocities move into the component, as the Bullet body that held them is about to
    // be freed. Without a body they become zero.
    rb->_velocity = ToGlm(r.body ? r.body->getLinearVelocity() : btVector3(0, 0, 0));
    rb->_angularVelocity = ToGlm(r.body ? r.body->getAngularVelocity() : btVector3(0, 0, 0));
    rb->_record = nullptr;
    _bodies.erase(it);
    _structureDirty = true;
}

void PhysicsWorld::Add(WheelCollider* w) {
    if (std::find(_wheels.begin(), _wheels.end(), w) == _wheels.end()) _wheels.push_back(w);
    _structureDirty = true;
}
void PhysicsWorld::Remove(WheelCollider* w) {
    std::erase(_wheels, w);
    // The body records keep their own wheel lists, which would otherwise point at a removed wheel.
    for (auto& r : _bodies) std::erase(r->wheels, w);
}

void PhysicsWorld::Add(ConfigurableJoint* j) {
    if (j->_world == this) return;
    j->_world = this;
    _joints.push_back(j);
    _jointsPending = true;
}
void PhysicsWorld::Remove(ConfigurableJoint* j) {
    auto it = std::find(_joints.begin(), _joints.end(), j);
    if (it == _joints.end()) return;
    DropConstraint(j);
    j->_world = nullptr;
    _joints.erase(it);
}

// Null for a null body, one not registered, and one registered in another world, so callers need a
// single check.
BodyRecord* PhysicsWorld::RecordOf(Rigidbody* rb) const {
    return rb && rb->_record && rb->_record->world == this ? rb->_record : nullptr;
}

// A collider's own object points straight at it. A body's object points at its record, and the
// child index picks from the record's colliders, which must therefore stay in the order of the
// shape's children. With three colliders, index 1 gives the second, while -1 or 7 falls back to
// the first.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* obj, int childIndex) const {
    if (!obj) return nullptr;
    if (obj->getUserIndex() == kColliderObject) return static_cast<Collider*>(obj->getUserPointer());
    if (obj->getUserIndex() == kBodyObject) {
        auto* r = static_cast<BodyRecord*>(obj->getUserPointer());
        if (r->colliders.empty()) return nullptr;
        if (childIndex < 0 || static_cast<size_t>(childIndex) >= r->colliders.size()) childIndex = 0;
        return r->colliders[static_cast<size_t>(childIndex)];
    }
    return nullptr;
}

// ---------------------------------------------------------------- step

void PhysicsWorld::ApplyPending(float dt) {
    // Hands over what the components asked for since the last step. Without a body, or on a
    // kinematic one, requests are discarded rather than saved up.
    for (auto& rp : _bodies) {
        BodyRecord& r = *rp;
        Rigidbody* rb = r.rb;
        Rigidbody::Pending& p = rb->_pending;
        if (!r.body || rb->_kinematic) {
            p = Rigidbody::Pending{};
            continue;
        }
        btRigidBody& b = *r.body;
        if (p.any) {
            // Velocity changes act at once and accelerations are scaled by the step: 10 m/s² over
            // 0.02 s adds 0.2 m/s. The linear factor masks or scales the change per axis. Forces
            // are left for Bullet to integrate during the step.
            b.setLinearVelocity(b.getLinearVelocity() + ToBullet(p.dv + p.accel * dt) * b.getLinearFactor());
            b.setAngularVelocity(b.getAngularVelocity() +
                                 ToBullet(p.dw + p.angAccel * dt) * b.getAngularFactor());
            b.applyCentralForce(ToBullet(p.force));
            b.applyTorque(ToBullet(p.torque));
            p = Rigidbody::Pending{};
        }
        // Drag 5 at a step of 0.02 s keeps 0.9 of the speed. Drag 60 would give -0.2 and reverse
        // the motion, so the factor stops at 0.
        b.setLinearVelocity(b.getLinearVelocity() * std::max(0.0f, 1.0f - dt * rb->drag));
        btVector3 w = b.getAngularVelocity() * std::max(0.0f, 1.0f - dt * rb->angularDrag);
        float len = w.length();
        // Scaling the whole vector keeps the spin axis: a speed of 14 with a limit of 7 is halved.
        if (len > rb->maxAngularVelocity && len > 0) w *= rb->maxAngularVelocity / len;  // before and after
        b.setAngularVelocity(w);
    }
}

void PhysicsWorld::WriteBack() {
    for (BodyRecord* r : _writeOrder) {
        if (!r->body || r->rb->_kinematic) continue;
        btRigidBody& b = *r->body;
        // Angular speed limit, after the step.
        btVector3 w = b.getAngularVelocity();
        float len = w.length();
        if (len > r->rb->maxAngularVelocity && len > 0)
            b.setAngularVelocity(w * (r->rb->maxAngularVelocity / len));
        const btTransform& t = b.getWorldTransform();
        Quat q = glm::normalize(ToGlm(t.getRotation()));
        // Bullet's origin is the centre of mass, so its rotated offset is taken off. With com
        // (0,1,0), no rotation and the origin at height 5, the object sits at height 4.
        r->rb->transform()->SetPositionAndRotation(ToGlm(t.getOrigin()) - q * r->com, q);
    }
    // Versions are read only after all poses are written, so they include changes that a later
    // write made to an earlier body's transform.
    for (BodyRecord* r : _writeOrder) r->poseVersion = r->rb->transform()->version();
}

void PhysicsWorld::Step(float dt) {
    _dt = dt;
    Sync();
    ApplyPending(dt);
    for (auto& r : _bodies) {
        if (!r->body) continue;
        // Kept from before the wheels and the solver change them, since afterwards the speed at
        // impact is gone.
        r->preVelocity = ToGlm(r->body->getLinearVelocity());
        r->preAngular = ToGlm(r->body->getAngularVelocity());
    }
    for (auto& r : _bodies) WheelSolver::Solve(*this, *r, dt);
    for (ConfigurableJoint* j : _joints) {
        // Cleared so that a joint Bullet does not solve in this step reads as unloaded instead of
        // keeping its old force.
        if (j->_feedback) *j->_feedback = btJointFeedback();
        if (j->_proxy && j->_builtConnected)
            if (BodyRecord* rb = RecordOf(j->_builtConnected)) {
                // The proxy copies pose and velocity, so the joint sees the real body's motion
                // while its reaction never reaches that body.
                j->_proxy->setWorldTransform(rb->body->getWorldTransform());
                j->_proxy->setLinearVelocity(rb->body->getLinearVelocity());
                j->_proxy->setAngularVelocity(rb->body->getAngularVelocity());
            }
    }
    // With zero substeps Bullet advances exactly once by dt, without saving up time or
    // interpolating.
    _world->stepSimulation(dt, 0, dt);
    // The gravityInSolver mark lasts one step; normal gravity is put back here.
    for (auto& r : _bodies)
        if (r->gravityInSolver) {
            r->body->setGravity(ToBullet(Physics::gravity()));
            r->gravityInSolver = false;
        }
    WriteBack();
    // Triggers follow their objects before the overlap tests.
    for (Collider* c : _colliders) {
        if (!c->_object || !c->_isTrigger) continue;
        // An unchanged version means the trigger has not moved. For one that has, the box must be
        // updated too, or the overlap tests would still find it at its old place.
        if (c->transform()->version() == c->_poseKey) continue;
        c->_object->setWorldTransform(ToBullet(c->ColliderToWorld()));
        _world->updateSingleAabb(c->_object.get());
        c->_poseKey = c->transform()->version();
    }
    std::map<PairKey, PairState> now;
    CollectPairs(now);
    Deliver(now);
    // Runs after WriteBack because it combines the anchor from the transform with the centre of
    // mass from the body, and both must be of the same moment.
    CheckJointBreaks();
}

// ---------------------------------------------------------------- hash

std::uint64_t PhysicsWorld::Hash() const {
    // Floats are mixed in by their exact bits, so the smallest difference changes the input, and 0
    // and -0 count as different. The order of bodies and wheels matters too.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        // Lowest byte first by shifting, whatever the machine's byte order: 1.0 is 0x3F800000 and
        // enters as 00, 00, 80, 3F.
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    for (auto& r : _bodies) {
        if (!r->body) continue;
        const btTransform& t = r->body->getWorldTransform();
        for (int i = 0; i < 3; ++i) mix(t.getOrigin()[i]);
        btQuaternion q = t.getRotation();
        for (int i = 0; i < 4; ++i) mix(q[i]);
        for (int i = 0; i < 3; ++i) mix(r->body->getLinearVelocity()[i]);
        for (int i = 0; i < 3; ++i) mix(r->body->getAngularVelocity()[i]);
    }
    for (WheelCollider* w : _wheels) mix(w->rpm());
    return h;
}

}  // namespace TarnEngine
