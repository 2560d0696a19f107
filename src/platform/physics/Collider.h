#pragma once
// Base of every collider. A collider without a Rigidbody in its parents is static geometry;
// with one it becomes part of that body's compound shape. Triggers never push anything: they
// report overlaps with OnTriggerEnter/Stay/Exit (trigger against trigger too), and need a
// Rigidbody on at least one side, as solid contacts need a non-kinematic body.
#include <memory>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicMaterial.h"

class btCollisionShape;
class btCollisionObject;

namespace TarnEngine {

class Rigidbody;
class PhysicsWorld;
struct BodyRecord;

class Collider : public Component {
public:
    Collider();
    Collider(const Collider& o);
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);

    // Shared material; null uses the default (friction 0.6, bounciness 0).
    std::shared_ptr<PhysicMaterial> sharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> m);

    // The body this collider moves with (the nearest Rigidbody in its parents), or null.
    Rigidbody* attachedRigidbody() const;

    // World axis-aligned box around the collider.
    Bounds bounds() const;
    // Closest point on (or in) the collider to a world point; the point itself when inside.
    // Meshes and terrains answer with their bounds.
    virtual Vec3 ClosestPoint(const Vec3& worldPoint) const;
    Vec3 ClosestPointOnBounds(const Vec3& worldPoint) const;

    // Wheel colliders take part in queries only through their own solver.
    virtual bool HasShape() const { return true; }
    // True when data the shape is built from changed since it was built (terrain heights).
    virtual bool ShapeDataChanged() const { return false; }

    void OnEnable() override;
    void OnDisable() override;

    // ---- internal, for the physics world ----
    btCollisionShape* Shape();                   // built on demand for the current scale
    void MarkShapeDirty();                       // parameters changed: rebuild before the next step
    Mat4 ColliderToWorld() const;                // object pose with the collider's centre, no scale
    unsigned serial() const { return _serial; }  // creation order, for stable callback order

protected:
    // A new shape for the given lossy scale of the object (local units times scale).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;
    virtual Vec3 LocalCenter() const { return Vec3(0); }  // in the object's local units
    virtual Bounds ShapelessBounds() const { return Bounds(transform()->position(), Vec3(0)); }
    // Closest point in the collider's own frame (unscaled world units); the default uses bounds.
    Vec3 ClosestPointOnLocalBounds(const Vec3& worldPoint) const;

private:
    friend class PhysicsWorld;
    friend class PhysicsSystem;
    bool _isTrigger = false;
    std::shared_ptr<PhysicMaterial> _material;
    std::unique_ptr<btCollisionShape> _shape;
    Vec3 _shapeScale{1};
    bool _shapeDirty = true;
    unsigned _serial;
    // World bookkeeping.
    PhysicsWorld* _world = nullptr;
    BodyRecord* _body = nullptr;                 // compound owner, when on a body
    std::unique_ptr<btCollisionObject> _object;  // own object when static or a trigger
    bool _inWorldAsTrigger = false;
    int _childIndex = -1;
    // attachedRigidbody, valid while the hierarchy epoch is unchanged.
    mutable Rigidbody* _attachedBody = nullptr;
    mutable unsigned long long _attachedEpoch = 0;
    unsigned _poseKey = 0;
};

}  // namespace TarnEngine
