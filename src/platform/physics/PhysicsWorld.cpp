#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstring>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelSolver.h"

namespace TarnEngine {
namespace {

btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 Gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat Gl(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
btTransform Bt(const Mat4& m) {
    btTransform t;
    t.setFromOpenGLMatrix(&m[0][0]);
    return t;
}

constexpr float kTouching = 0.005f;  // m: contact points farther apart than this are not touching
btEmptyShape g_emptyShape;

std::uint32_t CollidesWithBits(std::uint32_t bits) {
    std::uint32_t m = 0;
    for (int l = 0; l < 32; ++l)
        if (bits & (1u << l)) m |= Physics::CollisionMaskOf(l);
    return m;
}
bool LayersCollide(const btCollisionObject* a, const btCollisionObject* b) {
    auto la = static_cast<std::uint32_t>(a->getUserIndex3()), lb = static_cast<std::uint32_t>(b->getUserIndex3());
    return (CollidesWithBits(la) & lb) != 0;
}
bool PairWanted(const btCollisionObject* a, const btCollisionObject* b) {
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;  // triggers: tested by us
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    return LayersCollide(a, b);
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return PairWanted(static_cast<btCollisionObject*>(p0->m_clientObject),
                          static_cast<btCollisionObject*>(p1->m_clientObject));
    }
};

// The layer matrix may change at run time: check again before each narrow phase.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (PairWanted(a, b)) btCollisionDispatcher::defaultNearCallback(pair, d, info);
}

const Collider* ColliderOfWrapper(const btCollisionObjectWrapper* w) {
    if (auto* c = static_cast<const Collider*>(w->getCollisionShape()->getUserPointer())) return c;
    const btCollisionObject* o = w->getCollisionObject();
    if (o->getUserIndex() == kColliderObject) return static_cast<const Collider*>(o->getUserPointer());
    return nullptr;
}

float Combine(float a, float b, PhysicMaterialCombine mode) {
    switch (mode) {
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
        default: return (a + b) * 0.5f;
    }
}

// Friction and bounce of a contact from both colliders' materials.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    static const PhysicMaterial kDefault;
    const Collider* c0 = ColliderOfWrapper(w0);
    const Collider* c1 = ColliderOfWrapper(w1);
    auto m0p = c0 ? c0->sharedMaterial() : nullptr;
    auto m1p = c1 ? c1->sharedMaterial() : nullptr;
    const PhysicMaterial& m0 = m0p ? *m0p : kDefault;
    const PhysicMaterial& m1 = m1p ? *m1p : kDefault;
    cp.m_combinedFriction = Combine(m0.dynamicFriction, m1.dynamicFriction, std::max(m0.frictionCombine, m1.frictionCombine));
    cp.m_combinedRestitution = Combine(m0.bounciness, m1.bounciness, std::max(m0.bounceCombine, m1.bounceCombine));
    return true;
}

bool ColliderAlive(const Collider* c) { return c && !c->IsDestroyPending() && c->gameObject(); }

Rigidbody* BodyOf(const Collider* c) {
    Rigidbody* rb = c->attachedRigidbody();
    return rb && rb->record() ? rb : nullptr;
}

void SendToObject(GameObject* go, const std::function<void(Component*)>& fn) {
    if (!go || go->IsDestroyPending() || !go->activeInHierarchy()) return;
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components()) comps.emplace_back(c.get());
    for (auto& ref : comps)
        if (Component* c = ref.Get(); c && !c->IsDestroyPending()) fn(c);
}

// Components of the collider's object, then of its body's object when that is another one.
void SendToSide(Collider* c, const std::function<void(Component*)>& fn) {
    if (!c) return;
    GameObject* own = c->gameObject();
    Rigidbody* rb = c->attachedRigidbody();
    GameObject* bodyGo = rb ? rb->gameObject() : nullptr;
    SendToObject(own, fn);
    if (bodyGo && bodyGo != own) SendToObject(bodyGo, fn);
}

}  // namespace

// ---------------------------------------------------------------- life

PhysicsWorld::PhysicsWorld() {
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _dispatcher->setNearCallback(NearCallback);
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
    _world->setGravity(Bt(Physics::gravity()));
    _filter = std::make_unique<PairFilter>();
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    gContactAddedCallback = CombineMaterials;
}

