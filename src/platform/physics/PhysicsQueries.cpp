// PhysicsWorld: ray and sphere-sweep queries filtered by layer mask and trigger choice.
#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace TarnEngine {
namespace {

// Filters in two stages. Object is the coarse test on a whole Bullet object before its shape is
// tested; Accept then judges the single collider that was hit, since one body can carry several
// with different layers.
struct QueryFilter {
    const PhysicsWorld* world;
    std::uint32_t mask;
    bool triggers;
    const btCollisionObject* exclude;
    bool Object(const btCollisionObject* o) const {
        if (o == exclude) return false;
        if (o->getUserIndex() != kColliderObject && o->getUserIndex() != kBodyObject) return false;
        // An object without contact response is passed over when triggers are not wanted.
        if (!triggers && !o->hasContactResponse()) return false;
        return (static_cast<std::uint32_t>(o->getUserIndex3()) & mask) != 0;
    }
    bool Accept(const Collider* c) const {
        // A layer outside 0 to 31 gives a zero bit, so such a collider fails even with a mask of
        // all ones.
        return c && (triggers || !c->isTrigger()) && (LayerMask::Bit(c->gameObject()->layer) & mask) != 0;
    }
};

// For a compound shape Bullet reports part -1 and puts the child's index in m_triangleIndex. For a
// mesh that field is a triangle number, useless as a child index, so 0 is returned, as it is
// without shape info.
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

// Keeps the nearest accepted hit. Bullet shortens the remaining search to m_closestHitFraction,
// which starts at 1, the full ray.
struct ClosestRay : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    RaycastHit hit;
    bool needsCollision(btBroadphaseProxy* p) const override {
        return filter.Object(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = filter.world->ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        // A rejected hit leaves the fraction as it was, so a filtered collider does not hide what
        // lies behind it. On equal fractions the later hit wins.
        if (!filter.Accept(c) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // A normal in object space needs only the rotation, not the position.
        btVector3 n = normalInWorld
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        btVector3 p = from.lerp(to, r.m_hitFraction);
        // The fraction is a share of the ray: 0.25 on a 10 m ray gives a distance of 2.5 m.
        hit = MakeHit(c, ToGlm(p), glm::normalize(ToGlm(n)), (to - from).length() * r.m_hitFraction);
        return r.m_hitFraction;
    }
};

// Collects one hit per collider. m_closestHitFraction is never lowered, so Bullet goes on testing
// to the ray's full length.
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
        btVector3 n = normalInWorld
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        float d = (to - from).length() * r.m_hitFraction;
        // A collider may report several hits, such as two triangles of one mesh; the nearest
        // replaces the others.
        auto it =
            std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider == c; });
        RaycastHit h = MakeHit(c, ToGlm(from.lerp(to, r.m_hitFraction)), glm::normalize(ToGlm(n)), d);
        if (it == hits.end())
            hits.push_back(h);
        else if (d < it->distance)
            *it = h;
        return m_closestHitFraction;  // keep going: every hit counts
    }
};

// The sweep form of ClosestRay. It needs its own found flag because its caller does not look at
// the collider.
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
        // A fraction of zero means the shape already touches at the start. Such colliders are
        // ignored, so the sweep can report what lies further on.
        if (!filter.Accept(c) || r.m_hitFraction <= 0 || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        btVector3 n = normalInWorld
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The point is used as a world point despite its field name. Distance is the travel of the
        // sphere's centre: with radius 0.5 and a wall 4 m ahead on a 10 m sweep, the fraction is
        // 0.35 and the distance 3.5.
        hit = MakeHit(c, ToGlm(r.m_hitPointLocal), glm::normalize(ToGlm(n)),
                      (to - from).length() * r.m_hitFraction);
        found = true;
        return r.m_hitFraction;
    }
};

}  // namespace

// On a miss it returns false and leaves the caller's hit untouched, as do the other single-hit
// queries here.
bool PhysicsWorld::RayClosest(const Vec3& from, const Vec3& to, std::uint32_t mask, bool triggers,
                              RaycastHit& hit, const btCollisionObject* exclude) {
    ClosestRay cb;
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact to the surface
    cb.filter = {this, mask, triggers, exclude};
    cb.from = ToBullet(from);
    cb.to = ToBullet(to);
    _world->rayTest(cb.from, cb.to, cb);
    if (!cb.hit.collider) return false;
    hit = cb.hit;
    return true;
}

