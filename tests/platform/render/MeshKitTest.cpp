// Procedural meshes: sizes, outward normals, car proportions and the car's object tree.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/CarKit.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"

using namespace TarnEngine;

namespace {

// Measures generated meshes instead of comparing them with stored data: bounds against the
// requested sizes, and triangle winding against normals or a point inside the solid. The helpers
// all build on the unnormalised cross product of two triangle edges, whose direction gives the
// facing and whose length is twice the area. The simple shapes, road strip and mesh edits are
// tested without a runtime; the car tests keep one alive while they check proportions, the object
// tree and the sharing of meshes between cars.
Vec3 FaceNormal(const Mesh& m, const std::vector<int>& t, size_t i) {
    const auto& v = m.vertices();
    return glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
}

// Fraction of triangles whose winding agrees with their vertex normals.
float WindingAgreement(const Mesh& m) {
    int good = 0, all = 0;
    for (int s = 0; s < m.subMeshCount(); ++s) {
        const auto& t = m.GetTriangles(s);
        for (size_t i = 0; i + 2 < t.size(); i += 3, ++all) {
            // The sum is not normalised, as only the sign of the dot product counts. A triangle
            // without area gives 0 and so counts as a disagreement.
            Vec3 n = m.normals()[t[i]] + m.normals()[t[i + 1]] + m.normals()[t[i + 2]];
            if (glm::dot(FaceNormal(m, t, i), n) > 0) ++good;
        }
    }
    // A mesh without triangles scores 0 and fails the thresholds, where a division would give NaN.
    return all ? float(good) / float(all) : 0.0f;
}

// Fraction of triangles facing away from a point inside.
float OutwardFraction(const Mesh& m, const Vec3& inside) {
    int good = 0, all = 0;
    const auto& v = m.vertices();
    for (int s = 0; s < m.subMeshCount(); ++s) {
        const auto& t = m.GetTriangles(s);
        for (size_t i = 0; i + 2 < t.size(); i += 3, ++all) {
            // In a convex solid the vector from any inside point to a face's centre has a positive
            // dot product with the outward normal. A hollow or concave shape breaks this rule, so
            // its score means less.
            Vec3 c = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
            if (glm::dot(FaceNormal(m, t, i), c - inside) > 0) ++good;
        }
    }
    return all ? float(good) / float(all) : 0.0f;
}

void ExpectNear(const Vec3& a, const Vec3& b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

struct ShapeCase {
    const char* name;
    MeshPtr mesh;
    Vec3 min, max;
    // Turns on the outward check; the plane and the wheel leave it off and rely on the winding
    // check alone.
    bool convex;
    // The origin suits shapes centred on it. The cone and the ramp stand on y = 0, where the
    // origin lies in the base and gives a dot product of 0, so they name a point higher up.
    Vec3 inside{0};  // a point inside the solid
};

TEST(MeshKit, ShapesHaveTheirSizeAndOutwardUnitNormals) {
    const ShapeCase cases[] = {
        {"box", MeshKit::Box({1, 2, 3}), {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}, true},
        {"plane", MeshKit::Plane(4, 6, 3, 2), {-2, 0, -3}, {2, 0, 3}, false},
        {"cylinder y", MeshKit::Cylinder(0.5f, 2, 24, Axis::Y), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {"cylinder x", MeshKit::Cylinder(0.5f, 2, 24, Axis::X), {-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f}, true},
        {"cylinder z", MeshKit::Cylinder(0.5f, 2, 24, Axis::Z), {-0.5f, -0.5f, -1}, {0.5f, 0.5f, 1}, true},
        {"cone", MeshKit::Cone(0.5f, 1, 24), {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, true, {0, 0.3f, 0}},
        {"sphere", MeshKit::Sphere(1, 24), {-1, -1, -1}, {1, 1, 1}, true},
        {"ramp", MeshKit::Ramp(2, 4, 1), {-1, 0, 0}, {1, 1, 4}, true, {0, 0.25f, 3}},
        {"wheel", MeshKit::Wheel(0.33f, 0.22f), {-0.11f, -0.33f, -0.33f}, {0.11f, 0.33f, 0.33f}, false},
    };
    for (const auto& c : cases) {
        ASSERT_GT(c.mesh->triangleCount(), 0) << c.name;
        // The tolerance leaves room for flat facets: a 24-sided circle can fall short of its
        // radius by 1 - cos(7.5 degrees), under 0.9 percent, or less than 0.009 at radius 1.
        ExpectNear(c.mesh->bounds().min(), c.min, 0.02f, c.name);
        ExpectNear(c.mesh->bounds().max(), c.max, 0.02f, c.name);
        // Stops the test on a mismatch, because WindingAgreement looks up normals by vertex index
        // and would read past the end.
        ASSERT_EQ(c.mesh->normals().size(), c.mesh->vertices().size()) << c.name;
        for (const Vec3& n : c.mesh->normals()) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f) << c.name;
        EXPECT_GT(WindingAgreement(*c.mesh), 0.999f) << c.name;
        if (c.convex) {
            EXPECT_GT(OutwardFraction(*c.mesh, c.inside), 0.999f) << c.name << " faces inward";
        }
    }
    // The plane faces up.
    auto plane = MeshKit::Plane(2, 2);
    for (const Vec3& n : plane->normals()) EXPECT_NEAR(n.y, 1.0f, 1e-6f);
}

TEST(MeshKit, RoadStripKeepsMarkingsOnTheRoadAndComplainsAboutTooFewPoints) {
    RoadStripOptions o;
    o.width = 8;
    auto road = MeshKit::StraightRoad(90, o);
    ASSERT_EQ(road->subMeshCount(), 2);
    EXPECT_GT(road->GetTriangles(0).size(), 0u);
    ASSERT_GT(road->GetTriangles(1).size(), 0u);
    EXPECT_NEAR(road->bounds().size().x, 8.0f, 1e-3f);
    EXPECT_NEAR(road->bounds().size().z, 90.0f, 1e-3f);
    // Submesh 1 holds the markings. They sit at a height of 1 cm and must stay within half the 8 m
    // width on either side.
    for (int i : road->GetTriangles(1)) {
        const Vec3& p = road->vertices()[i];
        EXPECT_NEAR(p.y, 0.01f, 1e-4f);
        EXPECT_LE(std::abs(p.x), 4.0f);
    }
    // Dashes: 90 m at 3 m dash + 6 m gap is ten 3 m x 0.15 m dashes on the one lane line.
    float dashArea = 0;
    const auto& mt = road->GetTriangles(1);
    // Only triangles starting within 0.5 m of the centre count, which keeps markings further out
    // from adding to the sum. Half the cross product's length is the triangle's area, and the
    // dashes should total 10 * 3 * 0.15 = 4.5 square metres.
    for (size_t t = 0; t + 2 < mt.size(); t += 3)
        if (std::abs(road->vertices()[mt[t]].x) < 0.5f)
            dashArea += 0.5f * glm::length(FaceNormal(*road, mt, t));
    EXPECT_NEAR(dashArea, 10 * 3.0f * 0.15f, 1e-3f);

    LogCapture logs;
    // One point gives no direction to build along. The result is still a mesh, only empty, so a
    // caller can use it without a null check.
    auto bad = MeshKit::RoadStrip({Vec3(0)});
    EXPECT_EQ(bad->triangleCount(), 0);
    EXPECT_TRUE(logs.Contains("at least two centre-line points"));
}

TEST(MeshEdit, BadTrianglesAreDroppedAndEditsRecalculate) {
    LogCapture logs;
    Mesh m("dent");
    m.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    // Index 7 does not exist among three vertices, so the second triangle is dropped and the first
    // one kept.
    m.SetTriangles({0, 1, 2, 0, 1, 7});
    EXPECT_EQ(m.triangleCount(), 1);
    EXPECT_TRUE(logs.Contains("index past the vertex list"));
    m.RecalculateNormals();
    EXPECT_NEAR(m.normals()[0].y, 1.0f, 1e-6f);  // clockwise seen from above faces up
    // Saved to show that edits raise the version; the test relies on the order, not on a step
    // size.
    auto before = m.version();
    auto v = m.vertices();
    v[1] = {0, 1, 1};
    m.SetVertices(v);
    m.SetTriangles({0, 1, 2});
    m.RecalculateNormals();
    m.RecalculateBounds();
    EXPECT_GT(m.version(), before);
    EXPECT_NEAR(m.bounds().max().y, 1.0f, 1e-6f);
    // The raised edge is (0, 1, 1) and the other (1, 0, 0). Their cross product (0, 1, -1) has a
    // unit y of about 0.71, so stale normals would still read 1 and fail.
    EXPECT_LT(m.normals()[0].y, 0.99f);
}

class CarKitTest : public ::testing::Test {
protected:
    Runtime runtime;
};

TEST_F(CarKitTest, EveryStyleHasItsProportionsAndClosedOutwardSkin) {
    for (CarBodyStyle style : {CarBodyStyle::Sedan, CarBodyStyle::Hatchback, CarBodyStyle::SUV,
                               CarBodyStyle::SportsCar, CarBodyStyle::Pickup, CarBodyStyle::Truck}) {
        CarShape s = CarShape::For(style);
        CarMeshes m = CarKit::BuildMeshes(s);
        std::string what = "style " + std::to_string(int(style));
        // A copy that grows below, so the body mesh keeps its own bounds for the clearance check.
        Bounds all = m.body->bounds();
        all.Encapsulate(m.windows->bounds());
        // The panels, in their hinge frames, close the body: the bumpers make its ends.
        for (const CarPanel& p : m.panels) {
            Bounds b = p.mesh->bounds();
            // Panel vertices are relative to the hinge. Moving the centre by the hinge shifts the
            // whole box into the car's frame without changing its size.
            b.center += p.hinge;
            all.Encapsulate(b);
            EXPECT_GT(p.mesh->triangleCount(), 10) << what << " " << p.name;
        }
        auto has = [&](CarPanelKind k) {
            return std::count_if(m.panels.begin(), m.panels.end(),
                                 [k](const CarPanel& p) { return p.kind == k; });
        };
        EXPECT_EQ(has(CarPanelKind::BumperFront), 1) << what;
        EXPECT_EQ(has(CarPanelKind::BumperRear), 1) << what;
        EXPECT_EQ(has(CarPanelKind::Hood), 1) << what;
        EXPECT_EQ(has(CarPanelKind::Door), 2) << what;
        const bool trunk = style == CarBodyStyle::Sedan || style == CarBodyStyle::SportsCar;
        EXPECT_EQ(has(CarPanelKind::Trunk), trunk ? 1 : 0) << what;
        EXPECT_NEAR(all.size().z, s.length, s.length * 0.03f) << what;
        EXPECT_NEAR(all.size().x, s.width, s.width * 0.03f) << what;
        EXPECT_NEAR(all.max().y, s.roofHeight, 0.05f) << what;
        // Measured on the body alone, not on the box that also takes in the windows and panels.
        EXPECT_NEAR(m.body->bounds().min().y, s.clearance, 0.03f) << what;
        EXPECT_GT(m.windows->triangleCount(), 50) << what;
        EXPECT_GT(m.body->GetTriangles(1).size(), 0u) << what;  // trim
        EXPECT_GT(WindingAgreement(*m.body), 0.97f) << what;
        // The reference point lies on the car's centre line at beltline height. The limit is
        // looser than for the simple solids, so up to a tenth of the triangles may face otherwise.
        EXPECT_GT(OutwardFraction(*m.windows, Vec3(0, s.beltline, 0)), 0.9f) << what;
        // Checks both ways: a truck must have a cargo mesh and no other style may.
        EXPECT_EQ(style == CarBodyStyle::Truck, m.cargo != nullptr) << what;
    }
}

TEST_F(CarKitTest, BuildMakesTheObjectTreeWithWheelsWhereAsked) {
    CarShape s = CarShape::For(CarBodyStyle::Hatchback);
    // The order is front left, front right, rear left, rear right, with left at -x and front at
    // +z. The object names and the default positions below follow the same order.
    std::array<Vec3, 4> wheels = {Vec3(-0.7f, 0.3f, 1.2f), Vec3(0.7f, 0.3f, 1.2f), Vec3(-0.7f, 0.3f, -1.1f),
                                  Vec3(0.7f, 0.3f, -1.1f)};
    CarParts p = CarKit::Build("Hatch", s, {}, nullptr, &wheels);
    ASSERT_TRUE(p.root && p.body && p.windows && p.exhaust);
    EXPECT_EQ(runtime.Find("Hatch/Wheels/FL"), p.wheels[0]);
    EXPECT_EQ(runtime.Find("Hatch/Wheels/RR/Model"), p.wheelModels[3]);
    for (size_t i = 0; i < 4; ++i)
        ExpectNear(p.wheels[i]->transform.localPosition(), wheels[i], 1e-6f, "wheel");
    for (size_t i = 0; i < 2; ++i) {
        // Stops here on a missing light, since the lines below dereference these pointers.
        ASSERT_TRUE(p.headlightLights[i] && p.brakeLights[i]);
        EXPECT_EQ(p.headlightLights[i]->type, LightType::Spot);
        EXPECT_GT(p.headlights[i]->transform.localPosition().z, s.length * 0.4f);  // on the nose
        EXPECT_LT(p.tailLights[i]->transform.localPosition().z, -s.length * 0.4f);
    }
    EXPECT_LT(p.headlights[0]->transform.localPosition().x, 0);
    EXPECT_GT(p.headlights[1]->transform.localPosition().x, 0);
    // The beams point ahead and a little down.
    Vec3 beam = p.headlightLights[0]->transform()->forward();
    EXPECT_GT(beam.z, 0.9f);
    EXPECT_LT(beam.y, 0.0f);
    EXPECT_LT(p.exhaust->transform.forward().z, -0.99f);
    EXPECT_EQ(p.bodyRenderer->sharedMaterials.size(), 2u);
    // Default wheel positions sit on the axles at wheel-radius height.
    auto def = CarKit::WheelPositions(s);
    EXPECT_FLOAT_EQ(def[0].z, s.frontAxle);
    EXPECT_FLOAT_EQ(def[3].z, s.rearAxle);
    EXPECT_FLOAT_EQ(def[1].y, s.wheelRadius);
}

TEST_F(CarKitTest, CarsOfOneShapeShareMeshesUntilOneIsDented) {
    CarShape s = CarShape::For(CarBodyStyle::Sedan);
    CarParts a = CarKit::Build("A", s), b = CarKit::Build("B", s);
    CarShape longer = s;
    longer.length += 0.4f;
    CarParts c = CarKit::Build("C", longer);
    // Both lambdas return the filter, not its mesh, so each use can choose between reading
    // sharedMesh and making a copy with mesh().
    auto body = [](const CarParts& p) { return p.body->GetComponent<MeshFilter>(); };
    auto panel = [](const CarParts& p) { return p.panels[0]->GetComponent<MeshFilter>(); };
    EXPECT_EQ(body(a)->sharedMesh, body(b)->sharedMesh);
    EXPECT_EQ(panel(a)->sharedMesh, panel(b)->sharedMesh);
    EXPECT_NE(body(a)->sharedMesh, body(c)->sharedMesh);  // another shape has its own
    // The car is 0.4 m longer, and at least 0.3 m of that must show up in the body mesh itself.
    EXPECT_GT(body(c)->sharedMesh->bounds().size().z, body(a)->sharedMesh->bounds().size().z + 0.3f);

    // Denting A's body and panel edits A's own copies: B and a car built later keep the shape.
    const std::vector<Vec3> original = body(b)->sharedMesh->vertices();
    for (MeshFilter* f : {body(a), panel(a)}) {
        // The first mesh() call makes the private copy and the later one returns it again, so the
        // dented vertices go back into the mesh they came from.
        std::vector<Vec3> dented = f->mesh()->vertices();
        for (Vec3& v : dented) v.y -= 0.2f;
        f->mesh()->SetVertices(std::move(dented));
    }
    // Built after the dent, so D would show it if the edit had reached the meshes that cars of
    // this shape share.
    CarParts d = CarKit::Build("D", s);
    EXPECT_EQ(body(b)->sharedMesh->vertices(), original);
    EXPECT_EQ(body(d)->sharedMesh, body(b)->sharedMesh);
    EXPECT_NE(body(a)->sharedMesh->vertices(), original);
    EXPECT_NE(panel(a)->sharedMesh->vertices(), panel(d)->sharedMesh->vertices());
}

}  // namespace
