/*
 * Holds the box's parameters and marks the shape dirty on each change, so the base class has
 * CreateShape build a new one when it is next needed.
 */
#pragma once
// A box: centre and full size in the object's local units.
#include "platform/physics/Collider.h"

namespace TarnEngine {

class BoxCollider : public ComponentT<BoxCollider, Collider> {
public:
    Vec3 center() const { return _center; }
    Vec3 size() const { return _size; }
    void SetCenter(const Vec3& c) {
        _center = c;
        MarkShapeDirty();
    }
    void SetSize(const Vec3& s) {
        // Drops signs: (-2, 1, 3) is stored as (2, 1, 3).
        _size = glm::abs(s);
        MarkShapeDirty();
    }
    Vec3 ClosestPoint(const Vec3& worldPoint) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 LocalCenter() const override { return _center; }

private:
    Vec3 _center{0};
    Vec3 _size{1};
};

}  // namespace TarnEngine
