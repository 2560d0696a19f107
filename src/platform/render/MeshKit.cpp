/*
 * Makes primitive shapes, road strips and props as meshes. The shapes pass positions and outward
 * normals to a MeshBuilder, which settles the winding, and return what its Build makes. Round
 * parts come from Revolve, which sweeps a profile around an axis, with Disc closing open ends.
 * StraightRoad only lays out points and leaves the rest to RoadStrip. Road and wheel meshes use
 * two submeshes, so their parts can take different materials.
 */
#include "platform/render/MeshKit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/MeshBuilder.h"

namespace TarnEngine::MeshKit {

namespace {
constexpr float kTau = 6.28318530718f;

// Maps a (x, y-up, z) frame so that the local "up" runs along the given axis.
Vec3 AlongAxis(Axis axis, const Vec3& p) {
    // Both turned cases are pure rotations, not mirrorings. For X, the point (r, h, 0) becomes (h,
    // -r, 0): height runs along x and the radius along -y.
    switch (axis) {
        case Axis::X:
            return {p.y, -p.x, p.z};
        case Axis::Z:
            return {p.x, -p.z, p.y};
        default:
            return p;
    }
}

// Ring of a surface of revolution around y: profile points (radius, height) with normals.
void Revolve(MeshBuilder& b, int sub, const std::vector<Vec2>& profile, int segments, Axis axis,
             const std::vector<Color>* colors = nullptr) {
    // Fewer than three segments would enclose no volume.
    segments = std::max(3, segments);
    const int rings = static_cast<int>(profile.size());
    for (int i = 0; i + 1 < rings; ++i) {
        // Each profile piece gets its own vertices and one slope normal, so joints between pieces
        // look creased while the surface is smooth around the axis.
        Vec2 p0 = profile[i], p1 = profile[i + 1];
        Vec2 d = p1 - p0;
        Vec2 n2 = glm::length(d) > 1e-6f ? glm::normalize(Vec2(d.y, -d.x)) : Vec2(1, 0);  // outward in (r, y)
        // Turns the normal away from the axis whichever way the profile runs. A flat ring has no
        // radial part, so it is made to face away from height 0: at y = -0.1 it points down, at y
        // = 0.1 up.
        if (n2.x < 0 || (std::abs(n2.x) < 1e-6f && ((p0.y > 0 && n2.y < 0) || (p0.y < 0 && n2.y > 0))))
            n2 = -n2;
        int base = b.vertexCount();
        // The first position is repeated at the end so that the texture can run from 0 to 1
        // without wrapping back across the last quad.
        for (int s = 0; s <= segments; ++s) {
            float a = kTau * s / segments;
            float c = std::cos(a), sn = std::sin(a);
            Vec3 n = AlongAxis(axis, {n2.x * c, n2.y, n2.x * sn});
            // Colours belong to pieces, not points: a profile of four points needs three.
            Color col = colors ? (*colors)[i] : Color::White();
            b.Vertex(AlongAxis(axis, {p0.x * c, p0.y, p0.x * sn}), n, {s / float(segments), p0.y}, col);
            b.Vertex(AlongAxis(axis, {p1.x * c, p1.y, p1.x * sn}), n, {s / float(segments), p1.y}, col);
        }
        for (int s = 0; s < segments; ++s) {
            int a0 = base + s * 2, a1 = a0 + 1, b0 = a0 + 2, b1 = a0 + 3;
            b.Quad(sub, a0, a1, b1, b0);
        }
    }
}

void Disc(MeshBuilder& b, int sub, float radius, float y, bool up, int segments, Axis axis,
          Color col = Color::White()) {
    // The fan's normals all point along the axis, so its edge against the revolved side stays
    // sharp. The texture coordinates map the rim onto a circle of radius 0.5 around (0.5, 0.5).
    Vec3 n = AlongAxis(axis, {0, up ? 1.0f : -1.0f, 0});
    int centre = b.Vertex(AlongAxis(axis, {0, y, 0}), n, {0.5f, 0.5f}, col);
    int first = b.vertexCount();
    for (int s = 0; s <= segments; ++s) {
        float a = kTau * s / segments;
        b.Vertex(AlongAxis(axis, {radius * std::cos(a), y, radius * std::sin(a)}), n,
                 {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}, col);
    }
    for (int s = 0; s < segments; ++s) b.Tri(sub, centre, first + s, first + s + 1);
}
}  // namespace

MeshPtr Box(const Vec3& size, const Vec3& centre) {
    MeshBuilder b;
    // Negative sizes count as zero, and faces left without area are dropped by the builder.
    b.Box(0, centre, glm::max(size, Vec3(0)));
    return b.Build("Box");
}

MeshPtr Plane(float width, float depth, int sx, int sz, float uvTile) {
    // At least one cell each way avoids dividing by zero; the upper limit holds the grid to 1025
    // by 1025 vertices.
    sx = std::clamp(sx, 1, 1024);
    sz = std::clamp(sz, 1, 1024);
    MeshBuilder b;
    for (int j = 0; j <= sz; ++j)
        for (int i = 0; i <= sx; ++i) {
            float x = (i / float(sx) - 0.5f) * width, z = (j / float(sz) - 0.5f) * depth;
            // With a tile size the texture repeats by distance from the centre; otherwise it
            // stretches once over the whole plane.
            Vec2 uv = uvTile > 0 ? Vec2(x / uvTile, z / uvTile) : Vec2(i / float(sx), j / float(sz));
            b.Vertex({x, 0, z}, {0, 1, 0}, uv);
        }
    for (int j = 0; j < sz; ++j)
        for (int i = 0; i < sx; ++i) {
            // Rows are sx + 1 vertices long. With sx = 2, the cell i = 1, j = 1 starts at vertex 4
            // and uses 4, 5, 8 and 7.
            int a = j * (sx + 1) + i;
            b.Quad(0, a, a + 1, a + sx + 2, a + sx + 1);
        }
    return b.Build("Plane");
}

MeshPtr Cylinder(float radius, float height, int segments, Axis axis) {
    MeshBuilder b;
    // The cylinder is centred on the origin, half its height to either side.
    float h = height * 0.5f;
    Revolve(b, 0, {{radius, -h}, {radius, h}}, segments, axis);
    Disc(b, 0, radius, h, true, segments, axis);
    Disc(b, 0, radius, -h, false, segments, axis);
    return b.Build("Cylinder");
}

MeshPtr Cone(float radius, float height, int segments) {
    MeshBuilder b;
    // The cone stands on y = 0. Its tip ends in a ring of 1 mm radius instead of a point, so each
    // side quad has two real triangles there.
    Revolve(b, 0, {{radius, 0}, {0.001f, height}}, segments, Axis::Y);
    Disc(b, 0, radius, 0, false, segments, Axis::Y);
    return b.Build("Cone");
}

MeshPtr Sphere(float radius, int segments) {
    segments = std::max(6, segments);
    MeshBuilder b;
    // Half as many rings as segments gives steps of about equal angle both ways; the minimum of 6
    // segments makes 3 rings.
    int rings = segments / 2;
    for (int r = 0; r <= rings; ++r) {
        float phi = Mathf::PI * r / rings;
        for (int s = 0; s <= segments; ++s) {
            float th = kTau * s / segments;
            // The angle phi starts at the bottom pole, where the minus sign gives y = -1, and ends
            // at the top. On a sphere around the origin the normal is also the direction of the
            // point.
            Vec3 n(std::sin(phi) * std::cos(th), -std::cos(phi), std::sin(phi) * std::sin(th));
            b.Vertex(n * radius, n, {s / float(segments), r / float(rings)});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            int a = r * (segments + 1) + s;
            // The bottom row lies on a single point, so half of each quad there has no area and is
            // dropped.
            b.Quad(0, a, a + 1, a + segments + 2, a + segments + 1);
        }
    return b.Build("Sphere");
}

MeshPtr Ramp(float width, float length, float height) {
    MeshBuilder b;
    float w = width * 0.5f;
    // Perpendicular to the slope, which climbs from z = 0 to z = length. For length 4 and height 3
    // the slope runs along (0, 0.6, 0.8) and the normal is (0, 0.8, -0.6).
    Vec3 slopeN = glm::normalize(Vec3(0, length, -height));
    int a = b.Vertex({-w, 0, 0}, slopeN), c = b.Vertex({-w, height, length}, slopeN);
    int d = b.Vertex({w, height, length}, slopeN), e = b.Vertex({w, 0, 0}, slopeN);
    b.Quad(0, a, c, d, e);
    b.FlatQuad(0, {0, height * 0.5f, length}, {0, 0, 1}, {0, 1, 0}, w, height * 0.5f);
    b.FlatQuad(0, {0, 0, length * 0.5f}, {0, -1, 0}, {0, 0, 1}, w, length * 0.5f);
    // The wedge's sides are single triangles with their own vertices, so the edges to the slope
    // stay hard.
    for (float sx : {-1.0f, 1.0f}) {
        Vec3 n(sx, 0, 0);
        int p0 = b.Vertex({sx * w, 0, 0}, n), p1 = b.Vertex({sx * w, 0, length}, n),
            p2 = b.Vertex({sx * w, height, length}, n);
        b.Tri(0, p0, p1, p2);
    }
    return b.Build("Ramp");
}

MeshPtr RoadStrip(const std::vector<Vec3>& line, const RoadStripOptions& o) {
    MeshBuilder b(2);
    if (line.size() < 2) {
        Log::Error("Road strip needs at least two centre-line points; an empty mesh is made");
        return b.Build("Road");
    }
    const size_t n = line.size();
    std::vector<Vec3> side(n);
    std::vector<float> along(n, 0);
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point spans both its neighbours, which splits a bend evenly; the ends
        // use their one neighbour. Dropping the height keeps the road level from side to side on a
        // slope.
        Vec3 d = line[std::min(i + 1, n - 1)] - line[i > 0 ? i - 1 : 0];
        d.y = 0;
        Vec3 s = glm::cross(Vec3(0, 1, 0), d);
        // Points that coincide or stand above each other give no direction, so the side falls back
        // to +x instead of a zero vector being normalised.
        side[i] = glm::length(s) > 1e-6f ? glm::normalize(s) : Vec3(1, 0, 0);
        // Distances include the climb, so dashes and texture keep their length on hills.
        if (i) along[i] = along[i - 1] + glm::distance(line[i], line[i - 1]);
    }
    const float hw = o.width * 0.5f;
    const Vec3 up(0, 1, 0);
    // Asphalt: one quad strip across the full width.
    for (size_t i = 0; i < n; ++i) {
        float v = o.uvTile > 0 ? along[i] / o.uvTile : along[i];
        b.Vertex(line[i] - side[i] * hw, up, {0, v}, o.asphalt);
        b.Vertex(line[i] + side[i] * hw, up, {o.width / std::max(o.uvTile, 0.01f), v}, o.asphalt);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        int a = static_cast<int>(i) * 2;
        b.Quad(0, a, a + 2, a + 3, a + 1, &up);
    }
    // A painted band at lateral offset, between along-distances [s0, s1].
    auto band = [&](float offset, float halfWidth, float s0, float s1) {
        // Paint lies 1 cm above the asphalt; at the same height the two surfaces would flicker.
        const float lift = 0.01f;
        // Index of the last left-hand vertex, or -1 when the next cross-section must start a new
        // strip.
        int prev = -1;
        for (size_t i = 0; i < n; ++i) {
            float s = along[i];
            bool inside = s >= s0 && s <= s1;
            // clip the segment ends to s0 and s1
            auto emit = [&](const Vec3& p, const Vec3& sd) {
                int l = b.Vertex(p + sd * (offset - halfWidth) + up * lift, up, {0, 0}, o.marking);
                b.Vertex(p + sd * (offset + halfWidth) + up * lift, up, {1, 0}, o.marking);
                if (prev >= 0) b.Quad(1, prev, l, l + 1, prev + 1, &up);
                prev = l;
            };
            if (i > 0) {
                float sp = along[i - 1];
                for (float cut : {s0, s1})
                    if (cut > sp && cut < s) {
                        float t = (cut - sp) / (s - sp);
                        Vec3 p = glm::mix(line[i - 1], line[i], t);
                        Vec3 sd = glm::normalize(glm::mix(side[i - 1], side[i], t));
                        // Breaking before the start cut and after the end cut lets a dash fit
                        // wholly between two points without joining its neighbours.
                        if (cut == s0) prev = -1;
                        emit(p, sd);
                        if (cut == s1) prev = -1;
                    }
            }
            if (inside)
                emit(line[i], side[i]);
            else
                prev = -1;
        }
    };
    const float total = along.back();
    // The inset is measured to the line's outer border. A width of 8, inset 0.2 and line width 0.1
    // put its middle at 3.75. A road too narrow for this gets no edge lines.
    float edge = hw - o.edgeInset - o.edgeLineWidth * 0.5f;
    if (edge > 0) {
        band(-edge, o.edgeLineWidth * 0.5f, 0, total);
        band(edge, o.edgeLineWidth * 0.5f, 0, total);
    }
    int lanes = std::max(1, o.lanes);
    // The lower limit keeps the dash loop moving forward when dash and gap are both zero.
    float period = std::max(0.1f, o.dashLength + o.gapLength);
    for (int l = 1; l < lanes; ++l) {
        // Dividers lie between lanes, so four lanes on 14 m give -3.5, 0 and 3.5. With a dash of 3
        // and a gap of 6, a 20 m road gets 0 to 3, 9 to 12 and a last one cut short at 18 to 20.
        float off = -hw + o.width * l / lanes;
        for (float s = 0; s < total; s += period)
            band(off, o.dashWidth * 0.5f, s, std::min(total, s + o.dashLength));
    }
    return b.Build("Road");
}

MeshPtr StraightRoad(float length, const RoadStripOptions& o) {
    // Pieces are at most 10 m long: a length of 25 gives three of about 8.33 m, running from the
    // origin along +z.
    int pieces = std::max(1, static_cast<int>(std::ceil(length / 10.0f)));
    std::vector<Vec3> line;
    for (int i = 0; i <= pieces; ++i) line.emplace_back(0, 0, length * i / pieces);
    return RoadStrip(line, o);
}

MeshPtr TrafficCone(float height) {
    MeshBuilder b;
    const Color orange{1.0f, 0.42f, 0.05f, 1}, white{0.95f, 0.95f, 0.95f, 1};
    // All parts scale with the height. A 1 m cone has a radius of 0.2 where it meets the plate,
    // which is 0.06 thick and 0.52 wide and closes the cone from below.
    float r = height * 0.2f, foot = height * 0.06f;
    // Bands up the cone: orange, white, orange, then the tip.
    std::vector<Vec2> prof = {
        {r, foot}, {r * 0.62f, height * 0.45f}, {r * 0.5f, height * 0.6f}, {0.02f * height, height}};
    std::vector<Color> cols = {orange, white, orange};
    Revolve(b, 0, prof, 20, Axis::Y, &cols);
    b.Box(0, {0, foot * 0.5f, 0}, {r * 2.6f, foot, r * 2.6f}, orange);
    return b.Build("TrafficCone");
}

MeshPtr Barrier(float length, bool striped) {
    MeshBuilder b;
    const Color concrete{0.72f, 0.71f, 0.68f, 1};
    // Jersey profile (half width, height), from the foot to the top.
    const std::vector<Vec2> prof = {
        {0.30f, 0.0f}, {0.30f, 0.08f}, {0.16f, 0.33f}, {0.09f, 0.81f}, {0.0f, 0.81f}};
    // Stripes are stretched to fill the length exactly: 3.2 m gives six of about 0.53 m. The
    // minimum of two ensures both colours appear.
    int pieces = striped ? std::max(2, static_cast<int>(std::round(length / 0.5f))) : 1;
    float hl = length * 0.5f;
    for (int k = 0; k < pieces; ++k) {
        float x0 = -hl + length * k / pieces, x1 = -hl + length * (k + 1) / pieces;
        Color c =
            striped ? (k % 2 ? Color(0.95f, 0.95f, 0.95f, 1) : Color(0.85f, 0.08f, 0.06f, 1)) : concrete;
        for (float side : {-1.0f, 1.0f})
            for (size_t i = 0; i + 1 < prof.size(); ++i) {
                Vec2 p0 = prof[i], p1 = prof[i + 1];
                // Perpendicular to the profile piece, mirrored by side. From (0.30, 0.08) to
                // (0.16, 0.33) it is about (0, 0.49, 0.87) on the +z side.
                Vec3 n = glm::normalize(Vec3(0, p0.x - p1.x, side * (p1.y - p0.y)));
                if (glm::length(Vec3(0, p0.x - p1.x, p1.y - p0.y)) < 1e-6f) continue;
                if (p0.x == 0 && p1.x == 0) continue;
                if (p1.x == 0 && p0.x > 0 && p0.y == p1.y) n = Vec3(0, 1, 0);
                int a = b.Vertex({x0, p0.y, side * p0.x}, n, {}, c),
                    bb = b.Vertex({x0, p1.y, side * p1.x}, n, {}, c);
                int cc = b.Vertex({x1, p1.y, side * p1.x}, n, {}, c),
                    d = b.Vertex({x1, p0.y, side * p0.x}, n, {}, c);
                b.Quad(0, a, bb, cc, d, &n);
            }
    }
    // End caps.
    for (float sx : {-1.0f, 1.0f}) {
        Vec3 n(sx, 0, 0);
        std::vector<int> ring;
        for (size_t i = 0; i < prof.size(); ++i)
            ring.push_back(b.Vertex({sx * hl, prof[i].y, prof[i].x}, n, {}, concrete));
        // Walking the profile back down on the other side closes the outline, so the fan can wrap
        // from the last point to the first.
        for (size_t i = prof.size(); i-- > 0;)
            ring.push_back(b.Vertex({sx * hl, prof[i].y, -prof[i].x}, n, {}, concrete));
        // From this height each edge of the outline is in direct view, although the outline bends
        // inward at 0.33, so the fan's triangles do not overlap.
        int centre = b.Vertex({sx * hl, 0.35f, 0}, n, {}, concrete);
        for (size_t i = 0; i < ring.size(); ++i) b.Tri(0, centre, ring[i], ring[(i + 1) % ring.size()], &n);
    }
    return b.Build("Barrier");
}

MeshPtr Wheel(float radius, float width, int segments) {
    MeshBuilder b(2);
    // Limiting the shoulder to half the half-width keeps the tread points in order on narrow
    // wheels. Radius 0.35 and width 0.2 give 0.042; width 0.1 gives 0.025.
    float hw = width * 0.5f, sh = std::min(radius * 0.12f, hw * 0.5f);
    // Tyre: tread with rounded shoulders, then the sidewalls down to the rim.
    std::vector<Vec2> tread = {{radius * 0.72f, -hw}, {radius - sh, -hw}, {radius, -hw + sh},
                               {radius, hw - sh},     {radius - sh, hw},  {radius * 0.72f, hw}};
    // Revolve works around y; the wheel turns around x.
    Revolve(b, 0, tread, segments, Axis::X);
    // Rims: a dished disc on each side, with a hub.
    for (float side : {-1.0f, 1.0f}) {
        // The rim's edge sits 1 cm inside the sidewall and its centre comes out level with it.
        float face = side * (hw - 0.01f);
        int sub = 1;
        Vec3 n(side, 0, 0);
        int centre = b.Vertex({face + side * 0.01f, 0, 0}, n);
        int first = b.vertexCount();
        for (int s = 0; s <= segments; ++s) {
            float a = kTau * s / segments;
            b.Vertex({face, radius * 0.72f * std::cos(a), radius * 0.72f * std::sin(a)}, n);
        }
        // The hint makes the slightly conical rim face outward on both sides of the wheel.
        for (int s = 0; s < segments; ++s) b.Tri(sub, centre, first + s, first + s + 1, &n);
        // Five spokes as raised bars.
        for (int k = 0; k < 5; ++k) {
            float a = kTau * k / 5.0f;
            Vec3 dir(0, std::cos(a), std::sin(a));
            // The bars lie 2 mm outside the hub's tip, clear of the rim surface. Half a length of
            // 0.3 around 0.38 takes them from 0.08 to 0.68 of the radius, short of the rim's edge
            // at 0.72.
            Vec3 mid = Vec3(face + side * 0.012f, 0, 0) + dir * (radius * 0.38f);
            b.FlatQuad(0, mid, n, dir, radius * 0.045f, radius * 0.3f, Color(0.25f, 0.25f, 0.27f, 1));
        }
    }
    return b.Build("Wheel");
}

}  // namespace TarnEngine::MeshKit
