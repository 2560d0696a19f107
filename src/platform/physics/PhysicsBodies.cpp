// PhysicsWorld: colliders placed as statics, triggers or children of a body's compound shape;
// bodies built with their centre of mass and inertia; Sync brings Bullet up to date.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldDetail.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"

namespace TarnEngine {

using namespace PhysicsDetail;

// What a collider's placement depends on: inside a body, the local versions of the transforms
// up to the body's object (FNV-1a over them); otherwise its own world transform version.
unsigned PhysicsWorld::PoseKey(const Collider* c) {
    const Transform* tr = c->transform();
    if (!c->_body) return tr->version();
    const Transform* stop = c->_body->rb->transform();
    unsigned k = 2166136261u;
    // The walk stops below the body's own object, so driving the whole body about leaves the key
    // alone, while moving the collider or a parent between the two changes it. A collider on the
    // body's own object gives a key that takes in one local version, its own, only if that object
    // is not the stop; otherwise it stays at the start value.
    for (const Transform* t = tr; t && t != stop; t = t->parent()) k = (k ^ t->localVersion()) * 16777619u;
    return k;
}

// ---------------------------------------------------------------- structure

void PhysicsWorld::DetachCollider(Collider* c) {
    // The body keeps its old compound until the next Sync; the dirty mark makes RebuildBody build
    // one without this collider.
    if (c->_body) {
        std::erase(c->_body->colliders, c);
        c->_body->dirty = true;
        c->_body = nullptr;
    }
    if (c->_object) {
        // Bullet holds a bare pointer to the object, so it has to leave the world before it is
        // destroyed.
        _world->removeCollisionObject(c->_object.get());
        c->_object.reset();
    }
    c->_childIndex = -1;
}

// Gives a detached collider its home: a child of its body's compound, or a collision object of its
// own. Without a shape it stays unplaced, and SyncColliders tries again whenever it next runs.
void PhysicsWorld::AttachCollider(Collider* c) {
    Rigidbody* rb = c->attachedRigidbody();
    BodyRecord* owner = RecordOf(rb);
    btCollisionShape* shape = c->Shape();
    if (!shape) return;
    // A trigger never joins the compound, even under a body, because the no-response flag belongs
    // to a whole collision object and would take the body's solid parts with it.
    if (!c->_isTrigger && owner) {
        owner->colliders.push_back(c);
        owner->dirty = true;
        c->_body = owner;
        return;
    }
    c->_object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c->_object;
    o.setCollisionShape(shape);
    // The user index tells what the user pointer is: a Collider here, a BodyRecord on a rigid
    // body. Check it before casting.
    o.setUserPointer(c);
    o.setUserIndex(kColliderObject);
    // The layer bit travels with the object so that the pair filter can read it without touching
    // the game object.
    o.setUserIndex3(static_cast<int>(LayerMask::Bit(c->gameObject()->layer)));
    // The material flag makes Bullet call the contact-added hook for this object's contacts, which
    // is where both materials are combined.
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c->_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    auto m = c->sharedMaterial();
    o.setFriction(m ? m->dynamicFriction : 0.6f);
    o.setRestitution(m ? m->bounciness : 0.0f);
    o.setWorldTransform(ToBullet(c->ColliderToWorld()));
    _world->addCollisionObject(&o, btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Remembered so that SyncColliders can notice a later switch between solid and trigger.
    c->_inWorldAsTrigger = c->_isTrigger;
    c->_body = nullptr;
}

// Builds the body anew from its collider list: child poses and volumes first, then centre of mass,
// inertia and compound, and last the Bullet body's settings. The btRigidBody itself is kept once
// made, so pointers to it stay good. It is out of the world while its shape and mass change.
void PhysicsWorld::RebuildBody(BodyRecord& r) {
    Rigidbody* rb = r.rb;
    const Transform* bt = rb->transform();
    if (r.inWorld) {
        _world->removeRigidBody(r.body.get());
        r.inWorld = false;
    }
    // Sorting by serial makes child order independent of the order in which colliders were
    // attached. The same order gives _childIndex, the compound's child index and the collider
    // whose material stands for the body.
    std::sort(r.colliders.begin(), r.colliders.end(),
              [](auto* a, auto* b) { return a->serial() < b->serial(); });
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
        // The child pose in the body's frame: the world offset turned back by the body's rotation.
        // It holds no scale.
        Child k{inv * (Vec3(m[3]) - pos), inv * c->transform()->rotation(), c->Shape(), 0};
        btTransform id;
        id.setIdentity();
        btVector3 mn, mx;
        k.s->getAabb(id, mn, mx);
        btVector3 e = mx - mn;
        // The volume is that of the shape's bounding box, so a hull counts for more than it fills.
        // A box of 2 by 1 by 4 gives 8. The floor keeps a flat shape from having no weight and the
        // total from being zero.
        k.volume = std::max(1e-6f, static_cast<float>(e.x() * e.y() * e.z()));
        totalVolume += k.volume;
        kids.push_back(k);
        r.layerBits |= LayerMask::Bit(c->gameObject()->layer);
        if (k.s->isConcave() && !rb->isKinematic())
            Log::Warning("Collider '" + c->name() +
                         "': a moving body needs convex colliders; set the mesh convex");
    }
    // Centre of mass: volume-weighted centre of the colliders unless set.
    if (rb->_comAuto) {
        // Volumes 3 and 1 at x = 0 and x = 4 put the centre at x = 1.
        Vec3 com(0);
        for (const Child& k : kids) com += k.p * (k.volume / totalVolume);
        rb->_com = kids.empty() ? Vec3(0) : com;
    }
    r.com = rb->_com;
    // Inertia about the centre of mass (parallel axes), principal moments on the body axes.
    const float mass = rb->_mass;
    glm::mat3 inertia(0.0f);
    for (const Child& k : kids) {
        // Mass is shared out by volume: 1200 kg over volumes 3 and 1 gives 900 and 300.
        float mi = mass * k.volume / totalVolume;
        btVector3 li(0, 0, 0);
        // Bullet works out inertia for convex shapes, but its triangle meshes are meant to be
        // static and have none to give. Other shapes are therefore treated as solid boxes of their
        // bounding size, m/12 times the sum of two squared sides per axis.
        if (k.s->isConvex()) {
            k.s->calculateLocalInertia(mi, li);
        } else {
            btTransform id;
            id.setIdentity();
            btVector3 mn, mx;
            k.s->getAabb(id, mn, mx);
            btVector3 e = mx - mn;
            li = btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(),
                           e.x() * e.x() + e.y() * e.y()) *
                 (mi / 12);
        }
        glm::mat3 R = glm::mat3_cast(k.q);
        glm::mat3 local(0.0f);
        local[0][0] = li.x(), local[1][1] = li.y(), local[2][2] = li.z();
        Vec3 d = k.p - r.com;
        // The first term turns the child's inertia into the body's axes, the second moves it to
        // the common centre. A 10 kg child offset 2 m along x adds 40 about y and z and nothing
        // about x.
        inertia +=
            R * local * glm::transpose(R) + mi * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
    }
    // Just the diagonal is kept, since Bullet takes three moments on the body's axes. The floor
    // avoids a zero moment, which Bullet would read as no rotation about that axis. With no
    // colliders the body gets the inertia of a solid unit cube, mass / 6.
    rb->_inertia = kids.empty() ? Vec3(mass / 6.0f)
                                : glm::max(Vec3(inertia[0][0], inertia[1][1], inertia[2][2]), Vec3(1e-6f));

