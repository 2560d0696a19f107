#include "platform/render/CarKit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"

namespace TarnEngine {

CarShape CarShape::For(CarBodyStyle style) {
    CarShape s;
    s.style = style;
    switch (style) {
        case CarBodyStyle::Sedan:
            break;
        case CarBodyStyle::Hatchback:
            s.length = 4.0f;
            s.width = 1.76f;
            s.roofHeight = 1.47f;
            s.frontAxle = 1.28f;
            s.rearAxle = -1.18f;
            s.windshieldBase = 0.82f;
            s.roofFront = 0.12f;
            s.roofRear = -1.45f;
            s.rearWindowBase = -1.86f;
            s.tailDrop = 0.0f;
            s.wheelRadius = 0.31f;
            break;
        case CarBodyStyle::SUV:
            s.length = 4.7f;
            s.width = 1.92f;
            s.clearance = 0.24f;
            s.beltline = 1.12f;
            s.roofHeight = 1.74f;
            s.wheelRadius = 0.38f;
            s.wheelWidth = 0.26f;
            s.frontAxle = 1.42f;
            s.rearAxle = -1.38f;
            s.windshieldBase = 0.95f;
            s.roofFront = 0.28f;
            s.roofRear = -1.85f;
            s.rearWindowBase = -2.22f;
            s.hoodDrop = 0.08f;
            s.tailDrop = 0.0f;
            s.roofWidth = 0.86f;
            s.noseRoundness = 6.0f;
            break;
        case CarBodyStyle::SportsCar:
            s.length = 4.45f;
            s.width = 1.9f;
            s.clearance = 0.11f;
            s.beltline = 0.78f;
            s.roofHeight = 1.18f;
            s.wheelRadius = 0.33f;
            s.wheelWidth = 0.27f;
            s.frontAxle = 1.35f;
            s.rearAxle = -1.25f;
            s.windshieldBase = 0.55f;
            s.roofFront = -0.25f;
            s.roofRear = -0.85f;
            s.rearWindowBase = -1.75f;
            s.hoodDrop = 0.2f;
            s.tailDrop = 0.02f;
            s.roofWidth = 0.72f;
            s.noseRoundness = 3.2f;
            break;
        case CarBodyStyle::Pickup:
            s.length = 5.3f;
            s.width = 1.95f;
            s.clearance = 0.26f;
            s.beltline = 1.12f;
            s.roofHeight = 1.82f;
            s.wheelRadius = 0.39f;
            s.wheelWidth = 0.27f;
            s.frontAxle = 1.75f;
            s.rearAxle = -1.55f;
            s.windshieldBase = 1.2f;
            s.roofFront = 0.55f;
            s.roofRear = -0.45f;
            s.rearWindowBase = -0.55f;
            s.bedStart = -0.6f;
            s.hoodDrop = 0.06f;
            s.tailDrop = 0.0f;
            s.roofWidth = 0.86f;
            s.noseRoundness = 7.0f;
            break;
        case CarBodyStyle::Truck:
            s.length = 7.2f;
            s.width = 2.3f;
            s.clearance = 0.32f;
            s.beltline = 1.45f;
            s.roofHeight = 2.6f;
            s.wheelRadius = 0.48f;
            s.wheelWidth = 0.32f;
            s.frontAxle = 2.6f;
            s.rearAxle = -2.2f;
            s.windshieldBase = 3.3f;
            s.roofFront = 3.05f;
            s.roofRear = 1.75f;
            s.rearWindowBase = 1.7f;
            s.bedStart = 1.55f;
            s.cargoHeight = 3.3f;
            s.hoodDrop = 0.0f;
            s.tailDrop = 0.0f;
            s.roofWidth = 0.9f;
            s.noseRoundness = 9.0f;
            break;
    }
    return s;
}

namespace CarKit {
namespace {

constexpr float kTau = 6.28318530718f;

float SgnPow(float v, float p) {
    return std::copysign(std::pow(std::abs(v), p), v);
}

// One cross-section of a lofted part at a given z: a superellipse of half width w between
// bottom b and top t, narrowing by topTaper towards the top.
struct Section {
    float w = 0, b = 0, t = 0, e = 5, topTaper = 0.94f;
    bool flatBottom = false;  // greenhouse: only the upper half is round
};

class Shape {
public:
    explicit Shape(const CarShape& s) : s(s), hl(s.length * 0.5f) {}

    float PlanFactor(float z) const {
        float u = std::clamp(std::abs(z) / hl, 0.0f, 1.0f);
        float p = z > 0 ? s.noseRoundness : s.noseRoundness + 1.5f;
        return std::pow(std::max(0.0f, 1.0f - std::pow(u, p)), 1.0f / p);
    }

