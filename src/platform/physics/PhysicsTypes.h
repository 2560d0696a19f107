#pragma once
// Plain values shared by the physics components: force modes, query options, contact and hit
// records. Units: metres, seconds, kilograms, newtons; directions are unit world vectors.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace TarnEngine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

enum class ForceMode {
    Force,           // N, scaled by mass and the step
    Acceleration,    // m/s², ignores mass
    Impulse,         // N·s, applied at once, scaled by mass
    VelocityChange,  // m/s, applied at once, ignores mass
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Freeze flags for Rigidbody::constraints.
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 1 << 1;
constexpr int FreezePositionY = 1 << 2;
constexpr int FreezePositionZ = 1 << 3;
constexpr int FreezeRotationX = 1 << 4;
constexpr int FreezeRotationY = 1 << 5;
constexpr int FreezeRotationZ = 1 << 6;
constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

// Bit masks over GameObject::layer (0..31).
namespace LayerMask {
constexpr std::uint32_t Everything = 0xFFFFFFFFu;
constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);  // all but layer 2, "Ignore Raycast"
constexpr std::uint32_t Bit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}
}  // namespace LayerMask

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0};  // points from the other collider toward this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;  // metres, negative when penetrating
    float impulse = 0;     // N·s along the normal in the last step
};

// What a component receives in OnCollisionEnter/Stay/Exit. "other" is the collider it touches.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Collider* thisCollider = nullptr;
    Vec3 relativeVelocity{0};            // other's velocity minus this one's at the contact, before the step
    Vec3 impulse{0};                     // total contact impulse on this collider in the step (N·s)
    std::vector<ContactPoint> contacts;  // empty on exit
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform() const;
};

}  // namespace TarnEngine