    // A Bullet body turns about its shape's origin, so the children are shifted to make that
    // origin the centre of mass.
    auto compound = std::make_unique<btCompoundShape>();
    for (const Child& k : kids)
        compound->addChildShape(btTransform(ToBullet(k.q), ToBullet(k.p - r.com)), k.s);
    btCollisionShape* shape = kids.empty() ? EmptyShape() : compound.get();
    const bool kinematic = rb->_kinematic;
    // Zero mass is how Bullet marks a body that forces cannot move.
    const float btMass = kinematic ? 0.0f : mass;
    const btVector3 btInertia = kinematic ? btVector3(0, 0, 0) : ToBullet(rb->_inertia);
    // Velocities are read before the body is altered and put back at the end, so a rebuild in
    // mid-motion does not stop it. A body made for the first time starts from the values stored on
    // the Rigidbody.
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
    // The old compound is freed here, after the body has been pointed at the new shape.
    r.compound = std::move(compound);
    btRigidBody& b = *r.body;
    // Flags are read after the mass is set, because setMassProps sets or clears the static flag
    // itself.
    int flags = b.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags = kinematic ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT)
                      : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // A body without colliders has nothing to touch with; without contact response PairWanted
    // refuses its pairs.
    flags = kids.empty() ? (flags | btCollisionObject::CF_NO_CONTACT_RESPONSE)
                         : (flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.setCollisionFlags(flags);
    // addRigidBody gives a body the world's gravity unless this flag is set.
    b.setFlags(rb->_useGravity ? (b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY)
                               : (b.getFlags() | BT_DISABLE_WORLD_GRAVITY));
    b.setGravity(rb->_useGravity ? ToBullet(Physics::gravity()) : btVector3(0, 0, 0));
    b.setDamping(0, 0);
    b.setSleepingThresholds(0, 0);
    // Bodies never fall asleep, so a resting one is still simulated each step.
    b.forceActivationState(DISABLE_DEACTIVATION);
    int fr = rb->_constraints;
    using namespace RigidbodyConstraints;
    // A factor of 0 removes motion along that world axis, 1 leaves it free.
    b.setLinearFactor(
        btVector3(fr & FreezePositionX ? 0 : 1, fr & FreezePositionY ? 0 : 1, fr & FreezePositionZ ? 0 : 1));
    b.setAngularFactor(
        btVector3(fr & FreezeRotationX ? 0 : 1, fr & FreezeRotationY ? 0 : 1, fr & FreezeRotationZ ? 0 : 1));
    // Stands for the whole body in Bullet's own fields. CombineMaterials looks up the colliders
    // that actually touch.
    auto mat = r.colliders.empty() ? nullptr : r.colliders.front()->sharedMaterial();
    b.setFriction(mat ? mat->dynamicFriction : 0.6f);
    b.setRestitution(mat ? mat->bounciness : 0.0f);
    // Bullet's transform sits at the centre of mass, not at the object's origin. An unturned body
    // at y = 2 with its centre at y = -0.5 is placed at y = 1.5.
    btTransform wt(ToBullet(rot), ToBullet(pos + rot * r.com));
    b.setWorldTransform(wt);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms, so
    // both are set and a rebuild does not look like a sudden move.
    b.setInterpolationWorldTransform(wt);
    b.setUserIndex3(static_cast<int>(r.layerBits));
    _world->addRigidBody(&b);
    if (!rb->_useGravity) b.setGravity(btVector3(0, 0, 0));
    if (!kinematic) {
        b.setLinearVelocity(ToBullet(keepV));
        b.setAngularVelocity(ToBullet(keepW));
    }
    b.setInterpolationLinearVelocity(b.getLinearVelocity());
    // The world-space inertia depends on the rotation, so it is refreshed after the transform is
    // set.
    b.updateInertiaTensor();
    r.inWorld = true;
    // Recorded so that Sync does not take this placement for a move by the game.
    r.poseVersion = bt->version();
    r.dirty = false;
}