// Fills _rayCandidates once for a bundle of rays, which RayClosestAmongCandidates then tests one
// by one. The box must enclose each of those rays, and the list holds pointers into the broadphase
// tree, so it has to be gathered again once that tree changes.
void PhysicsWorld::GatherRayCandidates(const Vec3& boxMin, const Vec3& boxMax) {
    struct Collect : btDbvt::ICollide {
        std::vector<RayCandidate>* out;
        // Bullet calls this for each leaf whose volume overlaps the box.
        void Process(const btDbvtNode* leaf) override {
            out->push_back({leaf, static_cast<btBroadphaseProxy*>(leaf->data)});
        }
    } collect;
    collect.out = &_rayCandidates;
    _rayCandidates.clear();
    // Padded a little: a ray's own box test must never pass a leaf the gathering missed.
    const Vec3 pad(0.01f);
    const btDbvtVolume box = btDbvtVolume::FromMM(ToBullet(boxMin - pad), ToBullet(boxMax + pad));
    // The moving set, then the fixed one, each depth first: the order a world ray test visits.
    for (const btDbvt& set : _broadphase->m_sets)
        set.collideTVNoStackAlloc(set.m_root, box, _candidateStack, collect);
}

// Gives the nearest hit as RayClosest does, but walks the gathered list instead of the whole tree.
// The two ends must differ, as the direction is normalized.
bool PhysicsWorld::RayClosestAmongCandidates(const Vec3& from, const Vec3& to, std::uint32_t mask,
                                             bool triggers, RaycastHit& hit,
                                             const btCollisionObject* exclude) {
    ClosestRay cb;
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    cb.filter = {this, mask, triggers, exclude};
    cb.from = ToBullet(from);
    cb.to = ToBullet(to);
    // The ray's direction terms as the world ray test derives them for its box tests.
    btVector3 dir = cb.to - cb.from;
    dir.normalize();
    btVector3 inverse;
    unsigned signs[3];
    for (int i = 0; i < 3; ++i) {
        // A zero component gets a huge inverse instead of a division by zero. The sign picks which
        // box corner is entered first: for a ray from the origin to (0,-2,0), y has inverse -1 and
        // sign 1, so the upper face comes first.
        inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        signs[i] = inverse[i] < btScalar(0);
    }
    // With a unit direction this is the ray's length, the furthest a box may begin.
    const btScalar lambdaMax = dir.dot(cb.to - cb.from);
    const btTransform fromT(btQuaternion::getIdentity(), cb.from), toT(btQuaternion::getIdentity(), cb.to);
    for (const RayCandidate& c : _rayCandidates) {
        // A hit at the very start cannot be beaten, so the rest is skipped.
        if (cb.m_closestHitFraction == btScalar(0)) break;
        const btVector3 bounds[2] = {c.leaf->volume.Mins(), c.leaf->volume.Maxs()};
        btScalar tmin = 1;
        if (!btRayAabb2(cb.from, inverse, signs, bounds, tmin, 0, lambdaMax)) continue;
        if (!cb.needsCollision(c.proxy)) continue;
        auto* object = static_cast<btCollisionObject*>(c.proxy->m_clientObject);
        // The same callback serves all candidates, so each test is already cut short by the best
        // hit so far.
        btCollisionWorld::rayTestSingle(fromT, toT, object, object->getCollisionShape(),
                                        object->getWorldTransform(), cb);
    }
    if (!cb.hit.collider) return false;
    hit = cb.hit;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RayAll(const Vec3& from, const Vec3& to, std::uint32_t mask,
                                             bool triggers) {
    AllRays cb;
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    cb.filter = {this, mask, triggers, nullptr};
    cb.from = ToBullet(from);
    cb.to = ToBullet(to);
    _world->rayTest(cb.from, cb.to, cb);
    // Bullet reports hits in tree order. The stable sort puts the nearest first and keeps equal
    // distances in the order found.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return cb.hits;
}

bool PhysicsWorld::SphereSweep(const Vec3& from, const Vec3& to, float radius, std::uint32_t mask,
                               bool triggers, RaycastHit& hit) {
    btSphereShape sphere(radius);
    ClosestSweep cb;
    cb.filter = {this, mask, triggers, nullptr};
    cb.from = ToBullet(from);
    cb.to = ToBullet(to);
    // A sphere looks the same from all sides, so both ends use the identity rotation.
    btTransform a(btQuaternion::getIdentity(), cb.from), b(btQuaternion::getIdentity(), cb.to);
    _world->convexSweepTest(&sphere, a, b, cb, 0);
    if (!cb.found) return false;
    hit = cb.hit;
    return true;
}

}  // namespace TarnEngine