    Section Lower(float z) const {
        Section sec;
        sec.w = s.width * 0.5f * PlanFactor(z);
        float top = s.beltline;
        if (z > s.windshieldBase)
            top = Mathf::Lerp(s.beltline, s.beltline - s.hoodDrop,
                              (z - s.windshieldBase) / (hl - s.windshieldBase));
        float rearStart = std::max(s.rearWindowBase, s.bedStart != 0 ? -hl : s.rearWindowBase);
        if (z < rearStart)
            top = Mathf::Lerp(s.beltline, s.beltline - s.tailDrop,
                              (rearStart - z) / std::max(0.01f, rearStart + hl));
        float bottom = s.clearance;
        float ra = s.wheelRadius * 1.16f;
        for (float axle : {s.frontAxle, s.rearAxle}) {
            float d = std::abs(z - axle);
            if (d < ra) bottom = std::max(bottom, s.wheelRadius + std::sqrt(ra * ra - d * d));
        }
        float u = std::clamp(std::abs(z) / hl, 0.0f, 1.0f);
        const float pv = 5.0f;
        float sv = std::pow(std::max(0.0f, 1.0f - std::pow(u, pv)), 1.0f / pv);
        float endTop = z > 0 ? s.beltline - s.hoodDrop : s.beltline - s.tailDrop;
        float mid = (endTop + s.clearance) * 0.5f;
        sec.t = mid + (top - mid) * sv;
        sec.b = mid - (mid - bottom) * sv;
        sec.e = 5.0f;
        return sec;
    }

    Section Green(float z) const {
        Section sec;
        sec.flatBottom = true;
        sec.w = s.width * 0.5f * PlanFactor(z) * 0.965f;
        sec.b = s.beltline - 0.03f;
        float top = s.roofHeight;
        if (z > s.roofFront)
            top = Mathf::Lerp(s.roofHeight, s.beltline, (z - s.roofFront) / (s.windshieldBase - s.roofFront));
        if (z < s.roofRear)
            top = Mathf::Lerp(s.roofHeight, s.beltline, (s.roofRear - z) / (s.roofRear - s.rearWindowBase));
        sec.t = std::max(sec.b + 0.001f, top);
        sec.e = 3.6f;
        sec.topTaper = s.roofWidth;
        return sec;
    }

    // A point of the section at ring angle phi (0 = right side middle, pi/2 = top).
    static Vec3 At(const Section& sec, float phi, float z) {
        float c = std::cos(phi), sn = std::sin(phi);
        float p = 2.0f / sec.e;
        float y, frac;
        if (sec.flatBottom) {
            frac = sn > 0 ? std::pow(sn, p) : 0.0f;
            y = sec.b + (sec.t - sec.b) * frac;
        } else {
            float mid = (sec.t + sec.b) * 0.5f, h = (sec.t - sec.b) * 0.5f;
            y = mid + h * SgnPow(sn, p);
            frac = (y - sec.b) / std::max(1e-4f, sec.t - sec.b);
        }
        float taper = Mathf::Lerp(1.0f, sec.topTaper, sec.flatBottom ? frac : std::max(0.0f, frac * 2 - 1));
        return {sec.w * SgnPow(c, p) * taper, y, z};
    }

    bool InsideLower(float x, float y, float z) const {
        if (std::abs(z) >= hl) return false;
        Section sec = Lower(z);
        if (y <= sec.b || y >= sec.t) return false;
        float mid = (sec.t + sec.b) * 0.5f, h = (sec.t - sec.b) * 0.5f;
        float yn = std::abs((y - mid) / h);
        float frac = (y - sec.b) / (sec.t - sec.b);
        float taper = Mathf::Lerp(1.0f, sec.topTaper, std::max(0.0f, frac * 2 - 1));
        float xmax = sec.w * std::pow(std::max(0.0f, 1.0f - std::pow(yn, sec.e)), 1.0f / sec.e) * taper;
        return std::abs(x) <= xmax;
    }

    // The body surface's z at (x, y) going from the middle towards the front (dir 1) or back (-1).
    // The last inside station of the 4 mm walk out from the middle, found from the outer end:
    // lamps sit near the ends, so only a few stations are tested.
    float SurfaceZ(float x, float y, float dir) const {
        std::vector<float> stations;
        for (float z = 0; z <= hl; z += 0.004f) stations.push_back(z);
        float last = 0;
        for (auto z = stations.rbegin(); z != stations.rend(); ++z)
            if (InsideLower(x, y, *z * dir)) {
                last = *z;
                break;
            }
        return last * dir;
    }