// True when no collider can need anything since the last sync: nothing registered or removed,
// no shape, kind or terrain changed, no transform moved, and every placed object still carries
// its object's layer (a plain field, so it is read).
bool PhysicsWorld::CollidersAsSynced(bool structure) const {
    // The counters cover all transforms and terrains, so one change anywhere leads to a full pass,
    // in which SyncColliders skips the colliders that did not change.
    if (structure || !_synced || Transform::ChangeCount() != _syncedTransforms ||
        TerrainData::ChangeCount() != _syncedTerrains)
        return false;
    for (const Collider* c : _colliders)
        if (c->_object &&
            c->_object->getUserIndex3() != static_cast<int>(LayerMask::Bit(c->gameObject()->layer)))
            return false;
    return true;
}

// Colliders: owner, kind and shape; moved statics and triggers.
void PhysicsWorld::SyncColliders(bool structure) {
    for (Collider* c : _colliders) {
        if (c->ShapeDataChanged()) c->_shapeDirty = true;
        const Transform* tr = c->transform();
        // A placed static collider whose transform, kind and layer are as last synced needs
        // nothing: every query syncs, and a city holds thousands of these.
        if (!structure && c->_object && !c->_body && !c->_shapeDirty &&
            c->_isTrigger == c->_inWorldAsTrigger && tr->version() == c->_poseKey &&
            c->_object->getUserIndex3() == static_cast<int>(LayerMask::Bit(c->gameObject()->layer)))
            continue;
        bool placed = c->_body || c->_object;
        // A solid child of a body that becomes a trigger has no object yet, so the two sides
        // differ and it is placed again.
        bool kindChanged = placed && (c->_isTrigger != (c->_object && c->_inWorldAsTrigger));
        if (c->_object && !c->_isTrigger && c->_inWorldAsTrigger) kindChanged = true;
        // Scale is built into the Bullet shape, so a new scale needs a new shape, not just a new
        // pose.
        bool rescale = placed && tr->lossyScale() != c->_shapeScale;
        bool needOwner = structure || !placed || kindChanged || c->_shapeDirty || rescale;
        if (PoseKey(c) != c->_poseKey) needOwner = true;
        if (c->_object) {  // layers may change at run time
            int bits = static_cast<int>(LayerMask::Bit(c->gameObject()->layer));
            if (c->_object->getUserIndex3() != bits) c->_object->setUserIndex3(bits);
        }
        if (!needOwner) continue;
        Rigidbody* rb = c->attachedRigidbody();
        BodyRecord* want = c->_isTrigger ? nullptr : RecordOf(rb);
        // True when only the pose can have changed: same body, or still an object of its own.
        // Anything else is detached and attached afresh.
        bool sameHome = placed && !kindChanged && !c->_shapeDirty && !rescale &&
                        ((want && c->_body == want) || (!want && c->_object));
        if (sameHome) {
            if (c->_body) {
                // A child's place affects the centre of mass and inertia, so the whole body is
                // rebuilt.
                c->_body->dirty = true;  // moved inside the body
            } else {
                c->_object->setCollisionShape(c->Shape());
                c->_object->setWorldTransform(ToBullet(c->ColliderToWorld()));
                c->_object->setUserIndex3(static_cast<int>(LayerMask::Bit(c->gameObject()->layer)));
                // Refreshes the broadphase box at once, so a query right after the move finds the
                // object in its new place.
                _world->updateSingleAabb(c->_object.get());
            }
        } else {
            DetachCollider(c);
            AttachCollider(c);
        }
        // The key is measured against the home the collider has now.
        c->_poseKey = PoseKey(c);
    }
}

