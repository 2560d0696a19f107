// PhysicsWorld: the layer filter and material hooks, and the contact and trigger pairs of each
// step delivered as enter, stay and exit callbacks.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldDetail.h"
#include "platform/physics/Rigidbody.h"

namespace TarnEngine {

using namespace PhysicsDetail;

namespace {

constexpr float kTouching = 0.005f;  // m: contact points farther apart than this are not touching

// Joins the masks of every layer in the set: bits 0 and 2 give row 0 or row 2 of the matrix.
std::uint32_t CollidesWithBits(std::uint32_t bits) {
    std::uint32_t m = 0;
    for (int l = 0; l < 32; ++l)
        if (bits & (1u << l)) m |= Physics::CollisionMaskOf(l);
    return m;
}
// A coarse test for compound bodies, which carry several layer bits: one colliding combination is
// enough. CollectPairs checks the two touching colliders' own layers before it reports them.
bool LayersCollide(const btCollisionObject* a, const btCollisionObject* b) {
    auto la = static_cast<std::uint32_t>(a->getUserIndex3()),
         lb = static_cast<std::uint32_t>(b->getUserIndex3());
    return (CollidesWithBits(la) & lb) != 0;
}
bool PairWanted(const btCollisionObject* a, const btCollisionObject* b) {
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;  // triggers: tested by us
    // Neither side could be pushed, so the contact would have no effect.
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    return LayersCollide(a, b);
}

// Bullet asks this when two boxes begin to overlap and keeps the pair while they do. Later changes
// are therefore caught in NearCallback.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return PairWanted(static_cast<btCollisionObject*>(p0->m_clientObject),
                          static_cast<btCollisionObject*>(p1->m_clientObject));
    }
};

const Collider* ColliderOfWrapper(const btCollisionObjectWrapper* w) {
    // Within a compound the wrapper holds the child shape, whose user pointer names the collider.
    // The object's own pointer is a Collider just for objects marked kColliderObject; for a body
    // it is a BodyRecord and must not be cast.
    if (auto* c = static_cast<const Collider*>(w->getCollisionShape()->getUserPointer())) return c;
    const btCollisionObject* o = w->getCollisionObject();
    if (o->getUserIndex() == kColliderObject) return static_cast<const Collider*>(o->getUserPointer());
    return nullptr;
}

float Combine(float a, float b, PhysicMaterialCombine mode) {
    switch (mode) {
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
        default:
            return (a + b) * 0.5f;
    }
}

bool ColliderAlive(const Collider* c) {
    return c && !c->IsDestroyPending() && c->gameObject();
}

// A Rigidbody without a record is not in the simulation and counts as no body.
Rigidbody* BodyOf(const Collider* c) {
    Rigidbody* rb = c->attachedRigidbody();
    return rb && rb->record() ? rb : nullptr;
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

// Velocity of the body at point p, v + w x r, from the values held from before the solver changed
// them; the present ones would already show the bounce. Turning at 2 rad/s about y, a point 1 m
// along x from the centre moves at -2 along z. Without a body the result is zero.
Vec3 PointVelocityBefore(const Collider* c, const Vec3& p) {
    Rigidbody* rb = c->attachedRigidbody();
    const BodyRecord* rp = rb ? rb->record() : nullptr;
    if (!rp || !rp->body) return Vec3(0);
    const BodyRecord& r = *rp;
    return r.preVelocity + glm::cross(r.preAngular, p - ToGlm(r.body->getCenterOfMassPosition()));
}

Collision Header(Collider* self, Collider* other) {
    Collision h;
    h.collider = other;
    h.rigidbody = other->attachedRigidbody();
    h.gameObject = other->gameObject();
    // For a collider on a child object this is the body's transform, while gameObject above stays
    // the collider's own.
    h.transform = h.rigidbody ? h.rigidbody->transform() : other->transform();
    h.thisCollider = self;
    return h;
}

// Gathers the colliders that touch one trigger. Bullet calls needsCollision for each candidate
// near it, then addSingleResult for each contact point found.
struct TriggerProbe : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    const Rigidbody* selfBody;  // the trigger's body, or null
    const PhysicsWorld* world;
    std::vector<Collider*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self) return false;
        // A body passes even when it is the trigger's own; CollectPairs drops that pair once the
        // collider is known.
        if (o->getUserIndex() == kBodyObject) return true;
        if (o->getUserIndex() != kColliderObject) return false;
        // A pair with no body on either side, or both on one body, is never reported: skip its
        // narrow phase (a resting trigger against the static level meshes around it, each step).
        const Rigidbody* other = BodyOf(static_cast<const Collider*>(o->getUserPointer()));
        return other ? other != selfBody : selfBody != nullptr;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        if (cp.getDistance() > kTouching) return 0;
        // Bullet may hand over the two objects in either order, so the trigger's side is looked up
        // each time and the index is taken from the other side.
        bool selfIs0 = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = world->ColliderOf(other, selfIs0 ? i1 : i0);
        // Two shapes can give several contact points, but the collider is listed once.
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

}  // namespace

