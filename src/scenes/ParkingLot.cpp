/*
 * Builds a car park around one level from a few merged meshes and a set of invisible box
 * colliders. BuildParkingLot takes the play area and passes shared mesh builders through the
 * edges, the bays and the surroundings, which append geometry to them. The builders become objects
 * after the last append, so new geometry has to go in before that. Structures, lamp heads and
 * light pools have separate builders because each is drawn with its own material. Colliders bypass
 * the builders and become objects at once.
 */
#include "scenes/ParkingLot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"

namespace TarnGame {
using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

const Color kConcrete{0.7f, 0.7f, 0.68f, 1};
const Color kKerb{0.82f, 0.82f, 0.78f, 1};
const Color kFence{0.2f, 0.32f, 0.24f, 1};
const Color kPole{0.42f, 0.44f, 0.47f, 1};
const Color kPaint{0.93f, 0.93f, 0.9f, 1};
const Color kTargetPaint{1.0f, 0.78f, 0.1f, 1};
const Color kTrunk{0.36f, 0.25f, 0.16f, 1};
const Color kLeaves{0.2f, 0.42f, 0.2f, 1};
const Color kWindow{0.16f, 0.2f, 0.27f, 1};

constexpr float kWallHeight = 0.9f;   // m, the concrete part
constexpr float kFenceHeight = 1.9f;  // m, the top rail
constexpr float kWallThick = 0.3f;    // m

// A small deterministic sequence, so a level always looks the same.
struct Dice {
    unsigned state;
    float Next(float lo, float hi) {
        // Relies on unsigned arithmetic wrapping round. The upper 24 bits divided by 2^24 give a
        // fraction from 0 to just under 1, and 24 bits fit a float exactly.
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

// A box turned by `yaw` degrees about y, centred at `centre`.
void YawBox(MeshBuilder& b, const Vec3& centre, const Vec3& size, float yaw, const Color& c) {
    // Vertices before `first` belong to earlier shapes and must not move. The new box is turned at
    // the origin and then shifted, so it spins about its own middle. Yaw turns +z towards +x: at
    // 90 degrees the point (0, 0, 1) goes to (1, 0, 0).
    const int first = b.vertexCount();
    b.Box(0, Vec3(0), size, c);
    const float s = std::sin(glm::radians(yaw)), co = std::cos(glm::radians(yaw));
    for (int i = first; i < b.vertexCount(); ++i) {
        Vec3& p = b.position(i);
        p = Vec3(p.x * co + p.z * s, p.y, -p.x * s + p.z * co) + centre;
    }
}

// A painted line on the asphalt from a to b (ground points), `width` m wide.
void Line(MeshBuilder& b, const Vec3& a, const Vec3& c, float width, const Color& colour) {
    Vec3 d = c - a;
    d.y = 0;
    const float len = glm::length(d);
    // Points closer than 1 mm give no usable direction, so nothing is drawn.
    if (len < 1e-3f) return;
    // The box is long in z, so yaw is measured from +z: a line along +x gets 90 degrees. For
    // points at y = 0 the paint spans 7 to 17 mm, clear of the asphalt at 4 mm.
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    YawBox(b, (a + c) * 0.5f + Vec3(0, 0.012f, 0), Vec3(width, 0.01f, len), yaw, colour);
}

// An eight-sided cone of leaves (or any colour) standing on `base`.
void Spire(MeshBuilder& b, const Vec3& base, float radius, float height, const Color& c) {
    const int n = 8;
    const int tip = b.Vertex(base + Vec3(0, height, 0), Vec3(0, 1, 0), {}, c);
    for (int i = 0; i < n; ++i) {
        const float a0 = 6.2831853f * i / n, a1 = 6.2831853f * (i + 1) / n;
        const Vec3 p0 = base + Vec3(std::sin(a0) * radius, 0, std::cos(a0) * radius);
        const Vec3 p1 = base + Vec3(std::sin(a1) * radius, 0, std::cos(a1) * radius);
        // The outward normal of a cone's side leans up by radius / height: a radius of 1.8 and a
        // height of 3.2 give 0.56 up for each 1 outward. `height` must not be zero.
        const Vec3 mid =
            glm::normalize(Vec3(std::sin((a0 + a1) / 2), radius / height, std::cos((a0 + a1) / 2)));
        const int v0 = b.Vertex(p0, mid, {}, c), v1 = b.Vertex(p1, mid, {}, c);
        // The tip is repeated for each side so that it can carry that side's normal; one shared
        // tip would blur the edges between the sides.
        const int t = b.Vertex(b.position(tip), mid, {}, c);
        b.Tri(0, v0, v1, t, &mid);
    }
}

// At scale 1 the trunk ends at 2.0 m, inside the lower cone that starts at 1.4 m, and the upper
// cone starts at 3.0 m, below the lower one's tip at 4.6 m. The overlaps leave no gaps at any
// scale.
void Tree(MeshBuilder& b, const Vec3& at, float scale) {
    b.Box(0, at + Vec3(0, 1.0f * scale, 0), Vec3(0.3f, 2.0f, 0.3f) * scale, kTrunk);
    Spire(b, at + Vec3(0, 1.4f * scale, 0), 1.8f * scale, 3.2f * scale, kLeaves);
    Spire(b, at + Vec3(0, 3.0f * scale, 0), 1.3f * scale, 2.6f * scale, kLeaves);
}

// A block of flats or offices with rows of windows on its four faces.
void Building(MeshBuilder& b, const Vec3& at, const Vec3& size, const Color& facade) {
    b.Box(0, at + Vec3(0, size.y / 2, 0), size, facade);
    // One floor per 3.2 m: a height of 10 m gives 3 floors, with windows centred at 1.7, 4.9 and
    // 8.1 m.
    const int floors = std::max(1, static_cast<int>(size.y / 3.2f));
    for (int f = 0; f < floors; ++f) {
        const float y = at.y + 1.7f + f * 3.2f;
        if (y + 0.8f > at.y + size.y) break;
        // Each floor's windows are two boxes running right through the building. Each sticks out 3
        // cm on two opposite faces and covers 86% of their width, so the facade shows at the
        // corners.
        b.Box(0, Vec3(at.x, y, at.z), Vec3(size.x + 0.06f, 1.2f, size.z * 0.86f), kWindow);
        b.Box(0, Vec3(at.x, y, at.z), Vec3(size.x * 0.86f, 1.2f, size.z + 0.06f), kWindow);
    }
}

GameObject* MeshObject(const std::string& name, Transform* parent, MeshPtr mesh, ShaderKind kind) {
    // The colours are already in the mesh's vertices, so the material stays white and does not
    // tint them.
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(Material::Create(name, kind, Color::White()));
    return go;
}

// Makes a collider with no mesh, so it is never seen. A trigger reports what enters it without
// stopping it; a null `tag` leaves the object's own tag.
void SolidBox(const std::string& name, Transform* parent, const Vec3& centre, const Vec3& size, bool trigger,
              const char* tag = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform.SetPosition(centre);
    if (tag) go->tag = tag;
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
}

// Walls along the four edges, with kerbs inside, fence posts and rails on top, and lamp posts
// every ~16 m; the colliders stop the car, the death zones beyond them catch what gets over.
// The pool of light a lamp throws on the asphalt: a disc, bright in the middle and fading to
// nothing at `radius` (drawn additively, so black adds nothing).
void LightPool(MeshBuilder& b, const Vec3& centre, float radius) {
    const int n = 20;
    const Color warm(0.3f, 0.27f, 0.18f, 1), half(0.21f, 0.19f, 0.126f, 1), none(0, 0, 0, 1);
    const Vec3 up(0, 1, 0);
    const int mid = b.Vertex(centre, up, {}, warm);
    // -1 means there is no previous spoke yet, so the first pass only stores its two vertices.
    int lastInner = -1, lastOuter = -1;
    for (int i = 0; i <= n; ++i) {
        // The last pass repeats spoke 0 through `i % n`, which closes the disc on exactly the same
        // points instead of on a rounded full turn.
        const float a = 6.2831853f * static_cast<float>(i % n) / n;
        const Vec3 dir(std::sin(a), 0, std::cos(a));
        const int inner = b.Vertex(centre + dir * (radius * 0.45f), up, {}, half);
        const int outer = b.Vertex(centre + dir * radius, up, {}, none);
        if (lastInner >= 0) {
            b.Tri(0, mid, lastInner, inner, &up);
            b.Tri(0, lastInner, lastOuter, outer, &up);
            b.Tri(0, lastInner, outer, inner, &up);
        }
        lastInner = inner;
        lastOuter = outer;
    }
}

void Edges(MeshBuilder& lit, MeshBuilder& glow, MeshBuilder& pools, const LevelArea& area,
           Transform* parent) {
    const Vec2 lo = area.min, hi = area.max, mid = (lo + hi) * 0.5f, span = hi - lo;
    struct Side {
        Vec3 a, b, inward;
    };
    // Each side starts where the one before it ended. The area is a 2D rectangle, so its y is the
    // world's z. `inward` points into the car park, and kerbs, lamps and death zones are placed by
    // it.
    const Side sides[4] = {{{lo.x, 0, lo.y}, {hi.x, 0, lo.y}, {0, 0, 1}},
                           {{hi.x, 0, lo.y}, {hi.x, 0, hi.y}, {-1, 0, 0}},
                           {{hi.x, 0, hi.y}, {lo.x, 0, hi.y}, {0, 0, -1}},
                           {{lo.x, 0, hi.y}, {lo.x, 0, lo.y}, {1, 0, 0}}};
    int n = 0;
    for (const Side& s : sides) {
        const Vec3 dir = glm::normalize(s.b - s.a);
        // One wall thickness longer than the edge, so that neighbouring walls fill the corner
        // between them. Code that needs the true edge length subtracts it again.
        const float len = glm::length(s.b - s.a) + kWallThick;
        const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
        const Vec3 centre = (s.a + s.b) * 0.5f;
        YawBox(lit, centre + Vec3(0, kWallHeight / 2, 0), Vec3(kWallThick, kWallHeight, len), yaw, kConcrete);
        // The kerb lies 0.3 to 0.6 m inside the edge and stops 0.45 m short of each corner, on the
        // middle line of the next side's kerb.
        YawBox(lit, centre + s.inward * 0.45f + Vec3(0, 0.075f, 0), Vec3(0.3f, 0.15f, len - 1.2f), yaw,
               kKerb);
        for (float y : {1.4f, kFenceHeight})
            YawBox(lit, centre + Vec3(0, y, 0), Vec3(0.06f, 0.06f, len), yaw, kFence);
        // A 40 m edge gives a `len` of 40.3 and so 16 gaps of 2.5 m, with 17 posts counting both
        // ends. At least one gap keeps the division below valid.
        const int posts = std::max(1, static_cast<int>(len / 2.5f));
        for (int i = 0; i <= posts; ++i) {
            const Vec3 p = s.a + dir * (len - kWallThick) * (static_cast<float>(i) / posts);
            lit.Box(0, p + Vec3(0, (kWallHeight + kFenceHeight) / 2, 0),
                    Vec3(0.08f, kFenceHeight - kWallHeight, 0.08f), kFence);
        }
        // Lamps stand in the middle of equal shares of the edge: 40 m gives two, at 10 m and 30 m,
        // and none in a corner.
        const int lamps = std::max(1, static_cast<int>(len / 16));
        for (int i = 0; i < lamps; ++i) {
            const Vec3 p = s.a + dir * (len - kWallThick) * ((i + 0.5f) / lamps) + s.inward * 0.8f;
            lit.Box(0, p + Vec3(0, 3.0f, 0), Vec3(0.16f, 6.0f, 0.16f), kPole);
            YawBox(lit, p + s.inward * 0.6f + Vec3(0, 5.95f, 0), Vec3(0.1f, 0.1f, 1.3f),
                   glm::degrees(std::atan2(s.inward.x, s.inward.z)), kPole);
            YawBox(glow, p + s.inward * 1.2f + Vec3(0, 5.85f, 0), Vec3(0.3f, 0.12f, 0.6f),
                   glm::degrees(std::atan2(s.inward.x, s.inward.z)), Color(1, 0.93f, 0.7f, 1));
            // At 0.03 m the disc lies above the asphalt and above the yellow target paint, which
            // tops out at 0.021 m.
            LightPool(pools, Vec3(p.x, 0.03f, p.z) + s.inward * 2.2f, 4.5f);
        }
        // Solid wall, taller than the fence so a jump does not clear it easily.
        const bool alongX = std::abs(dir.x) > 0.5f;
        // The sides run along x or z, so the collider needs no yaw; its length just goes on the
        // matching axis.
        const Vec3 size = alongX ? Vec3(len, 3.0f, kWallThick) : Vec3(kWallThick, 3.0f, len);
        SolidBox("Wall" + std::to_string(n), parent, centre + Vec3(0, 1.5f, 0), size, false);
        // A death zone 1.5 m beyond the wall: what leaves the car park is put back.
        const Vec3 zoneSize = alongX ? Vec3(len + 12, 12, 4) : Vec3(4, 12, len + 12);
        SolidBox("DeathZone" + std::to_string(n), parent, centre - s.inward * 3.5f + Vec3(0, 5, 0), zoneSize,
                 true, "DeathZone");
        ++n;
    }
    // Under the ground: a car that falls through the world.
    SolidBox("DeathZoneBelow", parent, Vec3(mid.x, -8, mid.y), Vec3(span.x + 60, 6, span.y + 60), true,
             "DeathZone");
}

// Bays in a row beside the target spot, the same size and heading; the target is framed in
// yellow. Bays that would leave the area are skipped.
void Bays(MeshBuilder& lit, const LevelSpot& spot, const LevelArea& area) {
    // `r` is the right-hand side of the heading `f`: facing +z it is +x.
    const Vec3 f = YawForward(spot.pose.yaw), r(f.z, 0, -f.x);
    const float pitch = spot.width + 0.2f;
    const float hw = pitch / 2, hl = spot.length / 2;
    const Vec3 c0 = Vec3(spot.pose.position.x, 0, spot.pose.position.z);
    auto inside = [&](const Vec3& p) {
        return p.x > area.min.x + 1 && p.x < area.max.x - 1 && p.z > area.min.y + 1 && p.z < area.max.y - 1;
    };
    // k = 0 is the target itself, with up to four bays on each side. A skipped bay does not end
    // the row.
    for (int k = -4; k <= 4; ++k) {
        const Vec3 c = c0 + r * (pitch * static_cast<float>(k));
        if (!inside(c + r * hw + f * hl) || !inside(c - r * hw - f * hl)) continue;
        for (float side : {-1.0f, 1.0f})
            Line(lit, c + r * (side * hw) - f * hl, c + r * (side * hw) + f * hl, 0.12f, kPaint);
        // Only the end the heading points to is closed; the other stays open to drive in.
        Line(lit, c + r * hw + f * hl, c - r * hw + f * hl, 0.12f, kPaint);
    }
    // The target's frame, thicker and yellow, just inside its lines.
    const float in = 0.2f;
    // The yellow lines are centred 0.2 m inside the bay's edge and 0.3 m wide, so they overlap the
    // white ones by about 1 cm. The extra 4 mm of height below keeps the yellow on top there.
    const Vec3 a = c0 + r * (hw - in) + f * (hl - in), b = c0 - r * (hw - in) + f * (hl - in);
    const Vec3 c = c0 - r * (hw - in) - f * (hl - in), d = c0 + r * (hw - in) - f * (hl - in);
    for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, d}, std::pair{d, a}})
        Line(lit, p + Vec3(0, 0.004f, 0), q + Vec3(0, 0.004f, 0), 0.3f, kTargetPaint);
}

