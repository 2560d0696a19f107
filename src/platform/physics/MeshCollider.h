#pragma once
// A triangle mesh (static geometry) or, with convex set, the convex hull of the vertices,
// cooked at run time (the only kind a moving body can carry). Vertices are in local units;
// triangles are three indices each into the vertices.
#include <vector>

#include "platform/physics/Collider.h"

namespace TarnEngine {

class MeshCollider : public ComponentT<MeshCollider, Collider> {
public:
    bool convex() const { return _convex; }
    void SetConvex(bool c) {
        _convex = c;
        MarkShapeDirty();
    }
    // Indices out of range are dropped with an error, as is a trailing partial triangle.
    void SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
    const std::vector<Vec3>& vertices() const { return _vertices; }
    const std::vector<int>& triangles() const { return _triangles; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;

private:
    bool _convex = false;
    std::vector<Vec3> _vertices;
    std::vector<int> _triangles;
};

}  // namespace TarnEngine