PhysicsWorld::~PhysicsWorld() {
    _tearingDown = true;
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
        r->rb->_velocity = Gl(r->body ? r->body->getLinearVelocity() : btVector3(0, 0, 0));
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
    if (!c->HasShape() || c->_world == this) return;
    if (c->_world) c->_world->Remove(c);
    c->_world = this;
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
    for (auto& [key, s] : _pairs)
        if (std::get<0>(key) == c->serial() || std::get<1>(key) == c->serial()) gone.push_back(key);
    for (const PairKey& key : gone) {
        auto node = _pairs.extract(key);
        if (!_tearingDown) SendExit(key, node.mapped());
    }
}

void PhysicsWorld::Add(Rigidbody* rb) {
    if (rb->_record) return;
    auto r = std::make_unique<BodyRecord>();
    r->rb = rb;
    for (const Transform* t = rb->transform()->parent(); t; t = t->parent()) ++r->depth;
    rb->_record = r.get();
    _bodies.push_back(std::move(r));
    _structureDirty = true;
}

void PhysicsWorld::Remove(Rigidbody* rb) {
    auto it = std::find_if(_bodies.begin(), _bodies.end(), [&](auto& r) { return r->rb == rb; });
    if (it == _bodies.end()) return;
    BodyRecord& r = **it;
    for (ConfigurableJoint* j : _joints)
        if (j->_builtFor == rb || j->_builtConnected == rb) DropConstraint(j);
    for (Collider* c : r.colliders) {
        c->_body = nullptr;
        c->_poseKey = ~0u;
    }
    if (r.inWorld) _world->removeRigidBody(r.body.get());
    rb->_velocity = Gl(r.body ? r.body->getLinearVelocity() : btVector3(0, 0, 0));
    rb->_angularVelocity = Gl(r.body ? r.body->getAngularVelocity() : btVector3(0, 0, 0));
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
    for (auto& r : _bodies) std::erase(r->wheels, w);
}

void PhysicsWorld::Add(ConfigurableJoint* j) {
    if (j->_world == this) return;
    j->_world = this;
    _joints.push_back(j);
}
void PhysicsWorld::Remove(ConfigurableJoint* j) {
    auto it = std::find(_joints.begin(), _joints.end(), j);
    if (it == _joints.end()) return;
    DropConstraint(j);
    j->_world = nullptr;
    _joints.erase(it);
}

void PhysicsWorld::DropConstraint(ConfigurableJoint* j) {
    if (!j->_constraint) return;
    if (j->_proxy) {
        BodyRecord* a = RecordOf(j->_builtFor);
        BodyRecord* b = RecordOf(j->_builtConnected);
        if (a && b && a->body && b->body) {
            a->body->setIgnoreCollisionCheck(b->body.get(), false);
            b->body->setIgnoreCollisionCheck(a->body.get(), false);
        }
    }
    _world->removeConstraint(j->_constraint.get());
    j->_constraint.reset();
    j->_feedback.reset();
    j->_proxy.reset();
    j->_builtFor = j->_builtConnected = nullptr;
}

BodyRecord* PhysicsWorld::RecordOf(Rigidbody* rb) const {
    if (!rb || !rb->_record) return nullptr;
    for (auto& r : _bodies)
        if (r.get() == rb->_record) return r.get();
    return nullptr;
}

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

// ---------------------------------------------------------------- structure

void PhysicsWorld::DetachCollider(Collider* c) {
    if (c->_body) {
        std::erase(c->_body->colliders, c);
        c->_body->dirty = true;
        c->_body = nullptr;
    }
    if (c->_object) {
        _world->removeCollisionObject(c->_object.get());
        c->_object.reset();
    }
    c->_childIndex = -1;
}

