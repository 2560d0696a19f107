/*
 * Keeps skid sections in a fixed ring and turns them into one quad mesh. AddSkidMark stores a
 * section with its two edge points and flags the change; LateUpdate then rebuilds the mesh once
 * for all marks added since. Indices run on past the ring size and are reduced by modulo for
 * access, which lets Rebuild tell when a predecessor may have been overwritten. Awake must run
 * first, and maxMarks must keep its value afterwards because it sized the ring.
 */
#include "vehicle/Skidmarks.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace TarnGame {

using namespace TarnEngine;

namespace {
bool IsZero(const Vec3& v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}
}  // namespace

void Skidmarks::Awake() {
    transform()->SetPosition(Vec3(0));
    // A ring size of 0 would make the later % n divide by zero.
    if (maxMarks < 1) maxMarks = 1;
    _skidmarks.assign(static_cast<size_t>(maxMarks), markSection{});
    auto* filter = gameObject()->GetOrAddComponent<MeshFilter>();
    if (!filter->sharedMesh) filter->SetSharedMesh(std::make_shared<Mesh>("Skidmarks"));
    _mesh = filter->sharedMesh;
    if (!gameObject()->GetComponent<MeshRenderer>()) {
        auto mat = Material::Create("Skidmarks", ShaderKind::Unlit, color);
        mat->blend = BlendMode::Transparent;
        mat->depthWrite = false;
        auto* r = gameObject()->AddComponent<MeshRenderer>(mat);
        r->castShadows = false;
    }
}

int Skidmarks::AddSkidMark(const Vec3& pos, const Vec3& normal, float intensity, float width, int lastIndex) {
    if (_skidmarks.empty()) return -1;
    if (intensity > 1) intensity = 1;
    if (intensity < 0 || IsZero(pos) || IsZero(normal)) return -1;
    const int n = maxMarks;
    if (lastIndex > 0) {
        const Vec3 d = pos - _skidmarks[static_cast<size_t>(lastIndex % n)].pos;
        // Handing back lastIndex keeps the strip's end where it was, so slow movement adds up
        // until the squared gap reaches 0.1, about 0.32 m, with the default setting.
        if (glm::dot(d, d) < minDistance) return lastIndex;
    }
    markSection& cur = _skidmarks[static_cast<size_t>(_numMarks % n)];
    cur.pos = pos + normal * groundOffset;
    cur.normal = normal;
    cur.intensity = intensity;
    cur.lastIndex = lastIndex;
    if (lastIndex != -1) {
        markSection& prev = _skidmarks[static_cast<size_t>(lastIndex % n)];
        Vec3 dir = cur.pos - prev.pos;
        // A step along +z with normal +y gives side (-1, 0, 0), so a width of 0.2 puts posl 0.1
        // towards -x and posr 0.1 towards +x.
        Vec3 side = glm::cross(dir, normal);
        float len = glm::length(side);
        side = len < 0.00001f ? Vec3(0) : side / len;
        cur.tangent = Vec4(side, 1);
        cur.posl = cur.pos + side * width * 0.5f;
        cur.posr = cur.pos - side * width * 0.5f;
        // A strip's first section has no direction of its own, so its edges are filled in when the
        // second one arrives.
        if (prev.lastIndex == -1) {
            prev.tangent = cur.tangent;
            prev.posl = prev.pos + side * width * 0.5f;
            prev.posr = prev.pos - side * width * 0.5f;
        }
    }
    int index = _numMarks;
    ++_numMarks;
    _updated = true;
    return index;
}

void Skidmarks::Clean() {
    // Only the count is reset; the old sections stay in the ring, but Rebuild then visits none and
    // leaves the mesh empty.
    _numMarks = 0;
    _updated = true;
}

void Skidmarks::LateUpdate() {
    if (_updated) Rebuild();
}

void Skidmarks::Rebuild() {
    _updated = false;
    if (!_mesh) return;
    _mesh->Clear();
    const int n = maxMarks;
    const int limit = std::min(_numMarks, n);
    int counted = 0;
    for (int i = 0; i < limit; ++i) {
        const auto& s = _skidmarks[static_cast<size_t>(i)];
        // The second loop must skip by this same test, because the count sizes the arrays. With n
        // = 1024 and 1030 marks the ring holds 6 to 1029, and only predecessors above 6 pass.
        if (s.lastIndex != -1 && s.lastIndex > _numMarks - n) ++counted;
    }
    std::vector<Vec3> verts(static_cast<size_t>(counted) * 4, Vec3(0)), norms(verts.size(), Vec3(0));
    std::vector<Vec4> tans(verts.size(), Vec4(0));
    std::vector<Color> cols(verts.size(), Color(0, 0, 0, 0));
    std::vector<Vec2> uvs(verts.size(), Vec2(0));
    std::vector<int> tris(static_cast<size_t>(counted) * 6, 0);
    int q = 0;
    _quads = 0;
    for (int i = 0; i < limit; ++i) {
        const auto& cur = _skidmarks[static_cast<size_t>(i)];
        if (cur.lastIndex == -1 || cur.lastIndex <= _numMarks - n) continue;
        const auto& prev = _skidmarks[static_cast<size_t>(cur.lastIndex % n)];
        const size_t v = static_cast<size_t>(q) * 4, t = static_cast<size_t>(q) * 6;
        ++q;
        // The quad's place is already counted, so skipping it leaves its six indices at 0, which
        // form triangles without area.
        if (IsZero(prev.pos) || IsZero(prev.normal) || glm::length(prev.pos - cur.pos) >= 1.0f) continue;
        verts[v] = prev.posl;
        verts[v + 1] = prev.posr;
        verts[v + 2] = cur.posl;
        verts[v + 3] = cur.posr;
        norms[v] = norms[v + 1] = prev.normal;
        norms[v + 2] = norms[v + 3] = cur.normal;
        tans[v] = tans[v + 1] = prev.tangent;
        tans[v + 2] = tans[v + 3] = cur.tangent;
        cols[v] = cols[v + 1] = Color(0, 0, 0, prev.intensity);
        cols[v + 2] = cols[v + 3] = Color(0, 0, 0, cur.intensity);
        uvs[v] = {0, 0};
        uvs[v + 1] = {1, 0};
        uvs[v + 2] = {0, 1};
        uvs[v + 3] = {1, 1};
        const int b = static_cast<int>(v);
        // For the second quad b is 4, giving 4, 6, 5 and 6, 7, 5, both wound the same way.
        int idx[6] = {b, b + 2, b + 1, b + 2, b + 3, b + 1};
        for (int k = 0; k < 6; ++k) tris[t + static_cast<size_t>(k)] = idx[k];
        ++_quads;
    }
    _mesh->SetVertices(std::move(verts));
    _mesh->SetNormals(std::move(norms));
    _mesh->SetTangents(std::move(tans));
    _mesh->SetColors(std::move(cols));
    _mesh->SetUVs(std::move(uvs));
    _mesh->SetTriangles(tris);
    _mesh->RecalculateBounds();
}

}  // namespace TarnGame
