/*
 * Keeps geometry consistent while it is edited: the per-vertex channels are either empty or as
 * long as the vertex list, and triangle lists take only whole triangles with indices in range. Set
 * the vertices first, since the other setters check against their count. SetVertices leaves the
 * bounds alone, so call RecalculateBounds after moving vertices.
 */
#include "platform/render/Mesh.h"

#include "platform/core/Log.h"
#include "platform/render/GpuContext.h"

namespace TarnEngine {

// The GPU record is left at its defaults on purpose: with shared names, both destructors would
// delete the same buffers.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      _vertices(o._vertices),
      _normals(o._normals),
      _tangents(o._tangents),
      _uv(o._uv),
      _colors(o._colors),
      _submeshes(o._submeshes),
      _bounds(o._bounds) {}

Mesh::~Mesh() {
    GpuContext::ReleaseMesh(_gpu);
}

// Triangles are not checked again here. After shrinking the list, set them anew before
// RecalculateNormals, which indexes the vertices without a range test.
void Mesh::SetVertices(std::vector<Vec3> v) {
    size_t n = v.size();
    _vertices = std::move(v);
    if (_normals.size() != n) _normals.clear();
    if (_tangents.size() != n) _tangents.clear();
    if (_uv.size() != n) _uv.clear();
    if (_colors.size() != n) _colors.clear();
    Touch();
}

namespace {
// An empty list passes, which is how a channel is removed. On a mismatch the caller keeps the old
// channel.
template <typename T>
bool CheckChannel(const char* what, const std::vector<T>& v, size_t n, const std::string& mesh) {
    if (v.empty() || v.size() == n) return true;
    Log::Error("Mesh '" + mesh + "': " + what + " count " + std::to_string(v.size()) +
               " does not match vertex count " + std::to_string(n) + "; ignored");
    return false;
}
}  // namespace

void Mesh::SetNormals(std::vector<Vec3> n) {
    if (CheckChannel("normal", n, _vertices.size(), name)) _normals = std::move(n);
    Touch();
}
void Mesh::SetTangents(std::vector<Vec4> t) {
    if (CheckChannel("tangent", t, _vertices.size(), name)) _tangents = std::move(t);
    Touch();
}
void Mesh::SetUVs(std::vector<Vec2> uv) {
    if (CheckChannel("uv", uv, _vertices.size(), name)) _uv = std::move(uv);
    Touch();
}
void Mesh::SetColors(std::vector<Color> c) {
    if (CheckChannel("colour", c, _vertices.size(), name)) _colors = std::move(c);
    Touch();
}

void Mesh::SetSubMeshCount(int count) {
    // At least one submesh remains; lowering the count discards the last lists.
    _submeshes.resize(static_cast<size_t>(std::max(1, count)));
    Touch();
}

void Mesh::SetTriangles(const std::vector<int>& tris, int submesh) {
    if (submesh < 0) {
        Log::Error("Mesh '" + name + "': negative submesh index; ignored");
        return;
    }
    if (submesh >= subMeshCount()) _submeshes.resize(static_cast<size_t>(submesh) + 1);
    std::vector<int> out;
    out.reserve(tris.size());
    const int n = vertexCount();
    size_t bad = 0;
    // With 4 vertices, the list 0 1 2, 2 3 4, 0 1 keeps the first triangle, drops the second
    // because index 4 is out of range, and never reaches the two left over.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        int a = tris[i], b = tris[i + 1], c = tris[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            ++bad;
            continue;
        }
        out.insert(out.end(), {a, b, c});
    }
    if (bad)
        Log::Error("Mesh '" + name + "': " + std::to_string(bad) +
                   " triangles index past the vertex list; dropped");
    if (tris.size() % 3)
        Log::Error("Mesh '" + name + "': triangle list length is not a multiple of 3; the rest is dropped");
    _submeshes[static_cast<size_t>(submesh)] = std::move(out);
    Touch();
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    // Callers get a reference, so a bad index needs an empty list that outlives the call.
    static const std::vector<int> none;
    if (submesh < 0 || submesh >= subMeshCount()) return none;
    return _submeshes[static_cast<size_t>(submesh)];
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (auto& s : _submeshes) all.insert(all.end(), s.begin(), s.end());
    return all;
}

int Mesh::triangleCount() const {
    size_t n = 0;
    for (auto& s : _submeshes) n += s.size() / 3;
    return static_cast<int>(n);
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _tangents.clear();
    _uv.clear();
    _colors.clear();
    _submeshes.assign(1, {});
    _bounds = Bounds();
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> n(_vertices.size(), Vec3(0));
    for (auto& s : _submeshes)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const Vec3 &a = _vertices[s[i]], &b = _vertices[s[i + 1]], &c = _vertices[s[i + 2]];
            // The cross product is twice the triangle's area long. Summed before normalising, it
            // lets a large face pull a shared normal more than a small one.
            Vec3 f = glm::cross(b - a, c - a);  // outward for clockwise-from-front triangles
            n[s[i]] += f;
            n[s[i + 1]] += f;
            n[s[i + 2]] += f;
        }
    for (auto& v : n) {
        float l = glm::length(v);
        // A vertex with no triangle, or whose faces cancel out, gets an upward normal instead of a
        // division by zero.
        v = l > 1e-12f ? v / l : Vec3(0, 1, 0);
    }
    _normals = std::move(n);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vec3 mn = _vertices[0], mx = _vertices[0];
    for (auto& v : _vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    _bounds = Bounds::FromMinMax(mn, mx);
}

}  // namespace TarnEngine
