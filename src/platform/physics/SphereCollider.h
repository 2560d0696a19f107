#pragma once
// A sphere: centre and radius in local units (scaled by the largest axis of the scale).
#include "platform/physics/Collider.h"

namespace TarnEngine {

class SphereCollider : public ComponentT<SphereCollider, Collider> {
public:
    Vec3 center() const { return _center; }
    float radius() const { return _radius; }
    void SetCenter(const Vec3& c) {
        _center = c;
        MarkShapeDirty();
    }
    void SetRadius(float r) {
        _radius = r > 0 ? r : 0;
        MarkShapeDirty();
    }
    Vec3 ClosestPoint(const Vec3& worldPoint) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 LocalCenter() const override { return _center; }

private:
    Vec3 _center{0};
    float _radius = 0.5f;
};

}  // namespace TarnEngine