void PhysicsWorld::AttachCollider(Collider* c) {
    Rigidbody* rb = c->attachedRigidbody();
    BodyRecord* owner = RecordOf(rb);
    btCollisionShape* shape = c->Shape();
    if (!shape) return;
    if (!c->_isTrigger && owner) {
        owner->colliders.push_back(c);
        owner->dirty = true;
        c->_body = owner;
        return;
    }
    c->_object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c->_object;
    o.setCollisionShape(shape);
    o.setUserPointer(c);
    o.setUserIndex(kColliderObject);
    o.setUserIndex3(static_cast<int>(LayerMask::Bit(c->gameObject()->layer)));
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c->_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    auto m = c->sharedMaterial();
    o.setFriction(m ? m->dynamicFriction : 0.6f);
    o.setRestitution(m ? m->bounciness : 0.0f);
    o.setWorldTransform(Bt(c->ColliderToWorld()));
    _world->addCollisionObject(&o, btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    c->_inWorldAsTrigger = c->_isTrigger;
    c->_body = nullptr;
}

void PhysicsWorld::RebuildBody(BodyRecord& r) {
    Rigidbody* rb = r.rb;
    const Transform* bt = rb->transform();
    if (r.inWorld) {
        _world->removeRigidBody(r.body.get());
        r.inWorld = false;
    }
    std::sort(r.colliders.begin(), r.colliders.end(), [](auto* a, auto* b) { return a->serial() < b->serial(); });
    const Vec3 pos = bt->position();
    const Quat rot = bt->rotation(), inv = glm::inverse(rot);
    struct Child {
        Vec3 p;
        Quat q;
        btCollisionShape* s;
        float volume;
    };
    std::vector<Child> kids;
    float totalVolume = 0;
    r.layerBits = LayerMask::Bit(rb->gameObject()->layer);
    for (size_t i = 0; i < r.colliders.size(); ++i) {
        Collider* c = r.colliders[i];
        c->_childIndex = static_cast<int>(i);
        Mat4 m = c->ColliderToWorld();
        Child k{inv * (Vec3(m[3]) - pos), inv * c->transform()->rotation(), c->Shape(), 0};
        btTransform id;
        id.setIdentity();
        btVector3 mn, mx;
        k.s->getAabb(id, mn, mx);
        btVector3 e = mx - mn;
        k.volume = std::max(1e-6f, static_cast<float>(e.x() * e.y() * e.z()));
        totalVolume += k.volume;
        kids.push_back(k);
        r.layerBits |= LayerMask::Bit(c->gameObject()->layer);
        if (k.s->isConcave() && !rb->isKinematic())
            Log::Warning("Collider '" + c->name() + "': a moving body needs convex colliders; set the mesh convex");
    }
    // Centre of mass: volume-weighted centre of the colliders unless set.
    if (rb->_comAuto) {
        Vec3 com(0);
        for (const Child& k : kids) com += k.p * (k.volume / totalVolume);
        rb->_com = kids.empty() ? Vec3(0) : com;
    }
    r.com = rb->_com;
    // Inertia about the centre of mass (parallel axes), principal moments on the body axes.
    const float mass = rb->_mass;
    glm::mat3 inertia(0.0f);
    for (const Child& k : kids) {
        float mi = mass * k.volume / totalVolume;
        btVector3 li(0, 0, 0);
        if (k.s->isConvex()) {
            k.s->calculateLocalInertia(mi, li);
        } else {
            btTransform id;
            id.setIdentity();
            btVector3 mn, mx;
            k.s->getAabb(id, mn, mx);
            btVector3 e = mx - mn;
            li = btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(), e.x() * e.x() + e.y() * e.y()) * (mi / 12);
        }
        glm::mat3 R = glm::mat3_cast(k.q);
        glm::mat3 local(0.0f);
        local[0][0] = li.x(), local[1][1] = li.y(), local[2][2] = li.z();
        Vec3 d = k.p - r.com;
        inertia += R * local * glm::transpose(R) + mi * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
    }
    rb->_inertia = kids.empty() ? Vec3(mass / 6.0f) : glm::max(Vec3(inertia[0][0], inertia[1][1], inertia[2][2]), Vec3(1e-6f));

    auto compound = std::make_unique<btCompoundShape>();
    for (const Child& k : kids) compound->addChildShape(btTransform(Bt(k.q), Bt(k.p - r.com)), k.s);
    btCollisionShape* shape = kids.empty() ? static_cast<btCollisionShape*>(&g_emptyShape) : compound.get();
    const bool kinematic = rb->_kinematic;
    const float btMass = kinematic ? 0.0f : mass;
    const btVector3 btInertia = kinematic ? btVector3(0, 0, 0) : Bt(rb->_inertia);
    Vec3 keepV = rb->velocity(), keepW = rb->angularVelocity();
    if (!r.body) {
        btRigidBody::btRigidBodyConstructionInfo ci(btMass, nullptr, shape, btInertia);
        r.body = std::make_unique<btRigidBody>(ci);
        r.body->setUserPointer(&r);
        r.body->setUserIndex(kBodyObject);
        keepV = rb->_velocity;
        keepW = rb->_angularVelocity;
    } else {
        r.body->setCollisionShape(shape);
        r.body->setMassProps(btMass, btInertia);
    }
    r.compound = std::move(compound);
    btRigidBody& b = *r.body;
    int flags = b.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags = kinematic ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT) : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    flags = kids.empty() ? (flags | btCollisionObject::CF_NO_CONTACT_RESPONSE) : (flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.setCollisionFlags(flags);
    b.setFlags(rb->_useGravity ? (b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (b.getFlags() | BT_DISABLE_WORLD_GRAVITY));
    b.setGravity(rb->_useGravity ? Bt(Physics::gravity()) : btVector3(0, 0, 0));
    b.setDamping(0, 0);
    b.setSleepingThresholds(0, 0);
    b.forceActivationState(DISABLE_DEACTIVATION);
    int fr = rb->_constraints;
    using namespace RigidbodyConstraints;
    b.setLinearFactor(btVector3(fr & FreezePositionX ? 0 : 1, fr & FreezePositionY ? 0 : 1, fr & FreezePositionZ ? 0 : 1));
    b.setAngularFactor(btVector3(fr & FreezeRotationX ? 0 : 1, fr & FreezeRotationY ? 0 : 1, fr & FreezeRotationZ ? 0 : 1));
    auto mat = r.colliders.empty() ? nullptr : r.colliders.front()->sharedMaterial();
    b.setFriction(mat ? mat->dynamicFriction : 0.6f);
    b.setRestitution(mat ? mat->bounciness : 0.0f);
    btTransform wt(Bt(rot), Bt(pos + rot * r.com));
    b.setWorldTransform(wt);
    b.setInterpolationWorldTransform(wt);
    b.setUserIndex3(static_cast<int>(r.layerBits));
    _world->addRigidBody(&b);
    if (!rb->_useGravity) b.setGravity(btVector3(0, 0, 0));
    if (!kinematic) {
        b.setLinearVelocity(Bt(keepV));
        b.setAngularVelocity(Bt(keepW));
    }
    b.setInterpolationLinearVelocity(b.getLinearVelocity());
    b.updateInertiaTensor();
    r.inWorld = true;
    r.poseVersion = bt->version();
    r.dirty = false;
}

void PhysicsWorld::Sync() {
    const bool structure = _structureDirty;
    _structureDirty = false;
    // Colliders: owner, kind and shape; moved statics and triggers.
    for (Collider* c : _colliders) {
        if (auto* t = dynamic_cast<TerrainCollider*>(c); t && t->DataChanged()) c->_shapeDirty = true;
        const Transform* tr = c->transform();
        bool placed = c->_body || c->_object;
        bool kindChanged = placed && (c->_isTrigger != (c->_object && c->_inWorldAsTrigger));
        if (c->_object && !c->_isTrigger && c->_inWorldAsTrigger) kindChanged = true;
        bool rescale = placed && tr->lossyScale() != c->_shapeScale;
        bool needOwner = structure || !placed || kindChanged || c->_shapeDirty || rescale;
        unsigned key = 0;
        if (c->_body) {
            // Pose relative to the body: the local versions up to the body's object.
            const Transform* stop = c->_body->rb->transform();
            unsigned k = 2166136261u;
            for (const Transform* t = tr; t && t != stop; t = t->parent()) k = (k ^ t->localVersion()) * 16777619u;
            key = k;
        } else {
            key = tr->version();
        }
        if (key != c->_poseKey) needOwner = true;
        if (c->_object) {  // layers may change at run time
            int bits = static_cast<int>(LayerMask::Bit(c->gameObject()->layer));
            if (c->_object->getUserIndex3() != bits) c->_object->setUserIndex3(bits);
        }
        if (!needOwner) continue;
        Rigidbody* rb = c->attachedRigidbody();
        BodyRecord* want = c->_isTrigger ? nullptr : RecordOf(rb);
        bool sameHome = placed && !kindChanged && !c->_shapeDirty && !rescale &&
                        ((want && c->_body == want) || (!want && c->_object));
        if (sameHome) {
            if (c->_body) {
                c->_body->dirty = true;  // moved inside the body
            } else {
                c->_object->setCollisionShape(c->Shape());
                c->_object->setWorldTransform(Bt(c->ColliderToWorld()));
                c->_object->setUserIndex3(static_cast<int>(LayerMask::Bit(c->gameObject()->layer)));
                _world->updateSingleAabb(c->_object.get());
            }
        } else {
            DetachCollider(c);
            AttachCollider(c);
        }
        // The key is measured against the home the collider has now.
        if (c->_body) {
            const Transform* stop = c->_body->rb->transform();
            unsigned k = 2166136261u;
            for (const Transform* t = tr; t && t != stop; t = t->parent()) k = (k ^ t->localVersion()) * 16777619u;
            c->_poseKey = k;
        } else {
            c->_poseKey = tr->version();
        }
    }
    // Bodies: rebuild, or follow the transform when the game moved it.
    bool reorder = structure;
    for (auto& r : _bodies) {
        if (r->dirty || !r->body) {
            RebuildBody(*r);
            reorder = true;
            continue;
        }
        std::uint32_t bits = LayerMask::Bit(r->rb->gameObject()->layer);
        for (Collider* c : r->colliders) bits |= LayerMask::Bit(c->gameObject()->layer);
        if (bits != r->layerBits) {
            r->layerBits = bits;
            r->body->setUserIndex3(static_cast<int>(bits));
        }
        const Transform* bt = r->rb->transform();
        if (bt->version() == r->poseVersion) continue;
        btTransform wt(Bt(bt->rotation()), Bt(bt->position() + bt->rotation() * r->com));
        r->body->setWorldTransform(wt);
        if (!r->rb->_kinematic) r->body->setInterpolationWorldTransform(wt);
        _world->updateSingleAabb(r->body.get());
        r->poseVersion = bt->version();
    }
    if (reorder) {
        _writeOrder.clear();
        for (auto& r : _bodies) {
            r->depth = 0;
            for (const Transform* t = r->rb->transform()->parent(); t; t = t->parent()) ++r->depth;
            _writeOrder.push_back(r.get());
            r->wheels.clear();
        }
        std::stable_sort(_writeOrder.begin(), _writeOrder.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
        for (WheelCollider* w : _wheels)
            if (BodyRecord* r = RecordOf(w->attachedRigidbody())) r->wheels.push_back(w);
    }
    BuildJoints();
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::BuildJoints() {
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
        y = y - x * glm::dot(x, y);
        if (glm::length(y) < 1e-6f) y = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) - x * x.y : Vec3(1, 0, 0) - x * x.x;
        y = glm::normalize(y);
        Vec3 z = glm::cross(x, y);
        btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
        btTransform frameW(basis, Bt(anchorW));
        btRigidBody& a = *ra->body;
        btTransform frameA = a.getWorldTransform().inverse() * frameW;
        btTypedConstraint* c = nullptr;
        if (rbB) {
            btRigidBody* b = rbRec->body.get();
            if (j->_connectedMassScale <= 0) {
                btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, &g_emptyShape);
                j->_proxy = std::make_unique<btRigidBody>(ci);
                j->_proxy->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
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
        _world->addConstraint(c, true);
    }
}

void PhysicsWorld::CheckJointBreaks() {
    std::vector<std::pair<Ref<ConfigurableJoint>, float>> broken;
    for (ConfigurableJoint* j : _joints) {
        if (!j->_constraint || !j->_feedback) continue;
        const btJointFeedback& fb = *j->_feedback;
        Vec3 f = Gl(j->_selfIsB ? fb.m_appliedForceBodyB : fb.m_appliedForceBodyA);
        Vec3 tq = Gl(j->_selfIsB ? fb.m_appliedTorqueBodyB : fb.m_appliedTorqueBodyA);
        BodyRecord* ra = RecordOf(j->_builtFor);
        if (!ra) continue;
        Vec3 com = Gl(ra->body->getCenterOfMassPosition());
        Vec3 anchor = j->transform()->TransformPoint(j->_anchor);
        Vec3 aboutAnchor = tq - glm::cross(anchor - com, f);
        j->_lastForce = f;
        j->_lastTorque = aboutAnchor;
        if (glm::length(f) > j->breakForce || glm::length(aboutAnchor) > j->breakTorque)
            broken.emplace_back(j, glm::length(f));
    }
    for (auto& [ref, force] : broken) {
        ConfigurableJoint* j = ref.Get();
        if (!j || !j->_constraint) continue;
        DropConstraint(j);
        Remove(j);
        float f = force;
        SendToObject(j->gameObject(), [f](Component* c) { c->OnJointBreak(f); });
        if (Runtime::Exists()) Runtime::Get().Destroy(j);
    }
}

// ---------------------------------------------------------------- step

void PhysicsWorld::ApplyPending(float dt) {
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
            b.setLinearVelocity(b.getLinearVelocity() + Bt(p.dv + p.accel * dt) * b.getLinearFactor());
            b.setAngularVelocity(b.getAngularVelocity() + Bt(p.dw + p.angAccel * dt) * b.getAngularFactor());
            b.applyCentralForce(Bt(p.force));
            b.applyTorque(Bt(p.torque));
            p = Rigidbody::Pending{};
        }
        b.setLinearVelocity(b.getLinearVelocity() * std::max(0.0f, 1.0f - dt * rb->drag));
        btVector3 w = b.getAngularVelocity() * std::max(0.0f, 1.0f - dt * rb->angularDrag);
        float len = w.length();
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
        if (len > r->rb->maxAngularVelocity && len > 0) b.setAngularVelocity(w * (r->rb->maxAngularVelocity / len));
        const btTransform& t = b.getWorldTransform();
        Quat q = glm::normalize(Gl(t.getRotation()));
        r->rb->transform()->SetPositionAndRotation(Gl(t.getOrigin()) - q * r->com, q);
    }
    for (BodyRecord* r : _writeOrder) r->poseVersion = r->rb->transform()->version();
}