// Colliders go first, because attaching and detaching them marks bodies dirty; bodies come next,
// and joints last, as they need the finished bodies. It runs before every query, so the unchanged
// case has to stay cheap.
void PhysicsWorld::Sync() {
    const bool structure = _structureDirty;
    // Cleared, like the counters taken below, before the work starts: a change made during the
    // pass is still seen by the next Sync.
    _structureDirty = false;
    const bool collidersSynced = CollidersAsSynced(structure);
    _synced = true;
    _syncedTransforms = Transform::ChangeCount();
    _syncedTerrains = TerrainData::ChangeCount();
    if (!collidersSynced) SyncColliders(structure);
    // Bodies: rebuild, or follow the transform when the game moved it.
    bool reorder = structure;
    for (auto& r : _bodies) {
        if (r->dirty || !r->body) {
            RebuildBody(*r);
            reorder = true;
            continue;
        }
        std::uint32_t bits = LayerMask::Bit(r->rb->gameObject()->layer);
        // A body carries the bits of its own layer and all its colliders' layers. A changed layer
        // needs just the new bits, no rebuild.
        for (Collider* c : r->colliders) bits |= LayerMask::Bit(c->gameObject()->layer);
        if (bits != r->layerBits) {
            r->layerBits = bits;
            r->body->setUserIndex3(static_cast<int>(bits));
        }
        const Transform* bt = r->rb->transform();
        // An equal version means the transform has not moved since it was last matched with the
        // body.
        if (bt->version() == r->poseVersion) continue;
        btTransform wt(ToBullet(bt->rotation()), ToBullet(bt->position() + bt->rotation() * r->com));
        r->body->setWorldTransform(wt);
        // A kinematic body keeps its old interpolation transform, from which Bullet works out how
        // fast it was moved and so how it pushes others.
        if (!r->rb->_kinematic) r->body->setInterpolationWorldTransform(wt);
        _world->updateSingleAabb(r->body.get());
        r->poseVersion = bt->version();
    }
    if (reorder) {
        _jointsPending = true;
        _writeOrder.clear();
        for (auto& r : _bodies) {
            r->depth = 0;
            // Depth counts the ancestors, so a parent body always comes before the bodies below it
            // in the order. Bodies of equal depth keep the order of _bodies.
            for (const Transform* t = r->rb->transform()->parent(); t; t = t->parent()) ++r->depth;
            _writeOrder.push_back(r.get());
            r->wheels.clear();
        }
        std::stable_sort(_writeOrder.begin(), _writeOrder.end(),
                         [](auto* a, auto* b) { return a->depth < b->depth; });
        // The wheel lists were emptied above and are filled again by current owner. A wheel whose
        // body has no record ends up in no list.
        for (WheelCollider* w : _wheels)
            if (BodyRecord* r = RecordOf(w->attachedRigidbody())) r->wheels.push_back(w);
    }
    BuildJoints();
}

}  // namespace TarnEngine
