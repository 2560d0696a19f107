#pragma once
// A capsule: total height (end to end, caps included) along a local axis (0 x, 1 y, 2 z).
#include "platform/physics/Collider.h"

namespace TarnEngine {

class CapsuleCollider : public ComponentT<CapsuleCollider, Collider> {
public:
    Vec3 center() const { return _center; }
    float radius() const { return _radius; }
    float height() const { return _height; }
    int direction() const { return _direction; }
    void SetCenter(const Vec3& c) {
        _center = c;
        MarkShapeDirty();
    }
    void SetRadius(float r) {
        _radius = r > 0 ? r : 0;
        MarkShapeDirty();
    }
    void SetHeight(float h) {
        _height = h > 0 ? h : 0;
        MarkShapeDirty();
    }
    void SetDirection(int axis) {
        _direction = axis < 0 || axis > 2 ? 1 : axis;
        MarkShapeDirty();
    }
    Vec3 ClosestPoint(const Vec3& worldPoint) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 LocalCenter() const override { return _center; }

private:
    // Scaled radius and half length of the inner segment.
    void Scaled(const Vec3& scale, float& r, float& halfSegment) const;
    Vec3 _center{0};
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace TarnEngine