    const CarShape& s;
    float hl;
};

// Ring count for sections and classification callback per quad. The callback returns -1 to
// leave the quad out, else builder × 2 + submesh: quads go to the builder of their panel.
template <typename SectionFn, typename ClassFn>
void Loft(const std::vector<MeshBuilder*>& builders, float z0, float z1, float step, int ring,
          SectionFn section, ClassFn classify) {
    int stations = std::max(2, static_cast<int>(std::ceil((z1 - z0) / step)) + 1);
    std::vector<std::vector<Vec3>> pts(static_cast<size_t>(stations));
    std::vector<float> zs(static_cast<size_t>(stations)), mids(static_cast<size_t>(stations));
    for (int i = 0; i < stations; ++i) {
        float z = z0 + (z1 - z0) * (i / float(stations - 1));  // uniform spacing keeps arches round
        zs[static_cast<size_t>(i)] = z;
        Section sec = section(z);
        mids[static_cast<size_t>(i)] = 0.5f * (sec.t + sec.b);
        auto& row = pts[static_cast<size_t>(i)];
        for (int j = 0; j < ring; ++j) row.push_back(Shape::At(sec, -Mathf::PI * 0.5f + kTau * j / ring, z));
    }
    // Grid vertex ids per builder: a vertex on a panel's edge exists once in each mesh.
    std::vector<std::vector<int>> ids(builders.size(),
                                      std::vector<int>(static_cast<size_t>(stations) * ring, -1));
    for (int i = 0; i + 1 < stations; ++i)
        for (int j = 0; j < ring; ++j) {
            int jn = (j + 1) % ring;
            const Vec3 &a = pts[i][j], &bb = pts[i + 1][j], &c = pts[i + 1][jn], &d = pts[i][jn];
            float phi = -Mathf::PI * 0.5f + kTau * (j + 0.5f) / ring;
            int code = classify(0.5f * (zs[i] + zs[i + 1]), phi, (a + bb + c + d) * 0.25f);
            if (code < 0 || static_cast<size_t>(code / 2) >= builders.size()) continue;
            MeshBuilder& b = *builders[static_cast<size_t>(code / 2)];
            std::vector<int>& slots = ids[static_cast<size_t>(code / 2)];
            const int sub = code % 2;
            // Shared grid vertices give smooth normals across the skin.
            auto vid = [&](int si, int pj) {
                int& slot = slots[static_cast<size_t>(si) * ring + pj];
                if (slot < 0) slot = b.Vertex(pts[si][pj]);
                return slot;
            };
            // The ring runs anticlockwise seen from the front and stations run forward, so this
            // order is outward everywhere on the tube.
            b.QuadAsIs(sub, vid(i, j), vid(i, jn), vid(i + 1, jn), vid(i + 1, j));
        }
}

// Which quads of the lower body belong to a panel, and each panel's hinge. Bumpers are the
// lower half of each end, the hood and trunk the top ahead of the windshield and behind the
// rear window, the doors the sides between the wheel arches (behind the cab on a pickup).
class PanelCuts {
public:
    PanelCuts(const CarShape& s, const Shape& shape, float bumperLine) : s(s), _bumperLine(bumperLine) {
        hl = shape.hl;
        const float noseTop = s.beltline - s.hoodDrop, tailTop = s.beltline - s.tailDrop;
        _bumperTopF = s.clearance + (noseTop - s.clearance) * 0.55f;
        _bumperTopR = s.clearance + (tailTop - s.clearance) * 0.55f;
        _bumperDepth = std::min(0.34f, hl * 0.15f);
        const float arch = s.wheelRadius * 1.16f;
        _doorFront = std::min(s.frontAxle - arch - 0.08f, s.windshieldBase);
        _doorRear = s.rearAxle + arch + 0.08f;
        if (s.bedStart != 0) _doorRear = std::max(_doorRear, s.bedStart + 0.05f);
        _hasHood = hl - s.windshieldBase > 0.25f;
        _hasTrunk = s.bedStart == 0 && s.rearWindowBase - (-hl + _bumperDepth) > 0.12f;
        _hasDoors = _doorFront - _doorRear > 0.3f;
        const float bumperZ = hl - _bumperDepth * 0.5f;
        auto add = [&](const char* name, CarPanelKind kind, Vec3 hinge, Vec3 axis, float swing, float mass) {
            CarPanel p;
            p.name = name;
            p.kind = kind;
            p.hinge = hinge;
            p.axis = axis;
            p.swing = swing;
            p.mass = mass;
            panels.push_back(p);
            builders.emplace_back(2);
        };
        // Bumpers hang from one end; the hood and trunk flap about their edge at the glass;
        // doors swing about their front edge.
        add("Bumper Front", CarPanelKind::BumperFront,
            {shape.Lower(bumperZ).w * 0.85f, (s.clearance + _bumperTopF) * 0.5f, bumperZ}, {0, 0, 1}, 40, 7);
        add("Bumper Rear", CarPanelKind::BumperRear,
            {-shape.Lower(-bumperZ).w * 0.85f, (s.clearance + _bumperTopR) * 0.5f, -bumperZ}, {0, 0, 1}, 40,
            7);
        _hood = _hasHood ? static_cast<int>(panels.size()) : -1;
        if (_hasHood)
            add("Hood", CarPanelKind::Hood, {0, shape.Lower(s.windshieldBase).t, s.windshieldBase}, {1, 0, 0},
                25, 14);
        _trunk = _hasTrunk ? static_cast<int>(panels.size()) : -1;
        if (_hasTrunk)
            add("Trunk", CarPanelKind::Trunk, {0, shape.Lower(s.rearWindowBase).t, s.rearWindowBase},
                {1, 0, 0}, 25, 10);
        _doorL = _hasDoors ? static_cast<int>(panels.size()) : -1;
        if (_hasDoors) {
            const float w = shape.Lower(_doorFront).w, y = (bumperLine + s.beltline) * 0.5f;
            add("Door Left", CarPanelKind::Door, {-w, y, _doorFront}, {0, 1, 0}, 35, 20);
            add("Door Right", CarPanelKind::Door, {w, y, _doorFront}, {0, 1, 0}, 35, 20);
        }
    }

