/*
 * Tests the tyre friction curve by itself, then a four-wheel car on simulated ground. The rig
 * tests build the car, mostly let it settle, set torque, brake, steer angle or body speed, advance
 * the physics by some steps, and then read ground hits, rpm or poses. Inputs set on a wheel stay
 * in force over the steps that follow, so the order of setting and stepping matters. The
 * expectations also fix the slip signs: forward slip is negative under drive and positive under
 * braking, sideways slip is negative in a right turn. The last tests repeat whole drives and
 * compare their results exactly.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"

namespace TarnTest {
namespace {

// ---------------------------------------------------------------- friction curve

struct CurveCase {
    const char* name;
    float slip;
    float stiffness;
    float expected;
};
class FrictionCurve : public ::testing::TestWithParam<CurveCase> {};

// With stiffness 1 the curve climbs to 1 at slip .4, eases down to .5 at slip .8 and stays there.
// Slip .6 is halfway down: 1 + (.5 − 1)·.5 = .75. Stiffness scales the result, and a negative one
// gives 0 rather than a reversed force.
TEST_P(FrictionCurve, Evaluates) {
    WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, GetParam().stiffness};
    EXPECT_NEAR(c.Evaluate(GetParam().slip), GetParam().expected, 1e-5f);
    EXPECT_NEAR(c.Evaluate(-GetParam().slip), GetParam().expected, 1e-5f);  // magnitude only
}
INSTANTIATE_TEST_SUITE_P(
    Table, FrictionCurve,
    ::testing::Values(CurveCase{"Zero", 0, 1, 0},
                      CurveCase{"BelowExtremum", 0.2f, 1, 0.75f},  // t = .5: 1·(2·.5 − .25)
                      CurveCase{"AtExtremum", 0.4f, 1, 1.0f},
                      CurveCase{"Between", 0.6f, 1, 0.75f},  // halfway, smoothstep .5
                      CurveCase{"AtAsymptote", 0.8f, 1, 0.5f}, CurveCase{"PastAsymptote", 3.0f, 1, 0.5f},
                      CurveCase{"Stiffness", 0.4f, 0.5f, 0.5f}, CurveCase{"NegativeStiffness", 0.4f, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The slope is a central difference across each join. A straight climb to the peak would have
// slope 2.5 on one side and read about 1.25 at slip .4, far above the .05 allowed.
TEST(FrictionCurveShape, IsContinuousAndFlatAtTheJoins) {
    WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    const float e = 1e-4f;
    for (float x : {0.4f, 0.8f}) {
        EXPECT_NEAR(c.Evaluate(x - e), c.Evaluate(x + e), 1e-3f);
        EXPECT_NEAR((c.Evaluate(x + e) - c.Evaluate(x - e)) / (2 * e), 0, 0.05f);  // flat at both joins
    }
    EXPECT_NEAR(c.Evaluate(e) / e, 2 * 1.0f / 0.4f, 0.01f);  // initial slope 2·value/slip
}

// ---------------------------------------------------------------- a 1500 kg four-wheel rig

class WheelRig : public PhysicsFixture {
protected:
    static constexpr float kMass = 1500, kRadius = 0.35f, kDistance = 0.2f;
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};  // FL, FR, RL, RR

    // The default height .45 is the rest pose: radius .35 plus the .1 of travel left below the
    // wheel's mount at half compression. Settling therefore starts close to equilibrium. Pass slab
    // = false when the test brings its own ground.
    void Build(float gripStiffness = 1.0f, Vec3 at = Vec3(0, 0.45f, 0), bool slab = true) {
        if (slab) Ground(0);
        car = GameObject::Create("Car");
        car->transform.SetPosition(at);
        body = car->AddComponent<Rigidbody>();
        body->SetMass(kMass);
        body->angularDrag = 0.1f;
        GameObject* chassis = GameObject::Create("Chassis", car);
        chassis->transform.SetLocalPosition({0, 0.45f, 0});
        chassis->AddComponent<BoxCollider>()->SetSize({1.8f, 0.5f, 4.2f});
        body->SetCenterOfMass({0, 0.2f, 0});
        // The order matters to the tests: 0 and 1 are the front pair that gets steered, 2 and 3
        // the rear pair that gets driven, and even indices are on the left.
        const Vec3 at4[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
        const char* names[4] = {"FL", "FR", "RL", "RR"};
        for (int i = 0; i < 4; ++i) {
            GameObject* w = GameObject::Create(names[i], car);
            w->transform.SetLocalPosition(at4[i]);
            WheelCollider* wc = w->AddComponent<WheelCollider>();
            wc->radius = kRadius;
            wc->suspensionDistance = kDistance;
            // The target .5 asks for half of the .2 m travel, so .1 m of compression at rest.
            wc->suspensionSpring = {35000, 4500, 0.5f};
            wc->forwardFriction.stiffness = gripStiffness;
            wc->sidewaysFriction.stiffness = gripStiffness;
            wheels[i] = wc;
        }
    }
    float ForwardSpeed() const { return glm::dot(body->velocity(), car->transform.forward()); }
    void Settle() { Steps(150); }
};

TEST_F(WheelRig, RestsWithTheCompressionTheTargetGives) {
    Build();
    Settle();
    for (WheelCollider* w : wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit)) << w->name();
        EXPECT_NEAR(w->compression(), 0.5f * kDistance, 0.005f) << w->name();
        // Each wheel carries a quarter of the weight, 1500·9.81/4 ≈ 3679 N, within 3%.
        EXPECT_NEAR(hit.force, kMass * 9.81f / 4, 0.03f * kMass * 9.81f / 4) << w->name();
        EXPECT_NEAR(hit.point.y, 0, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
        EXPECT_EQ(hit.collider->name(), "Ground");
        EXPECT_NEAR(w->rpm(), 0, 1);
        Vec3 p;
        Quat q;
        w->GetWorldPose(p, q);
        EXPECT_NEAR(p.y, kRadius, 0.005f);
    }
    EXPECT_NEAR(car->transform.position().y, kRadius + 0.1f, 0.005f);
}

// By lever arms the front right wheel bears (1.9/2.6)·(1.0/1.6) ≈ 46% of the mass and the rear
// left about 10%. A plain 35000 N/m spring would compress about .19 m and .04 m under those loads.
// Equal compression needs a support force that follows each wheel's sprung mass.
TEST_F(WheelRig, OffCentreMassStillRestsLevelAtTheTarget) {
    Build();
    body->SetCenterOfMass({0.2f, 0.2f, 0.6f});
    Settle();
    for (WheelCollider* w : wheels) EXPECT_NEAR(w->compression(), 0.5f * kDistance, 0.006f) << w->name();
    EXPECT_GT(wheels[1]->sprungMass(), wheels[2]->sprungMass());  // front right carries most
}

// A torque of 3000 at radius .35 asks the contact for about 8570 N, more than twice the wheel's
// resting load of 3679 N. With stiffness .3 the road cannot take that up, and the rest spins the
// wheel.
TEST_F(WheelRig, FullTorqueOnLowGripSpinsTheWheels) {
    Build(0.3f);
    Settle();
    for (int i = 2; i < 4; ++i) wheels[i]->motorTorque = 3000;  // latched from here on
    Steps(50);
    for (int i = 2; i < 4; ++i) {
        WheelHit hit;
        ASSERT_TRUE(wheels[i]->GetGroundHit(hit));
        EXPECT_LT(hit.forwardSlip, -0.3f);
        // Revolutions per minute become metres per second at the tread: 60 rpm is one turn a
        // second, about 2.2 m/s.
        float treadSpeed = wheels[i]->rpm() / 60 * 2 * Mathf::PI * kRadius;
        EXPECT_GT(treadSpeed, ForwardSpeed() + 1);
    }
    EXPECT_GT(ForwardSpeed(), 0.5f);  // it still moves forward
}

// Here 400/.35 ≈ 1140 N is under a third of the wheel's resting load, so a small slip is enough to
// pass it to the road.
TEST_F(WheelRig, ModestTorqueOnGoodGripRollsWithoutSpin) {
    Build();
    Settle();
    for (int i = 2; i < 4; ++i) wheels[i]->motorTorque = 400;
    Steps(100);
    WheelHit hit;
    ASSERT_TRUE(wheels[2]->GetGroundHit(hit));
    EXPECT_LT(hit.forwardSlip, 0);
    EXPECT_GT(hit.forwardSlip, -0.2f);  // well inside the curve's rising part
    EXPECT_NEAR(wheels[0]->rpm() / 60 * 2 * Mathf::PI * kRadius, ForwardSpeed(),
                0.1f);  // free front wheel rolls
}

TEST_F(WheelRig, LargeBrakeLocksTheWheels) {
    Build();
    Settle();
    // This moves the body only. The wheels are still at rest and need about 546 rpm to roll at 20
    // m/s, which is why steps must pass before the brakes go on.
    body->SetVelocity(car->transform.forward() * 20.0f);
    for (WheelCollider* w : wheels) w->motorTorque = 0;
    Steps(25);  // the wheels spin up until they roll with the road
    EXPECT_NEAR(wheels[0]->rpm() / 60 * 2 * Mathf::PI * kRadius, ForwardSpeed(), 0.5f);
    float before = ForwardSpeed();
    for (WheelCollider* w : wheels) w->brakeTorque = 20000;
    Steps(25);
    for (WheelCollider* w : wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        // Exact equality is meant: a locked wheel must stand still, not jitter around zero as the
        // brake overshoots.
        EXPECT_EQ(w->rpm(), 0) << w->name();
        EXPECT_GT(hit.forwardSlip, 0.9f) << w->name();
    }
    EXPECT_LT(ForwardSpeed(), before - 1.0f);
}

TEST_F(WheelRig, SteadyRightTurnSlipsTowardTheWheelsLeft) {
    Build();
    Settle();
    body->SetVelocity(car->transform.forward() * 15.0f);
    wheels[0]->steerAngle = wheels[1]->steerAngle = 10;
    for (int i = 2; i < 4; ++i) wheels[i]->motorTorque = 300;
    Steps(100);
    EXPECT_GT(body->angularVelocity().y, 0.2f);  // yawing right
    for (WheelCollider* w : wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_LT(hit.sidewaysSlip, 0) << w->name();
        EXPECT_GT(hit.sidewaysSlip, -0.25f) << w->name();  // gentle cornering stays below the drift mark
    }
    // The steered wheel's pose turns its axle with the steer angle (spin leaves the axle alone).
    Vec3 p;
    Quat q;
    wheels[0]->GetWorldPose(p, q);
    Vec3 axle = q * Vec3(1, 0, 0), carRight = car->transform.right();
    // Both axes are flattened onto the ground plane first, so the body's roll and pitch in the
    // turn do not count as steering.
    EXPECT_NEAR(Vector3::SignedAngle(Vec3(carRight.x, 0, carRight.z), Vec3(axle.x, 0, axle.z), Vec3(0, 1, 0)),
                10, 1.0f);
}

TEST_F(WheelRig, OnATerrainTheHitLeadsToTheGroundTextureUnderEachWheel) {
    // A flat 40 m terrain; its splat map is grass (layer 1) on the west half, tarmac (0) east.
    GameObject* t = GameObject::Create("Terrain");
    // The corner at −20 centres the 40 m square on the origin, so the two splat texels meet at x =
    // 0, between the left wheels at −.8 and the right ones at .8.
    t->transform.SetPosition({-20, 0, -20});
    auto data = std::make_shared<TerrainData>();
    data->size = {40, 5, 40};
    data->SetHeights(9, std::vector<float>(81, 0.0f));
    // Weights run layer by layer within a texel: west is {.2, .8}, so layer 1 wins, and east is
    // {.9, .1}, so layer 0 wins.
    data->SetAlphamaps(2, 1, 2, {0.2f, 0.8f, 0.9f, 0.1f});
    auto* terrain = t->AddComponent<TerrainCollider>();
    terrain->SetTerrainData(data);
    Build(1.0f, Vec3(0, 0.45f, 0), false);
    Settle();
    for (WheelCollider* w : wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit)) << w->name();
        EXPECT_NEAR(w->compression(), 0.5f * kDistance, 0.005f) << w->name();
        ASSERT_EQ(hit.collider, terrain) << w->name();
        auto* under = dynamic_cast<TerrainCollider*>(hit.collider);
        ASSERT_NE(under, nullptr);
        EXPECT_EQ(under->DominantLayerAt(hit.point), hit.point.x < 0 ? 1 : 0) << w->name();
    }
}

// The game's drift threshold is .25: ordinary cornering at 60 km/h stays below it, a handbrake
// turn (rear wheels locked, their sideways grip cut to .75) goes past it.
TEST_F(WheelRig, SixtyKmhCorneringStaysBelowTheDriftMark) {
    Build();
    Settle();
    body->SetVelocity(car->transform.forward() * (60 / 3.6f));
    // The radius is wheelbase over tangent, 2.6/tan 4° ≈ 37 m. At 16.7 m/s that means a yaw rate
    // near .45 rad/s, which the .3 bound below leaves room for.
    wheels[0]->steerAngle = wheels[1]->steerAngle = 4;  // about a 37 m radius: 0.8 g
    float worst = 0;
    for (int s = 0; s < 100; ++s) {
        // The throttle is decided anew before each step, because cornering drag would otherwise
        // slow the car and make the test easier to pass.
        for (int i = 2; i < 4; ++i) wheels[i]->motorTorque = ForwardSpeed() < 60 / 3.6f ? 600 : 0;
        Steps(1);
        for (WheelCollider* w : wheels) {
            WheelHit hit;
            ASSERT_TRUE(w->GetGroundHit(hit)) << w->name();
            worst = std::max(worst, std::abs(hit.sidewaysSlip));
        }
    }
    EXPECT_GT(body->angularVelocity().y, 0.3f);
    // The lower bound catches slips that read as zero throughout, which would pass the upper
    // bound.
    EXPECT_GT(worst, 0.01f);
    EXPECT_LT(worst, 0.25f);
}

TEST_F(WheelRig, HandbrakeTurnAtSixtyKmhSlidesPastTheDriftMark) {
    Build();
    Settle();
    body->SetVelocity(car->transform.forward() * (60 / 3.6f));
    wheels[0]->steerAngle = wheels[1]->steerAngle = 4;
    // The turn is established before the rear wheels lock, so the slide starts from ordinary
    // cornering.
    Steps(25);
    for (int i = 2; i < 4; ++i) {
        wheels[i]->brakeTorque = 5000;
        wheels[i]->sidewaysFriction.stiffness = 0.75f;
    }
    float rear = 0;
    for (int s = 0; s < 50; ++s) {
        Steps(1);
        WheelHit hit;
        // A step with this wheel off the ground is skipped, not failed, since only the largest
        // slip seen matters.
        if (wheels[2]->GetGroundHit(hit)) rear = std::max(rear, std::abs(hit.sidewaysSlip));
    }
    EXPECT_EQ(wheels[2]->rpm(), 0);
    EXPECT_GT(rear, 0.25f);
}

struct SubstepCase {
    float speed;
    int expected;
};
// WheelRig already derives from the gtest Test class, so the parameter comes in through the
// interface alone; TestWithParam would add a second Test base.
class WheelSubsteps : public WheelRig, public ::testing::WithParamInterface<SubstepCase> {};

TEST_P(WheelSubsteps, FollowSpeed) {
    Build();
    Settle();
    // Below speed 5 a step is split into 12 substeps, above it into 3. It is set through one wheel
    // and checked on all four, because the setting belongs to the vehicle.
    wheels[0]->ConfigureVehicleSubsteps(5, 12, 3);
    body->SetVelocity(car->transform.forward() * GetParam().speed);
    Steps(1);
    for (WheelCollider* w : wheels) EXPECT_EQ(w->substepsUsed(), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Speeds, WheelSubsteps,
                         ::testing::Values(SubstepCase{0, 12}, SubstepCase{4.5f, 12}, SubstepCase{5.5f, 3},
                                           SubstepCase{30, 3}));

TEST_F(WheelRig, DisabledWheelGivesNothing) {
    Build();
    Settle();
    wheels[2]->motorTorque = 500;
    Steps(10);
    // The wheel has to be turning first, or the zero rpm expected after disabling would prove
    // nothing.
    ASSERT_GT(wheels[2]->rpm(), 1);
    wheels[2]->SetEnabled(false);
    Steps(50);
    WheelHit hit;
    EXPECT_FALSE(wheels[2]->isGrounded());
    EXPECT_FALSE(wheels[2]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(wheels[2]->rpm(), 0);
    // Its corner sinks onto the bump stop of nothing: the body leans toward it.
    EXPECT_LT(car->transform.TransformPoint({-0.8f, 0, -1.3f}).y,
              car->transform.TransformPoint({0.8f, 0, 1.3f}).y);
}

// The body cannot move, so nearly all tread motion is slip, hence the value close to −1. The
// undriven front wheel gets no turn from the road, and the position must match exactly.
TEST_F(WheelRig, WheelsOnAKinematicBodySpinAndPushNothing) {
    Build();
    body->SetIsKinematic(true);
    car->transform.SetPosition({0, 0.45f, 0});
    wheels[2]->motorTorque = 50;
    Steps(20);
    EXPECT_GT(wheels[2]->rpm(), 100);
    EXPECT_EQ(wheels[0]->rpm(), 0);
    WheelHit hit;
    ASSERT_TRUE(wheels[2]->GetGroundHit(hit));
    EXPECT_LT(hit.forwardSlip, -0.9f);
    EXPECT_EQ(car->transform.position(), Vec3(0, 0.45f, 0));
}

// From 5 m up the ground is out of reach, so the pose sits the full .2 m from the mount.
TEST_F(WheelRig, AirborneWheelIsNotGroundedAndHangsAtFullTravel) {
    Build(1.0f, {0, 5, 0});
    Steps(2);
    for (WheelCollider* w : wheels) {
        WheelHit hit;
        EXPECT_FALSE(w->GetGroundHit(hit));
        Vec3 p;
        Quat q;
        w->GetWorldPose(p, q);
        EXPECT_NEAR(glm::distance(p, w->transform()->position()), kDistance, 1e-4f);
    }
}

// ---------------------------------------------------------------- determinism

std::uint64_t DriveAndHash(float throttle) {
    // Deriving from the fixture opens its protected members to a plain function. TestBody is pure
    // virtual in gtest and needs a body, though nothing runs it. Created by hand, the object gets
    // no SetUp call from gtest, only its constructors.
    struct Run : WheelRig {
        void TestBody() override {}
        std::uint64_t Go(float t) {
            Build();
            Steps(50);
            for (int i = 2; i < 4; ++i) wheels[i]->motorTorque = 1500 * t;
            for (int s = 0; s < 200; ++s) {
                wheels[0]->steerAngle = wheels[1]->steerAngle = 20 * std::sin(s * 0.05f);
                Steps(1);
            }
            return physics.StateHash();
        }
    };
    Run run;
    return run.Go(throttle);
}

// The slips a hit reports are those of the step before the read, however many steps passed
// unread: a weaving, accelerating rig read every step and one read every seventh step agree.
std::vector<WheelHit> WeaveAndRead(int readEvery) {
    struct Run : WheelRig {
        void TestBody() override {}
        std::vector<WheelHit> Go(int every) {
            Build();
            Steps(50);
            std::vector<WheelHit> seen;
            for (int s = 1; s <= 70; ++s) {
                wheels[0]->steerAngle = wheels[1]->steerAngle = 20 * std::sin(s * 0.1f);
                wheels[2]->motorTorque = wheels[3]->motorTorque = s < 35 ? 2500.0f : -800.0f;
                Steps(1);
                if (s % every) continue;
                for (WheelCollider* w : wheels) {
                    WheelHit hit;
                    w->GetGroundHit(hit);
                    // The filter comes after the read, so both runs keep the same 10 steps of 4
                    // wheels, 40 hits, while the frequent one has also read on the steps between.
                    if (s % 7 == 0) seen.push_back(hit);
                }
            }
            return seen;
        }
    };
    Run run;
    return run.Go(readEvery);
}

// Slips are compared without tolerance, which relies on two identical drives giving identical
// bits.
TEST(WheelHitSlips, AreThoseOfTheLastStepHoweverRarelyRead) {
    const std::vector<WheelHit> often = WeaveAndRead(1), rarely = WeaveAndRead(7);
    ASSERT_EQ(often.size(), rarely.size());
    float spread = 0;
    for (size_t i = 0; i < often.size(); ++i) {
        EXPECT_EQ(often[i].forwardSlip, rarely[i].forwardSlip) << i;
        EXPECT_EQ(often[i].sidewaysSlip, rarely[i].sidewaysSlip) << i;
        spread = std::max(spread, std::abs(often[i].sidewaysSlip - often[0].sidewaysSlip));
    }
    EXPECT_GT(spread, 0.01f);  // the slips did change between the reads
}

TEST(PhysicsDeterminism, SameSceneAndInputsGiveTheSameHash) {
    std::uint64_t a = DriveAndHash(1.0f), b = DriveAndHash(1.0f), c = DriveAndHash(0.9f);
    EXPECT_EQ(a, b);
    // A 10% smaller throttle must change the hash; a constant hash would satisfy the first check.
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace TarnTest
