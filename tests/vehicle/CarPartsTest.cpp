// The car's small parts: the cabin's dashboard stays inside the body of every shipped car, the
// cluster's needles turn by their multiplier about their axis, callipers ride and steer with
// their wheel but never spin, suspension parts follow the wheel's travel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <tuple>
#include <vector>

#include "platform/physics/WheelCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "vehicle/Tarn_Caliper.h"
#include "vehicle/Tarn_DashboardObjects.h"
#include "vehicle/Tarn_SuspensionArm.h"
#include "vehicle/VehicleFixture.h"

namespace TarnTest {
namespace {

using Axis = Tarn_DashboardObjects::RotateAround;

float AngleBetween(const Quat& a, const Quat& b) {
    return Quaternion::Angle(a, b);
}

// Whether a ray from `from` along the unit `dir` crosses one of the triangles (all in one
// space) within `reach` (Moller-Trumbore, both faces; a start on a triangle does not count).
bool RayHits(const Vec3& from, const Vec3& dir, float reach, const std::vector<Vec3>& tris) {
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec3 e1 = tris[i + 1] - tris[i], e2 = tris[i + 2] - tris[i];
        const Vec3 p = glm::cross(dir, e2);
        const float det = glm::dot(e1, p);
        if (std::abs(det) < 1e-9f) continue;
        const Vec3 t = from - tris[i];
        const float u = glm::dot(t, p) / det;
        if (u < 0 || u > 1) continue;
        const Vec3 q = glm::cross(t, e1);
        const float v = glm::dot(dir, q) / det;
        if (v < 0 || u + v > 1) continue;
        const float d = glm::dot(e2, q) / det;
        if (d > 1e-4f && d < reach) return true;
    }
    return false;
}

// The triangles of every mesh under `go` (itself included), in `space`'s local frame.
std::vector<Vec3> Triangles(GameObject* go, const Transform& space) {
    std::vector<Vec3> out;
    for (MeshFilter* f : go->GetComponentsInChildren<MeshFilter>(true)) {
        const Mesh* m = f->sharedMesh.get();
        if (!m) continue;
        for (int i : m->triangles())
            out.push_back(space.InverseTransformPoint(
                f->transform()->TransformPoint(m->vertices()[static_cast<size_t>(i)])));
    }
    return out;
}

// Seen from outside, the dashboard, its cluster and the mirror show only through the glass:
// from every corner of theirs (and points all over the panel's faces), the line to a camera standing round
// the car (8 m out, at 1.3 m like a low shot and at 3 m like the chase view) meets the shell (body, panels,
// glass) on the way. A corner poking out of the hood, or seen through a gap at the windshield's foot, has a
// clear line to one of them.
TEST(CarCabin, EveryShippedCarKeepsItsDashboardInsideTheBody) {
    std::ifstream in(AssetsDir() + "/vehicles/roster.json");
    const nlohmann::json roster = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(roster.is_object());
    std::vector<Vec3> cameras;
    for (int a = 0; a < 360; a += 45)
        for (float h : {1.3f, 3.0f})
            cameras.emplace_back(8 * std::sin(a * 0.0174533f), h, 8 * std::cos(a * 0.0174533f));
    int cars = 0;
    for (const nlohmann::json& entry : roster["cars"]) {
        const std::string file = entry["file"].get<std::string>();
        VehicleWorld w;
        auto* car = w.Spawn(file.substr(0, file.size() - 5));
        ASSERT_NE(car, nullptr) << file;
        const Transform& root = *car->transform();
        // The glass first: most lines from the cabin end on it.
        std::vector<Vec3> shell = Triangles(root.Find("Windows")->gameObject(), root);
        const std::vector<Vec3> body = Triangles(root.Find("Body")->gameObject(), root);
        shell.insert(shell.end(), body.begin(), body.end());
        std::vector<Vec3> corners = Triangles(root.Find("Dashboard")->gameObject(), root);
        ASSERT_GT(corners.size(), 100u) << file;
        // The panel's own faces, not only their corners: a grid of points over each.
        GameObject* panel = root.Find("Dashboard")->gameObject();
        const Mesh& box = *panel->GetComponent<MeshFilter>()->sharedMesh;
        auto inCar = [&](int i) {
            return root.InverseTransformPoint(panel->transform.TransformPoint(box.vertices()[size_t(i)]));
        };
        const std::vector<int> tri = box.triangles();
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
            const Vec3 a = inCar(tri[i]), b = inCar(tri[i + 1]), c = inCar(tri[i + 2]);
            for (int u = 0; u <= 6; ++u)
                for (int v = 0; u + v <= 6; ++v)
                    corners.push_back(a + (b - a) * (u / 6.0f) + (c - a) * (v / 6.0f));
        }
        std::sort(corners.begin(), corners.end(), [](const Vec3& a, const Vec3& b) {
            return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
        });
        corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
        int seen = 0;
        for (const Vec3& p : corners)
            for (const Vec3& eye : cameras) {
                const float reach = glm::length(eye - p);
                if (RayHits(p, (eye - p) / reach, reach, shell)) continue;
                if (++seen <= 3)
                    ADD_FAILURE() << file << ": the dashboard's corner at " << p.x << ", " << p.y << ", "
                                  << p.z << " is in plain view from " << eye.x << ", " << eye.y << ", "
                                  << eye.z;
            }
        EXPECT_EQ(seen, 0) << file;
        ++cars;
    }
    EXPECT_GE(cars, 5);
}