    // The panel a lower-body quad belongs to (index into panels), or -1 for the body.
    int PanelAt(float z, float phi, const Vec3& c) const {
        const float up = std::sin(phi), side = std::abs(std::cos(phi));
        if (z > hl - _bumperDepth && c.y < _bumperTopF) return 0;
        if (z < -hl + _bumperDepth && c.y < _bumperTopR) return 1;
        if (_hasHood && z > s.windshieldBase + 0.02f && up > 0.55f) return _hood;
        if (_hasTrunk && z < s.rearWindowBase - 0.02f && up > 0.55f) return _trunk;
        if (_hasDoors && z > _doorRear && z < _doorFront && side > 0.55f && up < 0.55f &&
            c.y > _bumperLine + 0.04f)
            return c.x < 0 ? _doorL : _doorL + 1;
        return -1;
    }

    // The panels with their meshes moved into the hinge frame; empty ones are left out.
    std::vector<CarPanel> Build() {
        std::vector<CarPanel> out;
        for (size_t i = 0; i < panels.size(); ++i) {
            if (builders[i].vertexCount() == 0) continue;
            CarPanel p = panels[i];
            p.mesh = builders[i].Build("CarPanel " + p.name, true);
            std::vector<Vec3> v = p.mesh->vertices();
            for (Vec3& x : v) x -= p.hinge;
            p.mesh->SetVertices(std::move(v));
            p.mesh->RecalculateBounds();
            out.push_back(std::move(p));
        }
        return out;
    }

