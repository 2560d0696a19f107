/*
 * Collects vertices and per-submesh index lists, then copies them into a Mesh. Vertex returns the
 * index that the triangle calls expect, so vertices come first. Tri compares each triangle's
 * winding with the wanted direction and turns it if needed; Quad, FlatQuad and Box all end there,
 * while QuadAsIs bypasses the turning. Build leaves the builder unchanged.
 */
#include "platform/render/MeshBuilder.h"

#include <array>

namespace TarnEngine {

int MeshBuilder::Vertex(const Vec3& p, const Vec3& n, const Vec2& uv, const Color& c) {
    _v.push_back(p);
    _n.push_back(n);
    _uv.push_back(uv);
    _c.push_back(c);
    return static_cast<int>(_v.size()) - 1;
}

// A submesh past the end is created on demand. The vertex indices are not range checked and must
// come from Vertex.
void MeshBuilder::Tri(int sub, int a, int b, int c, const Vec3* hint) {
    if (sub >= static_cast<int>(_subs.size())) _subs.resize(static_cast<size_t>(sub) + 1);
    const Vec3 &pa = _v[a], &pb = _v[b], &pc = _v[c];
    Vec3 f = glm::cross(pb - pa, pc - pa);
    // The squared length is tested, so the limit is a cross product of 1e-10. Such a sliver has no
    // dependable facing; its vertices stay in the list.
    if (glm::dot(f, f) < 1e-20f) return;  // degenerate
    Vec3 want = hint ? *hint : _n[a] + _n[b] + _n[c];
    // Swapping two corners reverses the facing. Without a hint, the sum of the three normals
    // decides, so they should roughly agree.
    if (glm::dot(f, want) < 0) std::swap(b, c);
    _subs[static_cast<size_t>(sub)].insert(_subs[static_cast<size_t>(sub)].end(), {a, b, c});
}

// Corners go around the outline; the halves share the diagonal from a to c and are turned
// independently.
void MeshBuilder::Quad(int sub, int a, int b, int c, int d, const Vec3* hint) {
    Tri(sub, a, b, c, hint);
    Tri(sub, a, c, d, hint);
}

void MeshBuilder::QuadAsIs(int sub, int a, int b, int c, int d) {
    if (sub >= static_cast<int>(_subs.size())) _subs.resize(static_cast<size_t>(sub) + 1);
    auto& out = _subs[static_cast<size_t>(sub)];
    for (auto [x, y, z] : {std::array<int, 3>{a, b, c}, std::array<int, 3>{a, c, d}}) {
        Vec3 f = glm::cross(_v[y] - _v[x], _v[z] - _v[x]);
        if (glm::dot(f, f) >= 1e-20f) out.insert(out.end(), {x, y, z});
    }
}

void MeshBuilder::FlatQuad(int sub, const Vec3& centre, const Vec3& normal, const Vec3& up, float hr,
                           float hu, const Color& c, Vec2 uvScale) {
    // The part of up that lies along the normal is removed, so up may be tilted but must not be
    // parallel to it. For normal +y and up +z, right comes out as +x.
    Vec3 n = glm::normalize(normal), u = glm::normalize(up - n * glm::dot(up, n)), r = glm::cross(n, u);
    int a = Vertex(centre - r * hr - u * hu, n, Vec2(0, 0) * uvScale, c);
    int b = Vertex(centre - r * hr + u * hu, n, Vec2(0, 1) * uvScale, c);
    int cc = Vertex(centre + r * hr + u * hu, n, Vec2(1, 1) * uvScale, c);
    int d = Vertex(centre + r * hr - u * hu, n, Vec2(1, 0) * uvScale, c);
    Quad(sub, a, b, cc, d, &n);
}

// Faces share no vertices, which keeps the edges hard. Passing the face size as uvScale makes one
// texture unit equal one metre.
void MeshBuilder::Box(int sub, const Vec3& ctr, const Vec3& size, const Color& c) {
    Vec3 h = size * 0.5f;
    FlatQuad(sub, ctr + Vec3(h.x, 0, 0), {1, 0, 0}, {0, 1, 0}, h.z, h.y, c, {size.z, size.y});
    FlatQuad(sub, ctr - Vec3(h.x, 0, 0), {-1, 0, 0}, {0, 1, 0}, h.z, h.y, c, {size.z, size.y});
    FlatQuad(sub, ctr + Vec3(0, h.y, 0), {0, 1, 0}, {0, 0, 1}, h.x, h.z, c, {size.x, size.z});
    FlatQuad(sub, ctr - Vec3(0, h.y, 0), {0, -1, 0}, {0, 0, 1}, h.x, h.z, c, {size.x, size.z});
    FlatQuad(sub, ctr + Vec3(0, 0, h.z), {0, 0, 1}, {0, 1, 0}, h.x, h.y, c, {size.x, size.y});
    FlatQuad(sub, ctr - Vec3(0, 0, h.z), {0, 0, -1}, {0, 1, 0}, h.x, h.y, c, {size.x, size.y});
}

MeshPtr MeshBuilder::Build(const std::string& name, bool recalcNormals, bool withColors) const {
    auto m = std::make_shared<Mesh>(name);
    // Vertices go in first because the mesh checks both channel lengths and triangle indices
    // against them. Setting the submesh count before the triangles keeps empty submeshes at the
    // end.
    m->SetVertices(_v);
    m->SetNormals(_n);
    m->SetUVs(_uv);
    if (withColors) m->SetColors(_c);
    m->SetSubMeshCount(static_cast<int>(_subs.size()));
    for (size_t s = 0; s < _subs.size(); ++s) m->SetTriangles(_subs[s], static_cast<int>(s));
    if (recalcNormals) m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

}  // namespace TarnEngine