namespace PhysicsDetail {

// One shape serves every body without colliders. It is static, so no body owns it and it outlives
// their use of it.
btCollisionShape* EmptyShape() {
    static btEmptyShape shape;
    return &shape;
}

std::unique_ptr<btOverlapFilterCallback> MakePairFilter() {
    return std::make_unique<PairFilter>();
}

// The layer matrix may change at run time: check again before each narrow phase.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (PairWanted(a, b)) {
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
    } else if (pair.m_algorithm) {
        // A pair that stopped being wanted (a layer or kind changed at run time) lets go of the
        // contacts it made: its algorithm and manifolds go, as when the boxes part.
        pair.m_algorithm->~btCollisionAlgorithm();
        // The algorithm lives in the dispatcher's memory, so it is destroyed by hand and its
        // memory handed back. With the pointer null, Bullet makes a new one if the pair is wanted
        // again.
        d.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
}

// Friction and bounce of a contact from both colliders' materials.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    // Stands in for a missing material: friction 0.6 and no bounce, the same values the bodies and
    // statics fall back to.
    static const PhysicMaterial kDefault;
    const Collider* c0 = ColliderOfWrapper(w0);
    const Collider* c1 = ColliderOfWrapper(w1);
    auto m0p = c0 ? c0->sharedMaterial() : nullptr;
    auto m1p = c1 ? c1->sharedMaterial() : nullptr;
    const PhysicMaterial& m0 = m0p ? *m0p : kDefault;
    const PhysicMaterial& m1 = m1p ? *m1p : kDefault;
    // When the modes differ, the one later in the enum wins: Average, Minimum, Multiply, Maximum.
    // Friction 0.6 with Average against 0.5 with Multiply gives 0.3.
    cp.m_combinedFriction =
        Combine(m0.dynamicFriction, m1.dynamicFriction, std::max(m0.frictionCombine, m1.frictionCombine));
    cp.m_combinedRestitution =
        Combine(m0.bounciness, m1.bounciness, std::max(m0.bounceCombine, m1.bounceCombine));
    return true;
}

void SendToObject(GameObject* go, const std::function<void(Component*)>& fn) {
    if (!go || go->IsDestroyPending() || !go->activeInHierarchy()) return;
    // Handlers may add or destroy components, so the list is copied as Refs first, and each one is
    // resolved again just before its call.
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components()) comps.emplace_back(c.get());
    for (auto& ref : comps)
        if (Component* c = ref.Get(); c && !c->IsDestroyPending()) fn(c);
}

}  // namespace PhysicsDetail

