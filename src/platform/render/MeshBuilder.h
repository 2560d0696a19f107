#pragma once
// Accumulates vertices and triangles for procedural meshes. Triangles are turned to face the
// way their vertex normals (or an explicit hint) point, so callers never track winding.
#include <vector>

#include "platform/render/Mesh.h"

namespace TarnEngine {

class MeshBuilder {
public:
    explicit MeshBuilder(int submeshes = 1) : _subs(static_cast<size_t>(std::max(1, submeshes))) {}

    int Vertex(const Vec3& p, const Vec3& n = Vec3(0, 1, 0), const Vec2& uv = Vec2(0),
               const Color& c = Color::White());
    // Faces along the vertices' normals, or along hint when one is given.
    void Tri(int sub, int a, int b, int c, const Vec3* hint = nullptr);
    void Quad(int sub, int a, int b, int c, int d, const Vec3* hint = nullptr);
    // Takes the winding as given (a b c, a c d); degenerate halves are skipped.
    void QuadAsIs(int sub, int a, int b, int c, int d);
    // A flat quad with its own four vertices: centre, outward normal, an up direction in the
    // plane, half sizes along right (cross(n, up)) and up.
    void FlatQuad(int sub, const Vec3& centre, const Vec3& normal, const Vec3& up, float halfRight,
                  float halfUp, const Color& c = Color::White(), Vec2 uvScale = Vec2(1));
    // An axis-aligned box (own vertices per face, flat normals).
    void Box(int sub, const Vec3& centre, const Vec3& size, const Color& c = Color::White());

    int vertexCount() const { return static_cast<int>(_v.size()); }
    Vec3& position(int i) { return _v[static_cast<size_t>(i)]; }
    // recalcNormals: smooth normals from the triangles instead of the given ones.
    MeshPtr Build(const std::string& name, bool recalcNormals = false, bool withColors = true) const;

private:
    std::vector<Vec3> _v, _n;
    std::vector<Vec2> _uv;
    std::vector<Color> _c;
    std::vector<std::vector<int>> _subs;
};

}  // namespace TarnEngine
