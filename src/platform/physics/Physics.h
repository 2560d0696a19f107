#pragma once
// Static queries against the active scene's physics world, plus the layer collision matrix.
// Distances in metres; a hit's normal faces the query. Queries hit triggers unless told not
// to (queriesHitTriggers, or QueryTriggerInteraction::Ignore).
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace TarnEngine {

class Rigidbody;

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static Vec3 gravity() { return {0, -9.81f, 0}; }
    static inline bool queriesHitTriggers = true;

    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                        std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity,
                        std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit,
                         std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vec3& start, const Vec3& end,
                         std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere; hits where it starts inside something are not reported.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = Infinity,
                           std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = Infinity,
                                              std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // The same, passing over one body's colliders before any exact test: a ray that starts
    // inside that body (a camera's line of sight from the car it films) pays nothing for it.
    static std::vector<RaycastHit> RaycastAllIgnoring(
        const Rigidbody* ignored, const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
        std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Layer collision matrix (contacts and triggers between layers; queries use masks).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static std::uint32_t CollisionMaskOf(int layer);  // layers that layer collides with
    static void ResetLayerCollisionMatrix();

    static bool HitsTriggers(QueryTriggerInteraction q) {
        return q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }

private:
    static std::uint32_t _matrix[32];
};

}  // namespace TarnEngine
