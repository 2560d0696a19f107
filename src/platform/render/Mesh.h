#pragma once
// Geometry on the CPU: vertices (metres, object space), normals, tangents, uvs, colours and
// triangle lists per submesh (clockwise seen from the front, three indices per triangle).
// Everything stays readable and writable (damage dents vertices, then recalculates normals and
// bounds). The GPU copy is made lazily by the renderer on first draw and refreshed after edits,
// so meshes are safe to build and edit headless.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Math.h"

namespace TarnEngine {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string n) : name(std::move(n)) {}
    Mesh(const Mesh& o);  // a copy has no GPU buffers of its own yet
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    std::string name;
    bool isReadable() const { return true; }

    const std::vector<Vec3>& vertices() const { return _vertices; }
    const std::vector<Vec3>& normals() const { return _normals; }
    const std::vector<Vec4>& tangents() const { return _tangents; }
    const std::vector<Vec2>& uv() const { return _uv; }
    const std::vector<Color>& colors() const { return _colors; }
    int vertexCount() const { return static_cast<int>(_vertices.size()); }

    // Setting vertices keeps the other channels only when their length still matches.
    void SetVertices(std::vector<Vec3> v);
    void SetNormals(std::vector<Vec3> n);
    void SetTangents(std::vector<Vec4> t);
    void SetUVs(std::vector<Vec2> uv);
    void SetColors(std::vector<Color> c);

    int subMeshCount() const { return static_cast<int>(_submeshes.size()); }
    void SetSubMeshCount(int count);
    // Indices out of range are dropped with an error logged; a partial triangle is dropped.
    void SetTriangles(const std::vector<int>& triangles, int submesh = 0);
    const std::vector<int>& GetTriangles(int submesh) const;
    std::vector<int> triangles() const;  // all submeshes, in order
    int triangleCount() const;

    void Clear();  // removes all geometry
    // Smooth normals from the triangles (area weighted; shared vertices share a normal).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return _bounds; }
    void SetBounds(const Bounds& b) { _bounds = b; }

    // Bumped on every edit; the renderer re-uploads when it changes.
    std::uint64_t version() const { return _version; }

    // GPU side, for the renderer only.
    struct Gpu {
        unsigned vao = 0, vbo = 0, ibo = 0;
        std::uint64_t version = ~0ull;
        std::uint64_t context = 0;                // the GL context generation that owns the names
        std::vector<std::pair<int, int>> ranges;  // (first index, count) per submesh
    };
    Gpu& gpu() const { return _gpu; }

private:
    void Touch() { ++_version; }
    std::vector<Vec3> _vertices, _normals;
    std::vector<Vec4> _tangents;
    std::vector<Vec2> _uv;
    std::vector<Color> _colors;
    std::vector<std::vector<int>> _submeshes{1};
    Bounds _bounds;
    std::uint64_t _version = 1;
    mutable Gpu _gpu;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace TarnEngine