// Fills now with the pairs touching in this step, keyed by both serials and a trigger flag. Solid
// pairs come from Bullet's manifolds; triggers have none, since PairWanted refuses them, and are
// probed one by one.
void PhysicsWorld::CollectPairs(std::map<PairKey, PairState>& now) {
    // Solid contacts from the manifolds of this step.
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Bullet also keeps points for shapes that are near but still apart; these are no
            // touch yet.
            if (pt.getDistance() > kTouching) continue;
            Collider* a = ColliderOf(m->getBody0(), pt.m_index0);
            Collider* b = ColliderOf(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b || a->_isTrigger || b->_isTrigger) continue;
            if (Physics::GetIgnoreLayerCollision(a->gameObject()->layer, b->gameObject()->layer)) continue;
            Vec3 normalOnB = ToGlm(pt.m_normalWorldOnB);  // from b toward a
            // The lower serial always becomes a, so a pair has the same key in every step
            // whichever way round Bullet stores it. The normal is flipped along with the swap and
            // still points from b toward a.
            if (a->serial() > b->serial()) {
                std::swap(a, b);
                normalOnB = -normalOnB;
            }
            PairKey key{a->serial(), b->serial(), false};
            // All points between the same two colliders, even from several manifolds, add up in
            // one state.
            auto [it, fresh] = now.try_emplace(key);
            PairState& s = it->second;
            // Halfway between the two surfaces, which may overlap or be slightly apart.
            Vec3 p = (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
            if (fresh) {
                s.a = a;
                s.b = b;
                s.ca = Header(a, b);
                s.cb = Header(b, a);
                Vec3 va = PointVelocityBefore(a, p), vb = PointVelocityBefore(b, p);
                // The other side's velocity as seen from this one, taken at the first point alone.
                // If a moves at 10 along x and b stands still, a is told -10 and b is told 10.
                s.ca.relativeVelocity = vb - va;
                s.cb.relativeVelocity = va - vb;
            }
            float j = pt.getAppliedImpulse();
            s.ca.contacts.push_back({p, normalOnB, a, b, pt.getDistance(), j});
            s.cb.contacts.push_back({p, -normalOnB, b, a, pt.getDistance(), j});
            // The push on each side along the normal, summed over the points. With the normal up
            // and an impulse of 5, a gets 5 up and b gets 5 down.
            s.ca.impulse += normalOnB * j;
            s.cb.impulse -= normalOnB * j;
        }
    }
    // Trigger overlaps, trigger against trigger included; one side needs a body.
    for (Collider* t : _colliders) {
        if (!t->_object || !t->_isTrigger) continue;
        Rigidbody* tb = BodyOf(t);
        TriggerProbe probe;
        probe.self = t->_object.get();
        probe.selfBody = tb;
        probe.world = this;
        _world->contactTest(t->_object.get(), probe);
        for (Collider* o : probe.found) {
            if (o == t || !o->_world) continue;
            Rigidbody* ob = BodyOf(o);
            if (!tb && !ob) continue;
            if (tb && tb == ob) continue;
            if (Physics::GetIgnoreLayerCollision(t->gameObject()->layer, o->gameObject()->layer)) continue;
            // Two overlapping triggers find each other in both probes. Ordering by serial gives
            // both finds one key, so the pair is entered once.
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

// Sends the end of a pair to both sides. If either collider no longer exists its Ref gives null
// and neither side is told.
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
    // The colliders have parted, so an exit carries no contact points. The impulse is still that
    // of the last step in touch.
    s.ca.contacts.clear();
    s.cb.contacts.clear();
    if (a && b) {
        Collision ca = s.ca, cb = s.cb;
        SendToSide(a, [&ca](Component* c) { c->OnCollisionExit(ca); });
        SendToSide(b, [&cb](Component* c) { c->OnCollisionExit(cb); });
    }
}

// Compares the pairs of the last step with those of this one. Both maps are sorted by key, so one
// walk over the two sorts them out: old pairs 1-2 and 1-3 against new pairs 1-3 and 2-3 give exit,
// stay and enter in turn.
void PhysicsWorld::Deliver(std::map<PairKey, PairState>& now) {
    enum Kind { Enter, Stay, Exit };
    struct Event {
        PairKey key;
        Kind kind;
        PairState state;
    };
    // Events hold copies of the states, because handlers may change _pairs while they are being
    // delivered.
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
    // The new pairs are in place before any handler runs, so a pair ended by a handler disappears
    // from the current set and the checks below notice it.
    _pairs = std::move(now);
    for (Event& e : events) {
        if (e.kind == Exit) {
            SendExit(e.key, e.state);
            continue;
        }
        if (!_pairs.count(e.key)) continue;  // ended meanwhile (a handler disabled one side)
        Collider* a = e.state.a.Get();
        Collider* b = e.state.b.Get();
        // A collider can be marked for destruction by an earlier handler in this same loop.
        if (!ColliderAlive(a) || !ColliderAlive(b)) continue;
        if (std::get<2>(e.key)) {
            if (e.kind == Enter) {
                SendToSide(a, [b](Component* c) { c->OnTriggerEnter(b); });
                // The first side's handler may have ended the pair, so it is looked up again
                // before the second side is told.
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

}  // namespace TarnEngine