// Buildings and trees in a band outside the fence, by side, seeded by the level.
void Surroundings(MeshBuilder& lit, const LevelArea& area, int levelIndex) {
    // Each level has its own seed, 17 for index 0 and 7936 for index 1. Each call advances the
    // sequence, so adding or removing one changes everything placed after it.
    Dice dice{static_cast<unsigned>(levelIndex) * 7919u + 17u};
    static const Color facades[] = {
        {0.74f, 0.66f, 0.56f, 1}, {0.62f, 0.64f, 0.68f, 1}, {0.78f, 0.74f, 0.7f, 1}, {0.6f, 0.5f, 0.44f, 1}};
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side % 2 == 0;
        const float from = alongX ? area.min.x : area.min.y, to = alongX ? area.max.x : area.max.y;
        // Sides come in the same order as in Edges: low z, high x, high z, low x. `edge` is the
        // fixed coordinate, and `out` below is the sign that leads away from the car park.
        const float edge = side == 0   ? area.min.y
                           : side == 1 ? area.max.x
                           : side == 2 ? area.max.y
                                       : area.min.x;
        const float out = side == 0 || side == 3 ? -1.0f : 1.0f;
        // `s` walks along the side from 6 m before it to 6 m after it. Both branches move it
        // forward, so the loop ends; only the start of a building is tested, so the last one may
        // reach further.
        for (float s = from - 6; s < to + 6;) {
            const bool tree = dice.Next(0, 1) < 0.45f;
            if (tree) {
                const float d = edge + out * dice.Next(4, 8);
                Tree(lit, alongX ? Vec3(s, 0, d) : Vec3(d, 0, s), dice.Next(0.8f, 1.3f));
                s += dice.Next(4, 7);
                continue;
            }
            const Vec3 size(dice.Next(9, 18), dice.Next(7, 20), dice.Next(8, 12));
            // `size.x` is the length along the fence, so x and z are swapped for the sides that
            // run along z.
            const Vec3 sz = alongX ? size : Vec3(size.z, size.y, size.x);
            const float along = alongX ? sz.x : sz.z, depth = alongX ? sz.z : sz.x;
            // Half the depth is added so that the near face, not the centre, stands 9 to 13 m from
            // the edge.
            const float d = edge + out * (dice.Next(9, 13) + depth / 2);
            const float c = s + along / 2;
            Building(lit, alongX ? Vec3(c, 0, d) : Vec3(d, 0, c), sz,
                     facades[static_cast<int>(dice.Next(0, 3.99f))]);
            s += along + dice.Next(3, 8);
        }
    }
}

}  // namespace

