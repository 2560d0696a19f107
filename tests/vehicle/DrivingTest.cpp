// Whole-car behaviour on flat ground: launch and shifting, the speed cap, braking with and
// without ABS, reverse, the handbrake slide and grip by ground material.
#include "VehicleFixture.h"
#include "platform/render/ParticleSystem.h"

namespace TarnTest {
namespace {

// Full throttle until the speed is reached; false when it takes longer than timeout seconds.
bool AccelerateTo(VehicleWorld& w, Tarn_CarController* car, float kmh, double timeout = 30) {
    Drive(1);
    return w.Until([&] { return VehicleWorld::Kmh(car) >= kmh; }, timeout);
}

TEST(Driving, AutomaticBoxShiftsUpUnderThrottleAndDownUnderBraking) {
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Settle(car);
    int highestGear = 0;
    float maxRpm = 0;
    Drive(1);
    for (int i = 0; i < 60 * 20; ++i) {
        w.Frames(1);
        highestGear = std::max(highestGear, car->currentGear);
        maxRpm = std::max(maxRpm, car->engineRPM);
        if (car->changingGear) {
            EXPECT_EQ(car->throttleInput, 0);
        }
    }
    EXPECT_GT(VehicleWorld::Kmh(car), 100);
    EXPECT_GE(highestGear, 3);
    EXPECT_LE(maxRpm, car->maxEngineRPM + 500);
    // Braking to a crawl walks the box back down, keeping the engine inside its range.
    Drive(0, 0.6f);
    const int before = car->currentGear;
    int lowest = before;
    w.Until(
        [&] {
            lowest = std::min(lowest, car->currentGear);
            EXPECT_GE(car->engineRPM, 0);
            EXPECT_LE(car->engineRPM, car->maxEngineRPM + 500);
            return VehicleWorld::Kmh(car) < 8;
        },
        20);
    EXPECT_LT(lowest, before);
    EXPECT_LE(car->currentGear, 1);
}

TEST(Driving, ManualBoxShiftsOnlyOnCommand) {
    VehicleWorld w([](Settings& s) { s.useAutomaticGear = false; });
    auto* car = w.Spawn();
    w.Settle(car);
    Drive(1);
    w.Seconds(6);
    EXPECT_EQ(car->currentGear, 0);  // never shifts by itself: it sits on the limiter
    EXPECT_GE(car->engineRPM, car->maxEngineRPM * 0.95f);
    Tarn_InputFeed::OnGearShiftUp.Raise();
    EXPECT_TRUE(car->changingGear);
    w.Seconds(car->gearShiftingDelay + 0.1);
    EXPECT_EQ(car->currentGear, 1);
    EXPECT_FALSE(car->changingGear);
    const float v = VehicleWorld::Kmh(car);
    w.Seconds(3);
    EXPECT_GT(VehicleWorld::Kmh(car), v + 5);
    EXPECT_LE(car->engineRPM, car->maxEngineRPM + 500);
    Tarn_InputFeed::OnGearShiftDown.Raise();
    w.Seconds(car->gearShiftingDelay + 0.1);
    EXPECT_EQ(car->currentGear, 0);
}

TEST(Driving, TopSpeedIsCappedByMaxspeed) {
    VehicleWorld w;
    CarSetup spec = CarSetup::LoadFromFile(CarFile("sports"));
    spec.maxspeed = 70;
    auto* car = CarFactory::Build(spec, Vec3(20, 0.05f, 20), Quaternion::Identity());
    w.Settle(car);
    Drive(1);
    float top = 0;
    for (int i = 0; i < 60 * 15; ++i) {
        w.Frames(1);
        top = std::max(top, VehicleWorld::Kmh(car));
    }
    EXPECT_GT(top, 65);
    EXPECT_LT(top, 74);
}

struct BrakeCase {
    bool abs;
};
class Braking : public ::testing::TestWithParam<BrakeCase> {};

TEST_P(Braking, BrakesStopTheCarAndReleaseTheWheels) {
    const bool abs = GetParam().abs;
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Settle(car);
    ASSERT_TRUE(AccelerateTo(w, car, 80));
    car->ABS = abs;
    auto* fl = car->FrontLeftWheelCollider;
    Drive(0, 1);
    bool absActed = false, locked = false;
    w.Until(
        [&] {
            absActed = absActed || car->ABSAct;
            if (VehicleWorld::Kmh(car) > 20 && std::abs(fl->wheelCollider()->rpm()) < 1) locked = true;
            return VehicleWorld::Kmh(car) < 0.5f;
        },
        15);
    EXPECT_LT(VehicleWorld::Kmh(car), 0.5f);
    EXPECT_EQ(absActed, abs);
    if (!abs) {
        EXPECT_TRUE(locked);
    }
    Drive(0, 0);
    w.Seconds(0.2);
    for (auto* wheel : car->allWheelColliders()) EXPECT_EQ(wheel->wheelCollider()->brakeTorque, 0);
}
INSTANTIATE_TEST_SUITE_P(Abs, Braking, ::testing::Values(BrakeCase{true}, BrakeCase{false}));

TEST(Driving, HoldingTheBrakeAtRestEngagesReverseAndReleasingReturnsToFirst) {
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Settle(car);
    Drive(0, 1);
    ASSERT_TRUE(w.Until([&] { return car->direction == -1; }, 2));
    // In reverse the pedals swap: the brake pedal drives backwards.
    w.Seconds(3);
    EXPECT_LT(car->localForwardVelocity(), -1);
    EXPECT_GT(car->throttleInput, 0.9f);
    // The throttle pedal brakes the reversing car; once it rolls slower than 1 m/s backwards
    // with the reverse pedal up, first gear comes back.
    Drive(0.5f, 0);
    EXPECT_TRUE(w.Until([&] { return car->direction == 1 && !car->changingGear; }, 10));
    EXPECT_GT(car->localForwardVelocity(), -1);
    Drive(1, 0);
    w.Seconds(3);
    EXPECT_GT(car->localForwardVelocity(), 2);
}

TEST(Driving, WithoutAutoReverseTheBrakeMustBeReleasedNearStandstillFirst) {
    VehicleWorld w([](Settings& s) { s.autoReverse = false; });
    auto* car = w.Spawn();
    w.Settle(car);
    ASSERT_TRUE(AccelerateTo(w, car, 30));
    Drive(0, 1);
    w.Seconds(5);  // stops under the brake, but never was allowed to reverse
    EXPECT_EQ(car->direction, 1);
    Drive(0, 0);
    w.Seconds(0.3);
    Drive(0, 1);
    EXPECT_TRUE(w.Until([&] { return car->direction == -1; }, 2));
}

TEST(Driving, AHandbrakeTurnSlidesTheRearPastTheDriftThreshold) {
    VehicleWorld w;
    auto* car = w.Spawn("sports");
    w.Settle(car);
    ASSERT_TRUE(AccelerateTo(w, car, 70));
    Drive(0, 0, 1, 1);
    float peak = 0;
    bool drifting = false;
    for (int i = 0; i < 60 * 2; ++i) {
        w.Frames(1);
        const float s = (car->RearLeftWheelCollider->wheelSlipAmountSideways +
                         car->RearRightWheelCollider->wheelSlipAmountSideways) /
                        2;
        peak = std::max(peak, std::abs(s));
        drifting = drifting || car->driftingNow;
    }
    EXPECT_GT(peak, 0.25f);
    EXPECT_TRUE(drifting);
}

// The wheels' smoke: only the system of the ground under a sliding wheel emits, nothing while
// the car rolls straight, and the next slide smokes again.
TEST(Driving, WheelSmokeEmitsOnlyWhileSlidingAndAgainOnTheNextSlide) {
    VehicleWorld w;
    auto* car = w.Spawn("sports");
    w.Settle(car);
    std::vector<TarnWheelCollider*> wheels = car->allWheelColliders();
    ASSERT_FALSE(wheels.empty());
    ASSERT_FALSE(wheels.front()->allWheelParticles.empty());
    // Whether any wheel emits, failing when one emits from a row that is not its ground's.
    auto smoking = [&] {
        bool any = false;
        for (TarnWheelCollider* wheel : wheels)
            for (size_t i = 0; i < wheel->allWheelParticles.size(); ++i)
                if (wheel->allWheelParticles[i]->isEmitting()) {
                    EXPECT_EQ(static_cast<int>(i), wheel->GetGroundMaterialIndex())
                        << wheel->gameObject()->name;
                    any = true;
                }
        return any;
    };
    auto rollStraight = [&] {
        Drive(0.2f);
        return w.Until([&] { return !smoking(); }, 6);
    };
    auto slide = [&] {
        ASSERT_TRUE(AccelerateTo(w, car, 60));
        Drive(0, 0, 1, 1);
        EXPECT_TRUE(w.Until(smoking, 2));
    };
    EXPECT_TRUE(rollStraight());
    for (int round = 0; round < 2; ++round) {
        slide();
        EXPECT_TRUE(rollStraight()) << "round " << round;
        w.Seconds(0.5);
        EXPECT_FALSE(smoking()) << "round " << round;
    }
}

TEST(Driving, SteadyCorneringStaysUnderTheDriftThreshold) {
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Settle(car);
    ASSERT_TRUE(AccelerateTo(w, car, 50));
    Drive(0.3f, 0, 0.3f);
    float peak = 0;
    for (int i = 0; i < 60 * 3; ++i) {
        w.Frames(1);
        peak = std::max(peak, std::abs(car->RearLeftWheelCollider->wheelSlipAmountSideways));
    }
    EXPECT_LT(peak, 0.25f);
    EXPECT_FALSE(car->driftingNow);
}

// Braking (no ABS) from about 50 km/h on a patch of one ground, after a run-up on asphalt: the
// ground row the wheels report, the mean deceleration (m/s²) and the speed held on the patch.
struct GroundRun {
    int row = -1;
    float decel = 0;
    float heldKmh = 0;
};

GroundRun BrakeOn(const std::string& material) {
    GroundRun r;
    VehicleWorld w;
    w.Slab("Patch", material, Vec3(0, -0.48f, 400), Vec3(60, 1, 600));  // 2 cm above the asphalt
    auto* car = w.Spawn("hatchback", Vec3(0, 0.1f, -180));
    car->ABS = false;
    w.Settle(car);
    w.Until(
        [&] {
            Drive(VehicleWorld::Kmh(car) < 50 ? 1.0f : 0.0f);
            return car->transform()->position().z > 150;
        },
        40);
    r.row = car->FrontLeftWheelCollider->GetGroundMaterialIndex();
    r.heldKmh = VehicleWorld::Kmh(car);
    const float v0 = glm::length(car->rigid()->velocity());
    Drive(0, 1);
    const Vec3 from = car->transform()->position();
    w.Until([&] { return VehicleWorld::Kmh(car) < 0.5f; }, 20);
    const float d = glm::length(car->transform()->position() - from);
    r.decel = d > 0 ? v0 * v0 / (2 * d) : 0;
    return r;
}

TEST(Grip, GroundMaterialsChangeGripAndDrag) {
    const GroundRun asphalt = BrakeOn("Asphalt"), grass = BrakeOn("Grass"), gravel = BrakeOn("Gravel"),
                    sand = BrakeOn("Sand");
    EXPECT_EQ(asphalt.row, 0);
    EXPECT_EQ(grass.row, 1);
    EXPECT_EQ(sand.row, 2);
    EXPECT_EQ(gravel.row, 3);
    EXPECT_GT(asphalt.heldKmh, 45);
    EXPECT_GT(asphalt.decel, 5.5f);                 // locked wheels on asphalt
    EXPECT_LT(grass.decel, asphalt.decel * 0.85f);  // less grip
    EXPECT_LT(gravel.decel, asphalt.decel * 0.95f);
    EXPECT_LT(sand.decel, grass.decel);
}

}  // namespace
}  // namespace TarnTest