struct NeedleCase {
    Axis axis;
    float multiplier, value;
    Vec3 restEuler;
    Vec3 expectedTurnAxis;  // local axis of the turn
    float expectedDegrees;  // signed turn about it
};
class Needle : public ::testing::TestWithParam<NeedleCase> {};
TEST_P(Needle, TurnsByMinusMultiplierTimesValueAboutItsAxis) {
    const NeedleCase& c = GetParam();
    const Quat rest = Quaternion::Euler(c.restEuler);
    const Quat got = Tarn_DashboardObjects::DialRotation(rest, c.axis, c.multiplier, c.value);
    const Quat want = rest * Quaternion::AngleAxis(c.expectedDegrees, c.expectedTurnAxis);
    EXPECT_LT(AngleBetween(got, want), 0.01f);
    EXPECT_NEAR(AngleBetween(got, rest),
                std::min(std::abs(c.expectedDegrees), 360 - std::abs(c.expectedDegrees)), 0.05f);
}
INSTANTIATE_TEST_SUITE_P(
    Table, Needle,
    ::testing::Values(NeedleCase{Axis::Z, 0.05f, 0, {0, 0, 135}, {0, 0, 1}, 0},      // idle needle rests
                      NeedleCase{Axis::Z, 0.05f, 3000, {0, 0, 0}, {0, 0, 1}, -150},  // rpm default scale
                      NeedleCase{Axis::Z, 1, 100, {0, 0, 135}, {0, 0, 1}, -100},     // km/h on a turned dial
                      NeedleCase{Axis::X, 0.1f, 62, {10, 0, 0}, {1, 0, 0}, -6.2f},   // a full tank
                      NeedleCase{Axis::Y, 0.1f, 90, {0, 45, 0}, {0, 1, 0}, -9},      // heat
                      NeedleCase{
                          Axis::Y, 0.1f, -20, {0, 0, 0}, {0, 1, 0}, 2}));  // below the scale turns back

TEST(DashboardObjects, TheKitClusterReadsTheCarAndLightsTheCabinWithTheLowBeams) {
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Seconds(0.5);
    auto* dash = car->gameObject()->GetComponentInChildren<Tarn_DashboardObjects>();
    ASSERT_NE(dash, nullptr);
    ASSERT_NE(dash->rPMDial.dial.Get(), nullptr);
    car->SetEnabled(false);  // the readings stay as set
    car->engineRPM = 4000;
    car->speed = 135;
    car->fuelTank = car->fuelTankCapacity;
    car->engineHeat = 60;
    car->lowBeamHeadLightsOn = true;
    dash->Show();
    // The kit's scales: 270° to 8000 rpm and to 270 km/h, 90° to a full tank and to 120 °C.
    const struct {
        Tarn_DashboardObjects::Dial* dial;
        float degrees;
    } dials[] = {
        {&dash->rPMDial, 135}, {&dash->speedDial, 135}, {&dash->fuelDial, 90}, {&dash->heatDial, 45}};
    for (const auto& d : dials)
        EXPECT_NEAR(AngleBetween(d.dial->dial.Get()->transform.localRotation(), d.dial->dialOrgRotation),
                    d.degrees, 0.1f);
    ASSERT_EQ(dash->interiorLights.size(), 1u);
    EXPECT_GT(dash->interiorLights[0].light.Get()->intensity, 0);
    car->lowBeamHeadLightsOn = false;
    dash->Show();
    EXPECT_EQ(dash->interiorLights[0].light.Get()->intensity, 0);
}