void PhysicsWorld::Step(float dt) {
    _dt = dt;
    Sync();
    ApplyPending(dt);
    for (auto& r : _bodies) {
        if (!r->body) continue;
        r->preVelocity = Gl(r->body->getLinearVelocity());
        r->preAngular = Gl(r->body->getAngularVelocity());
    }
    for (auto& r : _bodies) WheelSolver::Solve(*this, *r, dt);
    for (ConfigurableJoint* j : _joints) {
        if (j->_feedback) *j->_feedback = btJointFeedback();
        if (j->_proxy && j->_builtConnected)
            if (BodyRecord* rb = RecordOf(j->_builtConnected)) {
                j->_proxy->setWorldTransform(rb->body->getWorldTransform());
                j->_proxy->setLinearVelocity(rb->body->getLinearVelocity());
                j->_proxy->setAngularVelocity(rb->body->getAngularVelocity());
            }
    }
    _world->stepSimulation(dt, 0, dt);
    for (auto& r : _bodies)
        if (r->gravityInSolver) {
            r->body->setGravity(Bt(Physics::gravity()));
            r->gravityInSolver = false;
        }
    WriteBack();
    // Triggers follow their objects before the overlap tests.
    for (Collider* c : _colliders) {
        if (!c->_object || !c->_isTrigger) continue;
        if (c->transform()->version() == c->_poseKey) continue;
        c->_object->setWorldTransform(Bt(c->ColliderToWorld()));
        _world->updateSingleAabb(c->_object.get());
        c->_poseKey = c->transform()->version();
    }
    std::map<PairKey, PairState> now;
    CollectPairs(now);
    Deliver(now);
    CheckJointBreaks();
}

