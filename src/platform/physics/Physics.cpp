/*
 * Answers ray, line and sphere queries against the active scene's world and keeps the table of
 * which layers collide. A query first fetches the world through QueryWorld, which syncs it, then
 * checks its arguments, turns direction and distance into an end point, and leaves the search to
 * PhysicsWorld. With no active world or unusable arguments it reports a miss. The layer table is
 * static, so it is shared by every world and lasts until it is reset.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace TarnEngine {

// Row i holds one bit for each layer that layer i collides with. At the start all bits are set, so
// everything collides.
std::uint32_t Physics::_matrix[32] = {
    0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
    0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
    0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
    0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};

namespace {
// Syncing here lets a query see transforms moved since the last step. Callers must handle null,
// which means no system or no active world.
PhysicsWorld* QueryWorld() {
    PhysicsSystem* sys = PhysicsSystem::Instance();
    PhysicsWorld* w = sys ? sys->ActiveWorld() : nullptr;
    if (w) w->Sync();
    return w;
}
// A direction near zero length cannot be normalized. An infinite distance passes and is cut later
// by Reach.
bool Valid(const Vec3& dir, float maxDistance) {
    return glm::length(dir) > 1e-12f && maxDistance > 0 && !std::isnan(maxDistance);
}
// Rays of unbounded length are cut at a long but finite distance for Bullet.
float Reach(float maxDistance) {
    // An infinite distance times a zero direction component would give NaN in the end point.
    return std::min(maxDistance, 1.0e5f);
}
}  // namespace

bool Physics::Raycast(const Vec3& o, const Vec3& d, float maxDistance, std::uint32_t mask,
                      QueryTriggerInteraction q) {
    RaycastHit hit;
    return Raycast(o, d, hit, maxDistance, mask, q);
}

bool Physics::Raycast(const Vec3& o, const Vec3& d, RaycastHit& hit, float maxDistance, std::uint32_t mask,
                      QueryTriggerInteraction q) {
    // Reset before the early return, so a miss leaves no data from an earlier query in the
    // caller's hit.
    hit = RaycastHit{};
    PhysicsWorld* w = QueryWorld();
    if (!w || !Valid(d, maxDistance)) return false;
    Vec3 dir = glm::normalize(d);
    return w->RayClosest(o, o + dir * Reach(maxDistance), mask, HitsTriggers(q), hit);
}

bool Physics::Linecast(const Vec3& a, const Vec3& b, RaycastHit& hit, std::uint32_t mask,
                       QueryTriggerInteraction q) {
    hit = RaycastHit{};
    PhysicsWorld* w = QueryWorld();
    if (!w || glm::length(b - a) <= 0) return false;
    return w->RayClosest(a, b, mask, HitsTriggers(q), hit);
}

bool Physics::Linecast(const Vec3& a, const Vec3& b, std::uint32_t mask, QueryTriggerInteraction q) {
    RaycastHit hit;
    return Linecast(a, b, hit, mask, q);
}

bool Physics::SphereCast(const Vec3& o, float radius, const Vec3& d, RaycastHit& hit, float maxDistance,
                         std::uint32_t mask, QueryTriggerInteraction q) {
    hit = RaycastHit{};
    PhysicsWorld* w = QueryWorld();
    // Written as a negation so that a NaN radius is refused too.
    if (!w || !Valid(d, maxDistance) || !(radius > 0)) return false;
    Vec3 dir = glm::normalize(d);
    return w->SphereSweep(o, o + dir * Reach(maxDistance), radius, mask, HitsTriggers(q), hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& o, const Vec3& d, float maxDistance,
                                            std::uint32_t mask, QueryTriggerInteraction q) {
    return RaycastAllIgnoring(nullptr, o, d, maxDistance, mask, q);
}

std::vector<RaycastHit> Physics::RaycastAllIgnoring(const Rigidbody* ignored, const Vec3& o, const Vec3& d,
                                                    float maxDistance, std::uint32_t mask,
                                                    QueryTriggerInteraction q) {
    PhysicsWorld* w = QueryWorld();
    if (!w || !Valid(d, maxDistance)) return {};
    // A body of another world, or not yet in one, has nothing in this one to pass over.
    const BodyRecord* r = ignored ? ignored->record() : nullptr;
    const btCollisionObject* skip = r && r->world == w ? r->body.get() : nullptr;
    Vec3 dir = glm::normalize(d);
    return w->RayAll(o, o + dir * Reach(maxDistance), mask, HitsTriggers(q), skip);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Shifting a 32-bit value by a negative amount or by 32 and more is undefined, so such layers
    // are ignored.
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        // Both rows change together to keep the table symmetric: for layers 8 and 9, bit 9 of row
        // 8 and bit 8 of row 9 are cleared.
        _matrix[a] &= ~(1u << b);
        _matrix[b] &= ~(1u << a);
    } else {
        _matrix[a] |= 1u << b;
        _matrix[b] |= 1u << a;
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (_matrix[a] & (1u << b)) == 0;
}

// A layer outside 0..31 gets an empty mask.
std::uint32_t Physics::CollisionMaskOf(int layer) {
    return layer >= 0 && layer < 32 ? _matrix[layer] : 0;
}

void Physics::ResetLayerCollisionMatrix() {
    for (auto& m : _matrix) m = 0xFFFFFFFFu;
}

}  // namespace TarnEngine
