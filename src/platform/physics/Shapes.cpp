// Shape building and closest points for the primitive and mesh colliders.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace TarnEngine {
namespace {

float MaxAbs(const Vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// A point in the collider's frame (unscaled, metres) and back.
Vec3 ToLocal(const Collider& c, const Vec3& p) {
    return Vec3(glm::inverse(c.ColliderToWorld()) * Vec4(p, 1));
}
Vec3 ToWorld(const Collider& c, const Vec3& p) {
    return Vec3(c.ColliderToWorld() * Vec4(p, 1));
}

// A triangle mesh shape that owns its triangles.
struct MeshStorage {
    std::unique_ptr<btTriangleMesh> mesh = std::make_unique<btTriangleMesh>();
};
struct OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
        : MeshStorage{std::move(m)}, btBvhTriangleMeshShape(MeshStorage::mesh.get(), true) {}
};

// A height field that owns its samples.
struct HeightStorage {
    std::vector<float> samples;
};
// Its box spans the terrain's whole height range (0..size.y), so every body over the terrain
// overlaps it and each step walks the cells under the body only to reject every triangle by
// height. The shape knows its lowest and highest vertex: a query box wholly above or below that
// band meets no triangle, and the walk is skipped (the base class rejects a triangle whose height
// range misses the box's, and every triangle lies inside the band, so nothing else changes).
struct OwnedHeightShape : private HeightStorage, public btHeightfieldTerrainShape {
    OwnedHeightShape(std::vector<float> s, int res, float maxH)
        : HeightStorage{std::move(s)},
          btHeightfieldTerrainShape(res, res, HeightStorage::samples.data(), 1.0f, 0.0f, maxH, 1, PHY_FLOAT,
                                    false),
          _res(res) {
        MeasureBand();
    }

    void setLocalScaling(const btVector3& scaling) override {
        btHeightfieldTerrainShape::setLocalScaling(scaling);
        MeasureBand();
    }

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override {
        if (_banded && (aabbMin.y() > _highest || aabbMax.y() < _lowest)) return;
        btHeightfieldTerrainShape::processAllTriangles(callback, aabbMin, aabbMax);
    }

private:
    // A vertex's height is (sample − origin) × scale, monotonic in the sample, so the lowest and
    // highest samples give the band's ends exactly as the vertices are computed.
    void MeasureBand() {
        const std::vector<float>& h = HeightStorage::samples;
        _banded = !h.empty() && std::none_of(h.begin(), h.end(), [](float v) { return std::isnan(v); });
        if (!_banded) return;
        auto [lo, hi] = std::minmax_element(h.begin(), h.end());
        btVector3 a, b;
        const auto at = [&](std::vector<float>::const_iterator it, btVector3& v) {
            const int i = static_cast<int>(it - h.begin());
            getVertex(i % _res, i / _res, v);
        };
        at(lo, a);
        at(hi, b);
        _lowest = std::min(a.y(), b.y());
        _highest = std::max(a.y(), b.y());
    }
    int _res;
    bool _banded = false;
    btScalar _lowest = 0, _highest = 0;  // m, in the shape's frame
};

}  // namespace

// ---------------------------------------------------------------- box

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
    Vec3 h = glm::abs(_size * scale) * 0.5f;
    h = glm::max(h, Vec3(0.001f));
    // The margin stays inside the half extents, so the box keeps its exact size.
    return std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
}

Vec3 BoxCollider::ClosestPoint(const Vec3& p) const {
    Vec3 h = glm::abs(_size * transform()->lossyScale()) * 0.5f;
    return ToWorld(*this, glm::clamp(ToLocal(*this, p), -h, h));
}

// ---------------------------------------------------------------- sphere

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
    return std::make_unique<btSphereShape>(std::max(0.001f, _radius * MaxAbs(scale)));
}

Vec3 SphereCollider::ClosestPoint(const Vec3& p) const {
    float r = _radius * MaxAbs(transform()->lossyScale());
    Vec3 c = ToWorld(*this, Vec3(0));
    Vec3 d = p - c;
    float len = glm::length(d);
    return len <= r ? p : c + d * (r / len);
}

// ---------------------------------------------------------------- capsule

void CapsuleCollider::Scaled(const Vec3& scale, float& r, float& halfSegment) const {
    Vec3 s = glm::abs(scale);
    float axisScale = s[_direction];
    float radial = std::max(s[(_direction + 1) % 3], s[(_direction + 2) % 3]);
    r = std::max(0.001f, _radius * radial);
    halfSegment = std::max(0.0f, _height * axisScale * 0.5f - r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
    float r, half;
    Scaled(scale, r, half);
    switch (_direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, half * 2);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, half * 2);
        default:
            return std::make_unique<btCapsuleShape>(r, half * 2);
    }
}

Vec3 CapsuleCollider::ClosestPoint(const Vec3& p) const {
    float r, half;
    Scaled(transform()->lossyScale(), r, half);
    Vec3 l = ToLocal(*this, p);
    Vec3 axis(0);
    axis[_direction] = 1;
    Vec3 onSeg = axis * std::clamp(glm::dot(l, axis), -half, half);
    Vec3 d = l - onSeg;
    float len = glm::length(d);
    if (len <= r) return p;
    return ToWorld(*this, onSeg + d * (r / len));
}

// ---------------------------------------------------------------- mesh

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    std::vector<int> kept;
    kept.reserve(triangles.size());
    size_t dropped = 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        bool ok = true;
        for (size_t k = 0; k < 3; ++k)
            ok = ok && triangles[i + k] >= 0 && static_cast<size_t>(triangles[i + k]) < vertices.size();
        if (ok)
            kept.insert(kept.end(), triangles.begin() + static_cast<long>(i),
                        triangles.begin() + static_cast<long>(i) + 3);
        else
            ++dropped;
    }
    if (dropped || triangles.size() % 3)
        Log::Error("MeshCollider '" + name() + "': dropped " + std::to_string(dropped) +
                   " triangles with indices out of range" +
                   (triangles.size() % 3 ? " and a partial triangle" : ""));
    _vertices = std::move(vertices);
    _triangles = std::move(kept);
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale) const {
    if (_convex || _triangles.empty()) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vec3& v : _vertices) {
            Vec3 s = v * scale;
            hull->addPoint(btVector3(s.x, s.y, s.z), false);
        }
        if (_vertices.empty()) hull->addPoint(btVector3(0, 0, 0), false);
        hull->setMargin(0.01f);
        hull->recalcLocalAabb();
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        Vec3 a = _vertices[_triangles[i]] * scale, b = _vertices[_triangles[i + 1]] * scale,
             c = _vertices[_triangles[i + 2]] * scale;
        mesh->addTriangle(btVector3(a.x, a.y, a.z), btVector3(b.x, b.y, b.z), btVector3(c.x, c.y, c.z));
    }
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

// ---------------------------------------------------------------- terrain

std::unique_ptr<btCollisionShape> TerrainCollider::CreateShape(const Vec3&) const {
    if (!_data) return std::make_unique<btBoxShape>(btVector3(0.001f, 0.001f, 0.001f));
    int res = _data->heightmapResolution();
    std::vector<float> metres(static_cast<size_t>(res) * res);
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x) metres[static_cast<size_t>(z) * res + x] = _data->GetHeight(x, z);
    float maxH = std::max(_data->size.y, 0.001f);
    auto s = std::make_unique<OwnedHeightShape>(std::move(metres), res, maxH);
    s->setLocalScaling(btVector3(_data->size.x / (res - 1), 1.0f, _data->size.z / (res - 1)));
    _dataVersion = _data->version();
    return s;
}

}  // namespace TarnEngine
