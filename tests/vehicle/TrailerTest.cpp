// The trailer: hooking on when the attach points touch (legs, joint motions, the car's trailer,
// mirrored lamps), the one-second lockout after a hook or unhook, the wheel torques hooked and
// unhooked, a dropped trailer that stays where it was left, towing and reversing onto it, and
// its setup file's validation.
#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/AudioSource.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"
#include "vehicle/TarnLight.h"
#include "vehicle/Tarn_TrailerAttachPoint.h"
#include "vehicle/TrailerFactory.h"
#include "vehicle/TrailerSetup.h"
#include "vehicle/TruckTrailer.h"
#include "vehicle/VehicleFixture.h"

namespace TarnTest {
namespace {

using Motion = ConfigurableJointMotion;
using LT = TarnLight::LightType;

TrailerSetup Setup() {
    return TrailerSetup::LoadFromFile(AssetsDir() + "/vehicles/trailer.json");
}

Vec3 BallOf(Tarn_CarController* car) {
    return car->transform()->Find("Tow Ball")->position();
}
Vec3 CouplerOf(TruckTrailer* t) {
    return t->transform()->Find("Coupler")->position();
}

// A pickup facing +z with a trailer behind it, the coupler `gap` metres behind the tow ball.
struct Rig {
    VehicleWorld w;
    Tarn_CarController* car = nullptr;
    TruckTrailer* trailer = nullptr;
    explicit Rig(float gap, const char* carId = "pickup") {
        car = w.Spawn(carId, Vec3(0, 0.05f, 20));
        const TrailerSetup s = Setup();
        // A car without a ball gets the trailer where one would be.
        Transform* ballGo = car->transform()->Find("Tow Ball");
        const Vec3 ball = (ballGo ? ballGo->localPosition() : Vec3(0, 0.55f, -2.3f)) + Vec3(0, 0.05f, 20);
        trailer = TrailerFactory::Build(s, Vec3(0, 0.02f, ball.z - gap - s.Coupler().z), Quat(1, 0, 0, 0));
    }
};

std::vector<TarnLight*> LampsOf(TruckTrailer* t, LT type) {
    std::vector<TarnLight*> out;
    for (TarnLight* l : t->gameObject()->GetComponentsInChildren<TarnLight>(true))
        if (l->lightType == type) out.push_back(l);
    return out;
}

TEST(TrailerHitch, TouchingPointsHookTheTrailerWithItsAuthoredMotionsLegsUpAndLampsOnTheTruck) {
    Rig r(0.1f);
    r.w.Seconds(0.5);
    TruckTrailer* t = r.trailer;
    ASSERT_TRUE(t->attached);
    EXPECT_EQ(t->carController(), r.car);
    EXPECT_EQ(r.car->attachedTrailer.Get(), t);
    EXPECT_EQ(t->joint()->connectedBody(), r.car->rigid());
    EXPECT_FALSE(t->legs->activeSelf());
    const Motion want[6] = {Motion::Locked, Motion::Locked,  Motion::Locked,
                            Motion::Free,   Motion::Limited, Motion::Limited};
    for (int axis = 0; axis < 6; ++axis) EXPECT_EQ(t->joint()->motion(axis), want[axis]) << "axis " << axis;
    ASSERT_EQ(t->lights().size(), 5u);
    for (auto& l : t->lights()) EXPECT_EQ(l->car(), r.car);
    // The coupler sits on the ball.
    EXPECT_LT(glm::length(CouplerOf(t) - BallOf(r.car)), 0.1f);
}

TEST(TrailerHitch, ACarWithoutATowBallNeverHooks) {
    Rig r(0.0f, "hatchback");
    r.w.Seconds(1.0);
    EXPECT_FALSE(r.trailer->attached);
    EXPECT_EQ(r.car->attachedTrailer.Get(), nullptr);
}

TEST(TrailerHitch, LampsFollowTheTrucksBrakeReverseAndIndicatorsThenGoDarkWhenDropped) {
    Rig r(0.1f);
    r.w.Seconds(0.5);
    ASSERT_TRUE(r.trailer->attached);
    Tarn_CarController* car = r.car;
    car->externalController = true;  // the truck's state written straight into it
    struct Case {
        LT lamp;
        std::function<void()> state;
    };
    const Case cases[] = {
        {LT::BrakeLight, [car] { car->brakeInput = 1; }},
        {LT::ReverseLight, [car] { car->direction = -1; }},
        {LT::Indicator, [car] { car->indicatorsOn = Tarn_CarController::IndicatorsOn::All; }},
    };
    for (const Case& c : cases) {
        float peak = 0;
        for (int i = 0; i < 45; ++i) {
            c.state();
            r.w.Frames(1);
            for (TarnLight* l : LampsOf(r.trailer, c.lamp)) peak = std::max(peak, l->light()->intensity);
        }
        EXPECT_GT(peak, 0.5f) << static_cast<int>(c.lamp);
    }
    r.car->DetachTrailer();
    r.w.Frames(3);
    for (auto* l : r.trailer->gameObject()->GetComponentsInChildren<TarnLight>(true)) {
        EXPECT_EQ(l->car(), nullptr);
        EXPECT_EQ(l->light()->intensity, 0);
    }
}

TEST(TrailerHitch, RehookingReusesTheTrucksIndicatorSound) {
    Rig r(0.1f);
    for (int cycle = 0; cycle < 3; ++cycle) {
        r.w.Seconds(1.2);
        r.trailer->AttachTrailer(r.car);
        r.w.Seconds(1.2);
        r.trailer->DetachTrailer();
    }
    int sounds = 0;
    for (auto* s : r.car->gameObject()->GetComponentsInChildren<AudioSource>(true))
        sounds += s->gameObject()->name == "Indicator Sound AudioSource";
    EXPECT_EQ(sounds, 1);
}

TEST(TrailerHitch, NoNewHookWithinASecondOfADetachEvenWhileThePointsStillTouch) {
    Rig r(0.1f);
    r.w.Seconds(0.5);
    ASSERT_TRUE(r.trailer->attached);
    r.car->DetachTrailer();
    EXPECT_FALSE(r.trailer->attached);
    EXPECT_TRUE(r.trailer->legs->activeSelf());
    EXPECT_EQ(r.car->attachedTrailer.Get(), nullptr);
    for (int axis = 0; axis < 6; ++axis) EXPECT_EQ(r.trailer->joint()->motion(axis), Motion::Free);
    r.w.Seconds(0.5);
    r.trailer->AttachTrailer(r.car);  // what the touching points ask for
    EXPECT_FALSE(r.trailer->attached);
    r.w.Seconds(0.6);
    r.trailer->AttachTrailer(r.car);
    EXPECT_TRUE(r.trailer->attached);
}

TEST(TrailerHitch, TheCarsDetachCommandDropsTheTrailer) {
    Rig r(0.1f);
    r.w.Seconds(0.5);
    ASSERT_TRUE(r.trailer->attached);
    Tarn_InputFeed::OnTrailerDetach.Raise();
    EXPECT_FALSE(r.trailer->attached);
    EXPECT_EQ(r.car->attachedTrailer.Get(), nullptr);
}

// A knock on the hooked trailer at a world point, J N·s, as the physics reports it.
Collision Knock(const Vec3& point, float j, float speed = 10) {
    Collision c;
    c.impulse = Vec3(j, 0, 0);
    c.relativeVelocity = Vec3(0, 0, speed);
    ContactPoint p;
    p.point = point;
    c.contacts.push_back(p);
    return c;
}

TEST(TrailerLamps, HitsBreakTheHookedTrailersLampsNearThemAndTheTrucksRepairMendsThem) {
    Rig r(0.1f);
    r.w.Seconds(0.5);
    ASSERT_TRUE(r.trailer->attached);
    std::vector<TarnLight*> brakes = LampsOf(r.trailer, LT::BrakeLight);
    ASSERT_EQ(brakes.size(), 2u);
    const Vec3 left = brakes[0]->transform()->position();
    // Too soft (below 5,000 N·s or 5 m/s) breaks nothing; a hard one breaks the lamp it lands on.
    r.trailer->OnCollisionEnter(Knock(left, 4999));
    r.trailer->OnCollisionEnter(Knock(left, 200000, 4));
    EXPECT_EQ(brakes[0]->strength, 100);
    r.trailer->OnCollisionEnter(Knock(left, 200000));
    EXPECT_TRUE(brakes[0]->broken());
    EXPECT_FALSE(brakes[1]->broken()) << "the other side is more than half a metre away";
    for (TarnLight* own : r.car->gameObject()->GetComponentsInChildren<TarnLight>(true))
        EXPECT_FALSE(own->broken()) << own->gameObject()->name;
    r.car->Repair();
    ASSERT_TRUE(r.w.Until([&] { return r.car->damage.repaired; }, 5));
    EXPECT_FALSE(brakes[0]->broken());
    EXPECT_EQ(brakes[0]->strength, 100);
    // Dropped, the trailer's knocks are no longer the truck's business.
    r.car->DetachTrailer();
    r.trailer->OnCollisionEnter(Knock(left, 200000));
    EXPECT_FALSE(brakes[0]->broken());
}

struct TorqueCase {
    bool hooked;
    float throttle;
    float motor, brake;
};
class TrailerTorque : public ::testing::TestWithParam<TorqueCase> {};
TEST_P(TrailerTorque, WheelsRollFreeHookedAndHoldUnhooked) {
    const TorqueCase& c = GetParam();
    Rig r(0.1f);
    r.w.Seconds(0.5);
    ASSERT_TRUE(r.trailer->attached);
    // The truck's throttle reaches the wheels first, so a drop must also clear it.
    r.car->throttleInput = 1;
    r.trailer->FixedUpdate();
    if (!c.hooked) r.car->DetachTrailer();
    r.car->throttleInput = c.throttle;
    r.trailer->FixedUpdate();
    for (auto& wheel : r.trailer->trailerWheels) {
        EXPECT_EQ(wheel.wheelCollider->motorTorque, c.motor);
        EXPECT_EQ(wheel.wheelCollider->brakeTorque, c.brake);
    }
}
INSTANTIATE_TEST_SUITE_P(Table, TrailerTorque,
                         ::testing::Values(TorqueCase{true, 0, 0, 0}, TorqueCase{true, 1, 1, 0},
                                           TorqueCase{false, 0, 0, 5000}, TorqueCase{false, 1, 0, 5000}));

TEST(TrailerTow, ThePickupTowsItAndADroppedTrailerStaysWhereItWasLeft) {
    Rig r(0.1f);
    r.w.Seconds(0.5);
    ASSERT_TRUE(r.trailer->attached);
    const Vec3 start = r.trailer->transform()->position();
    Drive(0.5f);
    r.w.Seconds(4);
    Drive(0, 1);  // to a stop, not on into reverse
    ASSERT_TRUE(r.w.Until([&] { return VehicleWorld::Kmh(r.car) < 0.5f; }, 5));
    Drive(0);
    const Vec3 towed = r.trailer->transform()->position();
    EXPECT_GT(towed.z - start.z, 5.0f);
    EXPECT_LT(glm::length(CouplerOf(r.trailer) - BallOf(r.car)), 0.15f);
    r.car->DetachTrailer();
    r.w.Seconds(1);
    const Vec3 dropped = r.trailer->transform()->position();
    r.w.Seconds(3);
    EXPECT_LT(glm::length(r.trailer->transform()->position() - dropped), 0.05f);
    // Standing on its legs, level enough to hook again.
    EXPECT_GT(CouplerOf(r.trailer).y, 0.35f);
}

TEST(TrailerTow, ReversingOntoTheTrailerHooksIt) {
    for (const char* id : {"pickup", "suv"}) {
        Rig r(1.5f, id);
        r.w.Seconds(1);
        ASSERT_FALSE(r.trailer->attached) << id;
        Drive(0, 1);  // held brake at rest: the box goes into reverse
        ASSERT_TRUE(r.w.Until([&] { return r.car->direction == -1; }, 3)) << id;
        Drive(0, 0.3f);  // and the pedal backs the car up slowly
        EXPECT_TRUE(r.w.Until([&] { return r.trailer->attached; }, 10)) << id;
        Drive(0);
    }
}

TEST(TrailerSetupFile, BadFieldsAreNamedAndKeepTheirDefaults) {
    LogCapture log;
    TrailerSetup s = TrailerSetup::FromJson(
        R"({"length": 40, "mass": "heavy", "axleZ": 5, "wheels": 3, "paint": [2, 0, 0]})", "t.json");
    const TrailerSetup d;
    EXPECT_EQ(s.length, d.length);
    EXPECT_EQ(s.mass, d.mass);
    EXPECT_EQ(s.axleZ, 0);  // inside the range but off the body: put under its middle
    EXPECT_EQ(s.wheelRadius, d.wheelRadius);
    for (const char* field : {"'length'", "'mass'", "'axleZ'", "wheels", "'paint'"})
        EXPECT_TRUE(log.Contains(field)) << field;
    EXPECT_TRUE(log.Contains("t.json"));
}

}  // namespace
}  // namespace TarnTest