void BuildParkingLot(const LevelDefinition& def, int levelIndex, Transform* parent) {
    const LevelArea area = PlayArea(def);
    GameObject* root = GameObject::Create("CarPark", parent);
    const Vec2 size = area.max - area.min, mid = (area.min + area.max) * 0.5f;
    GameObject* asphalt = GameObject::Create("Asphalt", &root->transform);
    // The surface gets a mesh but no collider here; it is only something to see.
    asphalt->AddComponent<MeshFilter>(MeshKit::Plane(size.x, size.y, 1, 1, 4.0f));
    asphalt->AddComponent<MeshRenderer>(
        Material::Create("Asphalt", ShaderKind::Lit, Color(0.24f, 0.245f, 0.26f, 1)));
    asphalt->transform.SetPosition(Vec3(mid.x, 0.004f, mid.y));

    MeshBuilder lit, glow, pools;
    Edges(lit, glow, pools, area, &root->transform);
    Bays(lit, def.spot, area);
    Surroundings(lit, area, levelIndex);
    MeshObject("Structures", &root->transform, lit.Build("CarParkStructures"), ShaderKind::Lit);
    MeshObject("LampHeads", &root->transform, glow.Build("CarParkLamps"), ShaderKind::Unlit);
    GameObject* light =
        MeshObject("LampLight", &root->transform, pools.Build("CarParkLampLight"), ShaderKind::Unlit);
    // Additive blending is set afterwards because MeshObject makes every material the same way;
    // without it the black rim of each pool would be drawn as a dark disc.
    if (Material* m = light->GetComponent<MeshRenderer>()->material()) m->blend = BlendMode::Additive;
}

}  // namespace TarnGame