    std::vector<CarPanel> panels;
    std::vector<MeshBuilder> builders;

private:
    const CarShape& s;
    float hl = 0, _bumperLine = 0, _bumperTopF = 0, _bumperTopR = 0, _bumperDepth = 0;
    float _doorFront = 0, _doorRear = 0;
    bool _hasHood = false, _hasTrunk = false, _hasDoors = false;
    int _hood = -1, _trunk = -1, _doorL = -1;
};

}  // namespace

namespace {
// The shape as BuildMeshes makes it: sizes held to what a body can be.
CarShape Held(CarShape s) {
    s.length = std::max(1.0f, s.length);
    s.width = std::max(0.5f, s.width);
    s.roofHeight = std::max(s.roofHeight, s.beltline + 0.05f);
    return s;
}
}  // namespace

float CabinHalfWidth(const CarShape& shapeIn, float z, float y) {
    const CarShape s = Held(shapeIn);
    if (z < s.rearWindowBase || z > s.windshieldBase) return 0;
    const Section sec = Shape(s).Green(z);
    const float frac = (y - sec.b) / std::max(1e-4f, sec.t - sec.b);
    if (frac < 0) return sec.w;
    if (frac >= 1) return 0;
    // At's flat-bottom branch backwards: frac = sin^p, x = w cos^p taper, p = 2 / e.
    const float sn = std::pow(frac, sec.e * 0.5f), c = std::sqrt(std::max(0.0f, 1 - sn * sn));
    return sec.w * std::pow(c, 2.0f / sec.e) * Mathf::Lerp(1.0f, sec.topTaper, frac);
}

std::array<Vec3, 4> WheelPositions(const CarShape& s) {
    float x = s.width * 0.5f - s.wheelWidth * 0.5f - 0.03f;
    return {Vec3(-x, s.wheelRadius, s.frontAxle), Vec3(x, s.wheelRadius, s.frontAxle),
            Vec3(-x, s.wheelRadius, s.rearAxle), Vec3(x, s.wheelRadius, s.rearAxle)};
}

CarMeshes BuildMeshes(const CarShape& shapeIn) {
    const CarShape s = Held(shapeIn);
    Shape shape(s);
    const float hl = shape.hl;
    CarMeshes out;

    // Lower body, paint (0) with the sill, the bumpers' lower lip and the grille in trim (1).
    const float bumperLine = s.clearance + 0.08f;
    const float grilleTop = s.beltline - s.hoodDrop - 0.2f, grilleBottom = s.clearance + 0.26f;
    // Greenhouse: roof and pillars painted, the rest glass (its own mesh).
    const float bPillar = Mathf::Lerp(s.roofRear, s.roofFront, 0.55f);
    MeshBuilder body2(2), glassB(1);
    PanelCuts cuts(s, shape, bumperLine);
    std::vector<MeshBuilder*> lowerBuilders{&body2};
    for (auto& b : cuts.builders) lowerBuilders.push_back(&b);
    Loft(
        lowerBuilders, -hl, hl, 0.035f, 40, [&](float z) { return shape.Lower(z); },
        [&](float z, float phi, const Vec3& c) {
            int sub = 0;
            if (c.y < bumperLine) sub = 1;
            if (z > hl - 0.25f && c.y > grilleBottom && c.y < grilleTop && std::abs(c.x) < s.width * 0.2f)
                sub = 1;
            return (cuts.PanelAt(z, phi, c) + 1) * 2 + sub;
        });
    auto greenClass = [&](float z, float phi, bool wantGlass) {
        if (std::sin(phi) <= 0) return wantGlass ? -1 : 0;
        float alpha = std::abs(phi - Mathf::PI * 0.5f);
        bool inRoof = z >= s.roofRear && z <= s.roofFront;
        bool paint;
        if (inRoof)
            paint = alpha < 1.05f || (std::abs(z - bPillar) < 0.06f && s.style != CarBodyStyle::SportsCar);
        else
            paint = alpha > 0.8f && alpha < 1.1f;
        if (wantGlass) return paint ? -1 : 0;
        return paint ? 0 : -1;
    };
    Loft(
        {&body2}, s.rearWindowBase, s.windshieldBase, 0.03f, 36, [&](float z) { return shape.Green(z); },
        [&](float z, float phi, const Vec3&) { return greenClass(z, phi, false); });
    Loft(
        {&glassB}, s.rearWindowBase, s.windshieldBase, 0.03f, 36, [&](float z) { return shape.Green(z); },
        [&](float z, float phi, const Vec3&) { return greenClass(z, phi, true); });

    // The cowl: the greenhouse is an arch standing on the lower body, whose top falls away
    // from the middle, so at the windshield's foot a slit opens between the glass and the hood
    // that shows the cabin. A painted strip closes it, from the arch down into the lower body.
    {
        const float z = s.windshieldBase;
        const Section green = shape.Green(z), lower = shape.Lower(z);
        // The lower body's outline at z, right half, from its widest point up to the top.
        std::vector<Vec3> outline;
        for (int k = 0; k <= 32; ++k) outline.push_back(Shape::At(lower, Mathf::PI * 0.5f * k / 32, z));
        auto lowerTop = [&](float x) {  // the outline's height at |x|
            x = std::abs(x);
            for (size_t k = 1; k < outline.size(); ++k)
                if (outline[k].x <= x) {
                    const Vec3 &a = outline[k - 1], &b = outline[k];
                    return Mathf::Lerp(a.y, b.y, (a.x - x) / std::max(1e-5f, a.x - b.x));
                }
            return outline.back().y;
        };
        const Vec3 ahead(0, 0, 1);
        const int seg = 24;
        int prevA = -1, prevB = -1;
        for (int k = 0; k <= seg; ++k) {
            const Vec3 a = Shape::At(green, Mathf::PI * k / seg, z);
            const Vec3 b(a.x, std::min(a.y, lowerTop(a.x)) - 0.02f, z);
            const int ia = body2.Vertex(a, ahead), ib = body2.Vertex(b, ahead);
            if (k > 0) body2.Quad(0, prevB, ib, ia, prevA, &ahead);
            prevA = ia;
            prevB = ib;
        }
    }
    // A dark interior behind the glass: seats and dashboard as one block.
    {
        // Kept behind the windshield and ahead of the rear window at its own height.
        float h = std::min(0.4f, (s.roofHeight - s.beltline) * 0.42f);
        float k = h / (s.roofHeight - s.beltline) + 0.08f;
        // It ends at the front seats: the dashboard ahead of them is a part of its own
        // (CarKitExtras), low enough for the driver to see the road over it.
        float zf = std::min(s.windshieldBase - (s.windshieldBase - s.roofFront) * k, s.roofFront - 0.5f);
        float zr = s.rearWindowBase + (s.roofRear - s.rearWindowBase) * k;
        float w = s.width * 0.5f * s.roofWidth * 0.78f;
        body2.Box(1, {0, s.beltline + h * 0.5f - 0.02f, (zf + zr) * 0.5f},
                  {w * 2, h, std::max(0.1f, zf - zr)});
    }
    // Wheel wells: dark drums inside the arches, stopping short of the wheels, so the body
    // cannot be seen through above the tyres.
    {
        float ra = s.wheelRadius * 1.14f;
        float half = s.width * 0.5f - s.wheelWidth - 0.06f;
        const int seg = 16;
        for (float axle : {s.frontAxle, s.rearAxle}) {
            Vec3 c(0, s.wheelRadius, axle);
            for (float side : {-1.0f, 1.0f}) {  // half-disc walls facing the wheels
                Vec3 n(side, 0, 0);
                int centre = body2.Vertex(c + Vec3(side * half, 0, 0), n);
                for (int k = 0; k < seg; ++k) {
                    float a0 = Mathf::PI * k / seg, a1 = Mathf::PI * (k + 1) / seg;
                    int p0 = body2.Vertex(c + Vec3(side * half, ra * std::sin(a0), ra * std::cos(a0)), n);
                    int p1 = body2.Vertex(c + Vec3(side * half, ra * std::sin(a1), ra * std::cos(a1)), n);
                    body2.Tri(1, centre, p0, p1);
                }
            }
            for (int k = 0; k < seg; ++k) {  // the drum's roof, seen from below
                float a0 = Mathf::PI * k / seg, a1 = Mathf::PI * (k + 1) / seg;
                Vec3 n0(0, -std::sin(a0), -std::cos(a0)), n1(0, -std::sin(a1), -std::cos(a1));
                int q0 = body2.Vertex(c + Vec3(-half, ra * std::sin(a0), ra * std::cos(a0)), n0);
                int q1 = body2.Vertex(c + Vec3(half, ra * std::sin(a0), ra * std::cos(a0)), n0);
                int q2 = body2.Vertex(c + Vec3(half, ra * std::sin(a1), ra * std::cos(a1)), n1);
                int q3 = body2.Vertex(c + Vec3(-half, ra * std::sin(a1), ra * std::cos(a1)), n1);
                body2.Quad(1, q0, q1, q2, q3);
            }
        }
    }
    // Pickup bed: walls in paint, floor in trim.
    if (s.style == CarBodyStyle::Pickup) {
        float z0 = -hl + 0.08f, z1 = s.bedStart - 0.02f, len = z1 - z0, zc = (z0 + z1) * 0.5f;
        float wallH = 0.24f, wx = s.width * 0.5f * 0.97f;
        body2.Box(0, {wx - 0.04f, s.beltline + wallH * 0.5f, zc}, {0.08f, wallH, len});
        body2.Box(0, {-wx + 0.04f, s.beltline + wallH * 0.5f, zc}, {0.08f, wallH, len});
        body2.Box(0, {0, s.beltline + wallH * 0.5f, z0 + 0.04f}, {wx * 2, wallH, 0.08f});
        body2.FlatQuad(1, {0, s.beltline + 0.01f, zc}, {0, 1, 0}, {0, 0, 1}, wx - 0.08f, len * 0.5f);
    }
    // Tailpipe.
    {
        Vec3 pipe(-s.width * 0.28f, s.clearance + 0.06f, -hl + 0.02f);
        MeshPtr cyl = MeshKit::Cylinder(0.035f, 0.22f, 12, Axis::Z);
        for (size_t i = 0; i < cyl->vertices().size(); ++i)
            body2.Vertex(cyl->vertices()[i] + pipe, cyl->normals()[i]);
        int base = body2.vertexCount() - cyl->vertexCount();
        const auto& t = cyl->GetTriangles(0);
        for (size_t i = 0; i + 2 < t.size(); i += 3)
            body2.Tri(1, base + t[i], base + t[i + 1], base + t[i + 2]);
    }
    out.body = body2.Build("CarBody", true);
    out.panels = cuts.Build();
    out.windows = glassB.Build("CarWindows", true);

    // Lamps: flat pads; the builder places and turns them onto the body.
    MeshBuilder lamp(1);
    lamp.Box(0, Vec3(0), {0.24f, 0.085f, 0.08f});
    out.headlight = lamp.Build("Headlight");
    MeshBuilder tail(1);
    tail.Box(0, Vec3(0), {0.32f, 0.08f, 0.08f});
    out.tailLight = tail.Build("TailLight");
    out.wheel = MeshKit::Wheel(s.wheelRadius, s.wheelWidth);
    if (s.cargoHeight > s.beltline) {
        float z0 = -hl + 0.05f, z1 = s.bedStart - 0.05f;
        float bottom = s.beltline - 0.35f;
        out.cargo = MeshKit::Box({s.width * 1.02f, s.cargoHeight - bottom, z1 - z0},
                                 {0, (s.cargoHeight + bottom) * 0.5f, (z0 + z1) * 0.5f});
        out.cargo->name = "CargoBox";
    }
    return out;
}

MaterialPtr PaintMaterial(const Color& c, float gloss) {
    auto m = Material::Create("CarPaint", ShaderKind::Lit, c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

std::optional<CarBodyStyle> StyleNamed(std::string_view name) {
    static const std::pair<std::string_view, CarBodyStyle> styles[] = {
        {"Sedan", CarBodyStyle::Sedan},   {"Hatchback", CarBodyStyle::Hatchback},
        {"SUV", CarBodyStyle::SUV},       {"SportsCar", CarBodyStyle::SportsCar},
        {"Pickup", CarBodyStyle::Pickup}, {"Truck", CarBodyStyle::Truck}};
    for (const auto& [n, v] : styles)
        if (name == n) return v;
    return std::nullopt;
}

MaterialPtr LampMaterial(const std::string& name, const Color& c, float emission) {
    auto m = Material::Create(name, ShaderKind::Lit, c);
    m->EnableKeyword("_EMISSION");
    m->SetColor("_EmissionColor", Color(c.r * emission, c.g * emission, c.b * emission, 1));
    m->SetFloat("_Glossiness", 0.9f);
    return m;
}

namespace {
// What Build makes of a shape alone: its meshes and where its lamps sit on the body (finding
// the curved surface takes thousands of section tests per lamp).
struct ShapeParts {
    CarMeshes meshes;
    std::array<Vec3, 4> lampPosition{};  // headlight L, R, tail light L, R (car space)
    std::array<float, 4> lampYaw{};      // degrees
};

ShapeParts MakeShapeParts(const CarShape& shape) {
    ShapeParts out;
    out.meshes = BuildMeshes(shape);
    // Lamps sit on the body surface, turned to follow its curve.
    Shape sh(shape);
    const float headY = shape.beltline - shape.hoodDrop - 0.1f,
                tailY = shape.beltline - shape.tailDrop - 0.12f;
    for (size_t i = 0; i < 4; ++i) {
        const bool head = i < 2;
        const float side = i % 2 == 0 ? -1.0f : 1.0f, dir = head ? 1.0f : -1.0f;
        const float x = side * shape.width * (head ? 0.3f : 0.36f), y = head ? headY : tailY;
        const float d = 0.06f;
        float z = sh.SurfaceZ(x, y, dir);
        float zl = sh.SurfaceZ(x - d, y, dir), zr = sh.SurfaceZ(x + d, y, dir);
        out.lampYaw[i] = std::atan2(-(zr - zl), 2 * d) * Mathf::Rad2Deg;
        out.lampPosition[i] = {x, y, z - dir * 0.03f};
    }
    return out;
}

// Cars of one shape share these: a parked row or a roster of the same body builds them once
// per process. Safe because every writer of a mesh takes its own copy first (MeshFilter::mesh()).
// The shapes a game uses are few; past kMaxShapes the ones no car uses any more are dropped.
const ShapeParts& SharedParts(const CarShape& shape) {
    static_assert(sizeof(CarShape) == sizeof(CarBodyStyle) + 19 * sizeof(float),
                  "the key is the shape's bytes: a new field must leave no padding");
    constexpr size_t kMaxShapes = 32;
    static std::map<std::string, ShapeParts> cache;
    std::string key(sizeof(CarShape), '\0');
    std::memcpy(key.data(), &shape, sizeof(CarShape));
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() >= kMaxShapes)
        std::erase_if(cache, [](const auto& entry) { return entry.second.meshes.body.use_count() == 1; });
    return cache.emplace(std::move(key), MakeShapeParts(shape)).first->second;
}
}  // namespace

CarParts Build(const std::string& name, const CarShape& shape, const CarLook& look, Transform* parent,
               const std::array<Vec3, 4>* wheelPositions) {
    const ShapeParts& shared = SharedParts(shape);
    const CarMeshes& meshes = shared.meshes;
    CarParts parts;
    parts.root = GameObject::Create(name, parent);
    Transform* root = &parts.root->transform;

    auto paint = PaintMaterial(look.paint, look.paintGloss);
    auto trim = Material::Create("CarTrim", ShaderKind::Lit, look.trim);
    trim->SetFloat("_Glossiness", 0.25f);
    auto glass = Material::Create("CarGlass", ShaderKind::Lit, look.glass);
    glass->blend = BlendMode::Transparent;
    glass->depthWrite = false;
    glass->SetFloat("_Glossiness", 0.95f);
    auto tyre = Material::Create("Tyre", ShaderKind::Lit, look.tyre);
    tyre->SetFloat("_Glossiness", 0.08f);
    auto rim = Material::Create("Rim", ShaderKind::Lit, look.rim);
    rim->SetFloat("_Glossiness", 0.75f);

    auto part = [&](const std::string& n, MeshPtr mesh, std::vector<MaterialPtr> mats, Transform* under) {
        GameObject* go = GameObject::Create(n, under);
        go->AddComponent<MeshFilter>(std::move(mesh));
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterials(std::move(mats));
        return go;
    };
    parts.body = part("Body", meshes.body, {paint, trim}, root);
    parts.bodyRenderer = parts.body->GetComponent<MeshRenderer>();
    for (const CarPanel& p : meshes.panels) {
        GameObject* go = part(p.name, p.mesh, {paint, trim}, &parts.body->transform);
        go->transform.SetLocalPosition(p.hinge);
        parts.panels.push_back(go);
        parts.panelInfo.push_back(p);
    }
    parts.windows = part("Windows", meshes.windows, {glass}, root);
    parts.windows->GetComponent<MeshRenderer>()->castShadows = true;
    if (meshes.cargo) {
        auto box = Material::Create("CargoBox", ShaderKind::Lit, Color(0.9f, 0.9f, 0.88f, 1));
        parts.cargo = part("Cargo", meshes.cargo, {box}, root);
    }

    std::array<Vec3, 4> wp = wheelPositions ? *wheelPositions : WheelPositions(shape);
    GameObject* wheels = GameObject::Create("Wheels", root);
    const char* wheelNames[4] = {"FL", "FR", "RL", "RR"};
    for (int i = 0; i < 4; ++i) {
        GameObject* anchor = GameObject::Create(wheelNames[i], &wheels->transform);
        anchor->transform.SetLocalPosition(wp[static_cast<size_t>(i)]);
        parts.wheels[static_cast<size_t>(i)] = anchor;
        parts.wheelModels[static_cast<size_t>(i)] =
            part("Model", meshes.wheel, {tyre, rim}, &anchor->transform);
    }

    auto placeLamp = [&](GameObject* go, size_t lamp) {
        go->transform.SetLocalPosition(shared.lampPosition[lamp]);
        go->transform.SetLocalEulerAngles({0, shared.lampYaw[lamp], 0});
    };
    GameObject* lights = GameObject::Create("Lights", root);
    float headOn = look.headlightsOn ? 1.3f : 0.0f;
    auto headMat = LampMaterial("Headlight", look.headlight, headOn);
    auto tailMat = LampMaterial("TailLight", look.tailLight, 0.45f);
    for (int i = 0; i < 2; ++i) {
        GameObject* h =
            part(i == 0 ? "HeadlightL" : "HeadlightR", meshes.headlight, {headMat}, &lights->transform);
        placeLamp(h, static_cast<size_t>(i));
        parts.headlights[static_cast<size_t>(i)] = h;
        GameObject* t =
            part(i == 0 ? "TailLightL" : "TailLightR", meshes.tailLight, {tailMat}, &lights->transform);
        placeLamp(t, static_cast<size_t>(2 + i));
        parts.tailLights[static_cast<size_t>(i)] = t;
        if (look.addLights) {
            GameObject* beam = GameObject::Create("Beam", &h->transform);
            beam->transform.SetRotation(parts.root->transform.rotation() * Quaternion::Euler(6, 0, 0));
            beam->transform.SetLocalPosition({0, 0, 0.05f});
            auto* spot = beam->AddComponent<Light>(LightType::Spot);
            spot->color = look.headlight;
            spot->intensity = 1.0f;
            spot->range = 22.0f;
            spot->spotAngle = 55.0f;
            spot->SetEnabled(look.headlightsOn);
            parts.headlightLights[static_cast<size_t>(i)] = spot;
            GameObject* glow = GameObject::Create("Brake", &t->transform);
            glow->transform.SetLocalPosition({0, 0, -0.12f});
            auto* brake = glow->AddComponent<Light>(LightType::Point);
            brake->color = look.tailLight;
            brake->intensity = 0.8f;
            brake->range = 2.5f;
            parts.brakeLights[static_cast<size_t>(i)] = brake;
        }
    }
    parts.exhaust = GameObject::Create("Exhaust", root);
    parts.exhaust->transform.SetLocalPosition(
        {-shape.width * 0.28f, shape.clearance + 0.06f, -shape.length * 0.5f - 0.1f});
    parts.exhaust->transform.SetLocalEulerAngles({0, 180, 0});
    return parts;
}

}  // namespace CarKit
}  // namespace TarnEngine