// ---------------------------------------------------------------- contacts and triggers

namespace {

Vec3 PointVelocityBefore(const Collider* c, const Vec3& p) {
    Rigidbody* rb = c->attachedRigidbody();
    const BodyRecord* rp = rb ? rb->record() : nullptr;
    if (!rp || !rp->body) return Vec3(0);
    const BodyRecord& r = *rp;
    return r.preVelocity + glm::cross(r.preAngular, p - Gl(r.body->getCenterOfMassPosition()));
}

Collision Header(Collider* self, Collider* other) {
    Collision h;
    h.collider = other;
    h.rigidbody = other->attachedRigidbody();
    h.gameObject = other->gameObject();
    h.transform = h.rigidbody ? h.rigidbody->transform() : other->transform();
    h.thisCollider = self;
    return h;
}

struct TriggerProbe : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    const PhysicsWorld* world;
    std::vector<Collider*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && (o->getUserIndex() == kColliderObject || o->getUserIndex() == kBodyObject);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        if (cp.getDistance() > kTouching) return 0;
        bool selfIs0 = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = world->ColliderOf(other, selfIs0 ? i1 : i0);
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

}  // namespace

void PhysicsWorld::CollectPairs(std::map<PairKey, PairState>& now) {
    // Solid contacts from the manifolds of this step.
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > kTouching) continue;
            Collider* a = ColliderOf(m->getBody0(), pt.m_index0);
            Collider* b = ColliderOf(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b || a->_isTrigger || b->_isTrigger) continue;
            if (Physics::GetIgnoreLayerCollision(a->gameObject()->layer, b->gameObject()->layer)) continue;
            Vec3 normalOnB = Gl(pt.m_normalWorldOnB);  // from b toward a
            if (a->serial() > b->serial()) {
                std::swap(a, b);
                normalOnB = -normalOnB;
            }
            PairKey key{a->serial(), b->serial(), false};
            auto [it, fresh] = now.try_emplace(key);
            PairState& s = it->second;
            Vec3 p = (Gl(pt.getPositionWorldOnA()) + Gl(pt.getPositionWorldOnB())) * 0.5f;
            if (fresh) {
                s.a = a;
                s.b = b;
                s.ca = Header(a, b);
                s.cb = Header(b, a);
                Vec3 va = PointVelocityBefore(a, p), vb = PointVelocityBefore(b, p);
                s.ca.relativeVelocity = vb - va;
                s.cb.relativeVelocity = va - vb;
            }
            float j = pt.getAppliedImpulse();
            s.ca.contacts.push_back({p, normalOnB, a, b, pt.getDistance(), j});
            s.cb.contacts.push_back({p, -normalOnB, b, a, pt.getDistance(), j});
            s.ca.impulse += normalOnB * j;
            s.cb.impulse -= normalOnB * j;
        }
    }
    // Trigger overlaps, trigger against trigger included; one side needs a body.
    for (Collider* t : _colliders) {
        if (!t->_object || !t->_isTrigger) continue;
        TriggerProbe probe;
        probe.self = t->_object.get();
        probe.world = this;
        _world->contactTest(t->_object.get(), probe);
        Rigidbody* tb = BodyOf(t);
        for (Collider* o : probe.found) {
            if (o == t || !o->_world) continue;
            Rigidbody* ob = BodyOf(o);
            if (!tb && !ob) continue;
            if (tb && tb == ob) continue;
            if (Physics::GetIgnoreLayerCollision(t->gameObject()->layer, o->gameObject()->layer)) continue;
            Collider* a = t->serial() < o->serial() ? t : o;
            Collider* b = a == t ? o : t;
            PairKey key{a->serial(), b->serial(), true};
            auto [it, fresh] = now.try_emplace(key);
            if (fresh) {
                it->second.a = a;
                it->second.b = b;
            }
        }
    }
}

