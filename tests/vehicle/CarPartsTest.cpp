// The car's small moving parts: the cluster's needles turn by their multiplier about their
// axis, callipers ride and steer with their wheel but never spin, suspension parts follow the
// wheel's travel.
#include <gtest/gtest.h>

#include <cmath>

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