TEST(Caliper, RidesAndSteersWithTheWheelButNeverSpins) {
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Settle(car);
    Tarn_Caliper* cal = nullptr;
    for (auto* c : car->gameObject()->GetComponentsInChildren<Tarn_Caliper>())
        if (c->wheelCollider.Get() == car->FrontLeftWheelCollider) cal = c;
    ASSERT_NE(cal, nullptr);
    ASSERT_NE(cal->pivot(), nullptr);
    WheelCollider* wc = car->FrontLeftWheelCollider->wheelCollider();
    Transform* anchor = wc->transform();
    cal->Follow();
    const Vec3 offset = anchor->InverseTransformPoint(cal->transform()->position()) -
                        anchor->InverseTransformPoint(cal->pivot()->transform.position());
    // Drive off with the wheel turned: the tyre spins many turns, the calliper only steers.
    Drive(1, 0, 1);
    float spun = 0;
    for (int i = 0; i < 120; ++i) {
        w.Frames(1);
        cal->Follow();
        spun += std::abs(wc->rpm()) * 6 / 60;
        Vec3 c;
        Quat q;
        wc->GetWorldPose(c, q);
        EXPECT_LT(glm::length(cal->pivot()->transform.position() - c), 1e-4f);
        const Quat want =
            Tarn_Caliper::PivotRotation(Quat(1, 0, 0, 0), car->FrontLeftWheelCollider->caster, wc->steerAngle,
                                        car->FrontLeftWheelCollider->camber, true);
        EXPECT_LT(AngleBetween(cal->pivot()->transform.localRotation(), want), 0.01f) << i;
    }
    EXPECT_GT(spun, 720.0f);
    EXPECT_GT(std::abs(wc->steerAngle), 5.0f);
    // Its place around the wheel's centre is unchanged apart from the steering.
    const Vec3 now = Quaternion::Inverse(Quaternion::AngleAxis(wc->steerAngle, Vec3(0, 1, 0))) *
                     (anchor->InverseTransformPoint(cal->transform()->position()) -
                      anchor->InverseTransformPoint(cal->pivot()->transform.position()));
    EXPECT_LT(glm::length(now - offset), 0.005f);
}

TEST(Caliper, WithoutAWheelItSaysSoAndSwitchesOff) {
    VehicleWorld w;
    LogCapture log;
    GameObject* go = GameObject::Create("Loose Caliper");
    auto* cal = go->AddComponent<Tarn_Caliper>();
    w.Frames(2);
    EXPECT_TRUE(log.Contains("WheelCollider is not selected for this caliper named Loose Caliper"));
    EXPECT_FALSE(cal->enabled());
}

TEST(SuspensionArm, TheArmsOuterEndAndTheUprightFollowTheWheelsTravel) {
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Settle(car);
    for (TarnWheelCollider* wheel : {car->FrontLeftWheelCollider, car->RearRightWheelCollider}) {
        Tarn_SuspensionArm *arm = nullptr, *upright = nullptr;
        for (auto* a : car->gameObject()->GetComponentsInChildren<Tarn_SuspensionArm>())
            if (a->wheelcollider.Get() == wheel)
                (a->suspensionType == Tarn_SuspensionArm::SuspensionType::Rotation ? arm : upright) = a;
        ASSERT_NE(arm, nullptr);
        ASSERT_NE(upright, nullptr);
        WheelCollider* wc = wheel->wheelCollider();
        Transform* root = car->transform();
        auto wheelY = [&] {
            Vec3 c;
            Quat q;
            wc->GetWorldPose(c, q);
            return root->InverseTransformPoint(c).y;
        };
        // The arm's outer end: the far x of its model, which reaches from the hinge to the wheel.
        auto armEndY = [&] {
            GameObject* model = arm->transform()->Find("Arm Bar")->gameObject();
            const Bounds& b = model->GetComponent<MeshFilter>()->sharedMesh->bounds();
            const float x = std::abs(b.max().x) > std::abs(b.min().x) ? b.max().x : b.min().x;
            return root->InverseTransformPoint(model->transform.TransformPoint(Vec3(x, 0, 0))).y;
        };
        auto uprightY = [&] { return root->InverseTransformPoint(upright->transform()->position()).y; };
        arm->Follow();
        upright->Follow();
        const float wheel0 = wheelY(), arm0 = armEndY(), up0 = uprightY();
        // Slam the car down onto its springs: each frame the parts keep up with the wheel.
        car->rigid()->SetVelocity(Vec3(0, -3, 0));
        float most = 0;
        for (int i = 0; i < 30; ++i) {
            w.Frames(1);
            arm->Follow();
            upright->Follow();
            const float rise = wheelY() - wheel0;
            most = std::max(most, std::abs(rise));
            EXPECT_NEAR(armEndY() - arm0, rise, 0.004f) << wheel->gameObject()->name << " frame " << i;
            EXPECT_NEAR(uprightY() - up0, rise, 0.001f) << wheel->gameObject()->name << " frame " << i;
        }
        EXPECT_GT(most, 0.03f) << wheel->gameObject()->name;
    }
}

}  // namespace
}  // namespace TarnTest