void PhysicsWorld::SendExit(const PairKey& key, PairState& s) {
    Collider* a = s.a.Get();
    Collider* b = s.b.Get();
    if (std::get<2>(key)) {
        if (a && b) {
            SendToSide(a, [b](Component* c) { c->OnTriggerExit(b); });
            SendToSide(b, [a](Component* c) { c->OnTriggerExit(a); });
        }
        return;
    }
    s.ca.contacts.clear();
    s.cb.contacts.clear();
    if (a && b) {
        Collision ca = s.ca, cb = s.cb;
        SendToSide(a, [&ca](Component* c) { c->OnCollisionExit(ca); });
        SendToSide(b, [&cb](Component* c) { c->OnCollisionExit(cb); });
    }
}

void PhysicsWorld::Deliver(std::map<PairKey, PairState>& now) {
    enum Kind { Enter, Stay, Exit };
    struct Event {
        PairKey key;
        Kind kind;
        PairState state;
    };
    std::vector<Event> events;
    auto oldIt = _pairs.begin();
    auto newIt = now.begin();
    while (oldIt != _pairs.end() || newIt != now.end()) {
        if (newIt == now.end() || (oldIt != _pairs.end() && oldIt->first < newIt->first)) {
            events.push_back({oldIt->first, Exit, oldIt->second});
            ++oldIt;
        } else if (oldIt == _pairs.end() || newIt->first < oldIt->first) {
            events.push_back({newIt->first, Enter, newIt->second});
            ++newIt;
        } else {
            events.push_back({newIt->first, Stay, newIt->second});
            ++oldIt;
            ++newIt;
        }
    }
    _pairs = std::move(now);
    for (Event& e : events) {
        if (e.kind == Exit) {
            SendExit(e.key, e.state);
            continue;
        }
        if (!_pairs.count(e.key)) continue;  // ended meanwhile (a handler disabled one side)
        Collider* a = e.state.a.Get();
        Collider* b = e.state.b.Get();
        if (!ColliderAlive(a) || !ColliderAlive(b)) continue;
        if (std::get<2>(e.key)) {
            if (e.kind == Enter) {
                SendToSide(a, [b](Component* c) { c->OnTriggerEnter(b); });
                if (_pairs.count(e.key)) SendToSide(b, [a](Component* c) { c->OnTriggerEnter(a); });
            } else {
                SendToSide(a, [b](Component* c) { c->OnTriggerStay(b); });
                if (_pairs.count(e.key)) SendToSide(b, [a](Component* c) { c->OnTriggerStay(a); });
            }
        } else {
            const Collision& ca = e.state.ca;
            const Collision& cb = e.state.cb;
            if (e.kind == Enter) {
                SendToSide(a, [&ca](Component* c) { c->OnCollisionEnter(ca); });
                if (_pairs.count(e.key)) SendToSide(b, [&cb](Component* c) { c->OnCollisionEnter(cb); });
            } else {
                SendToSide(a, [&ca](Component* c) { c->OnCollisionStay(ca); });
                if (_pairs.count(e.key)) SendToSide(b, [&cb](Component* c) { c->OnCollisionStay(cb); });
            }
        }
    }
}

// ---------------------------------------------------------------- queries

namespace {

struct QueryFilter {
    const PhysicsWorld* world;
    std::uint32_t mask;
    bool triggers;
    const btCollisionObject* exclude;
    bool Object(const btCollisionObject* o) const {
        if (o == exclude) return false;
        if (o->getUserIndex() != kColliderObject && o->getUserIndex() != kBodyObject) return false;
        if (!triggers && !o->hasContactResponse()) return false;
        return (static_cast<std::uint32_t>(o->getUserIndex3()) & mask) != 0;
    }
    bool Accept(const Collider* c) const {
        return c && (triggers || !c->isTrigger()) && (LayerMask::Bit(c->gameObject()->layer) & mask) != 0;
    }
};

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info && info->m_shapePart == -1 ? info->m_triangleIndex : 0;
}

RaycastHit MakeHit(Collider* c, const Vec3& point, const Vec3& normal, float distance) {
    RaycastHit h;
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.collider = c;
    h.rigidbody = c ? c->attachedRigidbody() : nullptr;
    return h;
}

struct ClosestRay : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    RaycastHit hit;
    bool needsCollision(btBroadphaseProxy* p) const override {
        return filter.Object(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = filter.world->ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        if (!filter.Accept(c) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        btVector3 p = from.lerp(to, r.m_hitFraction);
        hit = MakeHit(c, Gl(p), glm::normalize(Gl(n)), (to - from).length() * r.m_hitFraction);
        return r.m_hitFraction;
    }
};

struct AllRays : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    std::vector<RaycastHit> hits;
    bool needsCollision(btBroadphaseProxy* p) const override {
        return filter.Object(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = filter.world->ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        if (!filter.Accept(c)) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        float d = (to - from).length() * r.m_hitFraction;
        auto it = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider == c; });
        RaycastHit h = MakeHit(c, Gl(from.lerp(to, r.m_hitFraction)), glm::normalize(Gl(n)), d);
        if (it == hits.end())
            hits.push_back(h);
        else if (d < it->distance)
            *it = h;
        return m_closestHitFraction;  // keep going: every hit counts
    }
};

struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    RaycastHit hit;
    bool found = false;
    bool needsCollision(btBroadphaseProxy* p) const override {
        return filter.Object(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        Collider* c = filter.world->ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (!filter.Accept(c) || r.m_hitFraction <= 0 || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit = MakeHit(c, Gl(r.m_hitPointLocal), glm::normalize(Gl(n)), (to - from).length() * r.m_hitFraction);
        found = true;
        return r.m_hitFraction;
    }
};

}  // namespace

bool PhysicsWorld::RayClosest(const Vec3& from, const Vec3& to, std::uint32_t mask, bool triggers, RaycastHit& hit,
                              const btCollisionObject* exclude) {
    ClosestRay cb;
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact to the surface
    cb.filter = {this, mask, triggers, exclude};
    cb.from = Bt(from);
    cb.to = Bt(to);
    _world->rayTest(cb.from, cb.to, cb);
    if (!cb.hit.collider) return false;
    hit = cb.hit;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RayAll(const Vec3& from, const Vec3& to, std::uint32_t mask, bool triggers) {
    AllRays cb;
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    cb.filter = {this, mask, triggers, nullptr};
    cb.from = Bt(from);
    cb.to = Bt(to);
    _world->rayTest(cb.from, cb.to, cb);
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return cb.hits;
}

bool PhysicsWorld::SphereSweep(const Vec3& from, const Vec3& to, float radius, std::uint32_t mask, bool triggers,
                               RaycastHit& hit) {
    btSphereShape sphere(radius);
    ClosestSweep cb;
    cb.filter = {this, mask, triggers, nullptr};
    cb.from = Bt(from);
    cb.to = Bt(to);
    btTransform a(btQuaternion::getIdentity(), cb.from), b(btQuaternion::getIdentity(), cb.to);
    _world->convexSweepTest(&sphere, a, b, cb, 0);
    if (!cb.found) return false;
    hit = cb.hit;
    return true;
}

// ---------------------------------------------------------------- hash

std::uint64_t PhysicsWorld::Hash() const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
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
