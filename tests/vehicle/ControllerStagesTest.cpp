// The controller's stages one at a time: the physics-step order, the gear table, the rev
// limiter, the clutch at launch, configuration checks, the H-shifter and the steering geometry.
#include "VehicleFixture.h"

namespace TarnTest {
namespace {

struct StepOrderCase {
    bool canControl;
    std::vector<std::string> expected;
};
class StepOrder : public ::testing::TestWithParam<StepOrderCase> {};

// The optional helpers are switched on first because the expected trace names their stages too,
// such as Fuel, Heat and ESP. The comparison is exact, so a stage that is missing, repeated or
// moved fails the test.
TEST_P(StepOrder, EveryPhysicsStepRunsItsStagesInTheFixedOrder) {
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Settle(car);
    car->useFuelConsumption = car->useEngineHeat = car->angularDragHelper = car->ESP = true;
    car->steeringHelper = car->tractionHelper = true;
    car->canControl = GetParam().canControl;
    std::vector<std::string> trace;
    car->stepTrace = &trace;
    // Waiting ends at the first entries, so the trace holds one physics step; a second step would
    // append the whole list again and break the comparison.
    w.Until([&] { return !trace.empty(); }, 1);
    // The car holds a bare pointer to a local vector that is destroyed before the world, so it is
    // cleared as soon as the step is recorded.
    car->stepTrace = nullptr;
    EXPECT_EQ(trace, GetParam().expected);
}

// Stages that run before the point where GearBox and Clutch may come in; kTail holds the ones
// after it.
const std::vector<std::string> kHead = {"CenterOfMass",  "TorqueCurve", "Gears",
                                        "PoweredWheels", "Engine",      "Wheels"};
const std::vector<std::string> kTail = {
    "AntiRoll",    "Grounded",       "RevLimiter",        "Turbo", "Nitrous",        "Fuel",     "Heat",
    "SteerHelper", "TractionHelper", "AngularDragHelper", "ESP",   "RelativeTorque", "DownForce"};
// Takes the first list by value, so appending to it leaves the shared kHead unchanged.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& mid,
                              const std::vector<std::string>& b) {
    a.insert(a.end(), mid.begin(), mid.end());
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Without control only GearBox and Clutch drop out: 21 stages become 19, and the rest keep their
// order.
INSTANTIATE_TEST_SUITE_P(Controllable, StepOrder,
                         ::testing::Values(StepOrderCase{true, Join(kHead, {"GearBox", "Clutch"}, kTail)},
                                           StepOrderCase{false, Join(kHead, {}, kTail)}));

// One expected gear table. An empty maxSpeeds or targets means that column is not checked; a
// filled one needs an entry for each ratio, because all are read with the same index.
struct GearTableCase {
    int n;
    std::vector<float> ratios;
    std::vector<int> maxSpeeds, targets;
};
class GearTable : public ::testing::TestWithParam<GearTableCase> {};

TEST_P(GearTable, IsBuiltFromTopSpeedAndThreshold) {
    Runtime rt;
    auto* car = GameObject::Create("Car")->AddComponent<Tarn_CarController>();
    // Top speed is split evenly over the gears and the shift target is the threshold's share of
    // each gear's speed. With four gears the first reaches 240 / 4 = 60 and shifts at 60 × 0.75 =
    // 45; the third reaches 180 and shifts at 135.
    car->maxspeed = 240;
    car->gearShiftingThreshold = 0.75f;
    car->totalGears = GetParam().n;
    car->InitGears();
    // A size mismatch has to end the test here, since the loop would otherwise index past the
    // expected ratios.
    ASSERT_EQ(car->gears.size(), GetParam().ratios.size());
    for (size_t i = 0; i < car->gears.size(); ++i) {
        EXPECT_FLOAT_EQ(car->gears[i].maxRatio, GetParam().ratios[i]) << i;
        if (!GetParam().maxSpeeds.empty()) {
            EXPECT_EQ(car->gears[i].maxSpeed, GetParam().maxSpeeds[i]) << i;
        }
        if (!GetParam().targets.empty()) {
            EXPECT_EQ(car->gears[i].targetSpeedForNextGear, GetParam().targets[i]) << i;
        }
    }
}
// The ends of the range matter: zero gears give an empty table, while nine still give nine
// entries, each with ratio 0.
INSTANTIATE_TEST_SUITE_P(
    Counts, GearTable,
    ::testing::Values(GearTableCase{0, {}, {}, {}}, GearTableCase{1, {1.0f}, {240}, {180}},
                      GearTableCase{4, {2.86f, 1.62f, 1.0f, 0.72f}, {60, 120, 180, 240}, {45, 90, 135, 180}},
                      GearTableCase{6,
                                    {4.35f, 2.5f, 1.66f, 1.23f, 1.0f, 0.85f},
                                    {40, 80, 120, 160, 200, 240},
                                    {30, 60, 90, 120, 150, 180}},
                      GearTableCase{8, {4.6f, 2.5f, 1.86f, 1.43f, 1.23f, 1.05f, 0.9f, 0.72f}, {}, {}},
                      GearTableCase{9, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {}}));

TEST(GearTable, AnEmptyTableIsRebuiltAndLogged) {
    VehicleWorld w;
    auto* car = w.Spawn();
    LogCapture logs;
    // The table is emptied on a car that is already spawned, so the rebuild has to happen during
    // the frames that follow, using the totalGears set here.
    car->gears.clear();
    car->totalGears = 5;
    w.Frames(3);
    EXPECT_EQ(car->gears.size(), 5u);
    EXPECT_TRUE(logs.Contains("Gear can not be 0! Recreating gears..."));
}

struct InertiaCase {
    float authored, running;
};
class InertiaClamp : public ::testing::TestWithParam<InertiaCase> {};
TEST_P(InertiaClamp, OnCreation) {
    Runtime rt;
    auto* go = GameObject::Create("Car");
    // The object stays inactive while the inertia is written, so the limit is applied to the
    // authored value on activation. No frame runs before the check.
    go->SetActive(false);
    auto* car = go->AddComponent<Tarn_CarController>();
    car->engineInertia = GetParam().authored;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(car->engineInertia, GetParam().running);
}
// Not a plain clamp: a value above 0.4 falls back to 0.15, so 0.41 gives 0.15 while 0.4 is kept.
// At the low end 0.01 is raised to 0.02.
INSTANTIATE_TEST_SUITE_P(Values, InertiaClamp,
                         ::testing::Values(InertiaCase{0.5f, 0.15f}, InertiaCase{0.41f, 0.15f},
                                           InertiaCase{0.4f, 0.4f}, InertiaCase{0.01f, 0.02f},
                                           InertiaCase{0.2f, 0.2f}));

// The cut state before the step is part of the case, because between the two thresholds the result
// depends on it.
struct LimiterCase {
    float rpmFraction;
    bool before, after;
};
class RevLimiter : public ::testing::TestWithParam<LimiterCase> {};
// With a 7000 rpm redline the cut starts at 7000 and ends below 6825. At 0.976 (6832 rpm) an
// active cut holds, at 0.97 (6790 rpm) it ends, and at 0.99 the state stays whatever it was.
TEST_P(RevLimiter, CutsAtTheRedlineAndRestoresBelow97Point5Percent) {
    Runtime rt;
    auto* car = GameObject::Create("Car")->AddComponent<Tarn_CarController>();
    car->maxEngineRPM = 7000;
    car->cutGas = GetParam().before;
    car->engineRPM = GetParam().rpmFraction * 7000;
    car->RevLimiterStep();
    EXPECT_EQ(car->cutGas, GetParam().after);
}
INSTANTIATE_TEST_SUITE_P(Hysteresis, RevLimiter,
                         ::testing::Values(LimiterCase{1.0f, false, true}, LimiterCase{1.05f, false, true},
                                           LimiterCase{0.99f, false, false}, LimiterCase{0.99f, true, true},
                                           LimiterCase{0.976f, true, true}, LimiterCase{0.97f, true, false}));

TEST(RevLimiter, HoldsTheEngineAtTheRedlineInNeutral) {
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Settle(car);
    Tarn_InputFeed::OnNGear.Raise(true);
    Drive(1);
    bool cut = false;
    float peak = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        w.Frames(1);
        cut = cut || car->cutGas;
        peak = std::max(peak, car->engineRPM);
        // Any frame that ends with the gas cut must also show no throttle, whatever the driver's
        // input.
        if (car->cutGas) {
            EXPECT_EQ(car->throttleInput, 0);
        }
    }
    // Without this check the test could pass with a limiter that never cut in, as the throttle
    // check above would simply be skipped.
    EXPECT_TRUE(cut);
    // The engine may overshoot the redline a little before the cut takes hold; 500 rpm is the
    // tolerance.
    EXPECT_LE(peak, car->maxEngineRPM + 500);
    EXPECT_LT(VehicleWorld::Kmh(car), 2);  // neutral: no drive
}

TEST(Clutch, StaysOpenAtRestUntilTheLaunchMeterPassesAQuarter) {
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Settle(car);
    Drive(1);
    while (car->launched < 0.2f) {
        w.Frames(1);
        // The meter is read again because the frame just run may have carried it past 0.2 or set
        // the car rolling, and then the clutch may already be closing.
        if (car->launched < 0.2f && VehicleWorld::Kmh(car) < 0.5f) {
            EXPECT_GT(car->clutchInput, 0.9f);
        }
    }
    // One second later the clutch must be mostly closed and the car moving, so an open clutch that
    // never engages also fails.
    w.Seconds(1);
    EXPECT_LT(car->clutchInput, 0.5f);
    EXPECT_GT(VehicleWorld::Kmh(car), 5);
}

TEST(ConfigurationCheck, NamesEachProblem) {
    EXPECT_TRUE(Tarn_CarController::IncorrectConfiguration(1000, 7000, 3500, 6500).empty());
    // Each value is in the right order here, but the gaps are too small: 2000 rpm between min and
    // max, and 500 between the shift points.
    auto close = Tarn_CarController::IncorrectConfiguration(1000, 3000, 2000, 2500);
    EXPECT_EQ(close, (std::vector<std::string>{"Max and min engine rpms are too close to each other!",
                                               "Gear shift up and down rpms are too close to each other!"}));
    // The order of the messages counts, since they are checked by index. The shift-up rpm equals
    // the maximum of 7000, and equal is already too high.
    auto bad = Tarn_CarController::IncorrectConfiguration(8000, 7000, 7100, 7000);
    EXPECT_EQ(bad.size(), 8u);
    EXPECT_EQ(bad[0], "Min engine rpm must be lower than max engine rpm!");
    EXPECT_EQ(bad[5], "Gear shift up rpm must be lower than max engine rpm!");
}

struct ShifterCase {
    int gearInput;
    int gear, direction;
    bool neutral;
};
class HShifter : public ::testing::TestWithParam<ShifterCase> {};
TEST_P(HShifter, SetsTheGearOnlyWhenItExists) {
    VehicleWorld w;
    auto* car = w.Spawn();  // five gears
    w.Frames(2);
    // Starting in gear 2 makes a kept gear distinguishable from the gear 0 that reverse and
    // neutral select.
    car->currentGear = 2;
    Tarn_InputFeed::logitechHShifterUsed = true;
    Tarn_InputFeed::inputs.gearInput = GetParam().gearInput;
    LogCapture logs;
    w.Frames(3);
    EXPECT_EQ(car->currentGear, GetParam().gear);
    EXPECT_EQ(car->direction, GetParam().direction);
    EXPECT_EQ(car->NGear, GetParam().neutral);
    // Five gears make 0 to 4 valid, with -1 for reverse and -2 for neutral. The shifter stays in
    // the bad gate for three frames, yet the message must appear only once.
    const bool bad = GetParam().gearInput < -2 || GetParam().gearInput > 4;
    EXPECT_EQ(logs.Count("H-shifter gear " + std::to_string(GetParam().gearInput) +
                         " does not exist on hatchback; gear kept"),
              bad ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Gates, HShifter,
                         ::testing::Values(ShifterCase{-1, 0, -1, false}, ShifterCase{-2, 0, 1, true},
                                           ShifterCase{0, 0, 1, false}, ShifterCase{4, 4, 1, false},
                                           ShifterCase{5, 2, 1, false}, ShifterCase{12, 2, 1, false},
                                           ShifterCase{-3, 2, 1, false}));

struct SteerCase {
    float input;
    float left, right;
};
class Ackermann : public ::testing::TestWithParam<SteerCase> {};
// The angles are read straight after ApplySteering, with no frame in between that could steer the
// wheels again.
TEST_P(Ackermann, TheInnerWheelSteersMore) {
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Frames(2);
    car->FrontLeftWheelCollider->ApplySteering(GetParam().input, 40);
    car->FrontRightWheelCollider->ApplySteering(GetParam().input, 40);
    EXPECT_NEAR(car->FrontLeftWheelCollider->wheelCollider()->steerAngle, GetParam().left, 0.05f);
    EXPECT_NEAR(car->FrontRightWheelCollider->wheelCollider()->steerAngle, GetParam().right, 0.05f);
}
// Positive input turns right, so the right wheel is the inner one; negative input swaps the two
// angles and their signs. Both scale with the input: 0.5 gives 36.84 / 2 = 18.42 and 46.12 / 2 =
// 23.06.
INSTANTIATE_TEST_SUITE_P(Inputs, Ackermann,
                         ::testing::Values(SteerCase{1, 36.84f, 46.12f}, SteerCase{-1, -46.12f, -36.84f},
                                           SteerCase{0, 0, 0}, SteerCase{0.5f, 18.42f, 23.06f}));

TEST(Curves, TheGeneratedTorqueCurvePassesItsKeysAndIsFlatBeyond) {
    Runtime rt;
    auto* car = GameObject::Create("Car")->AddComponent<Tarn_CarController>();
    car->ReCreateEngineTorqueCurve();
    const auto& c = car->engineTorqueCurve;
    EXPECT_FLOAT_EQ(c.Evaluate(1000), 150);
    EXPECT_FLOAT_EQ(c.Evaluate(5500), 300);
    EXPECT_FLOAT_EQ(c.Evaluate(7000), 200);
    // Outside the keys the end values hold: 150 below 1000 rpm and 200 above 7000, with no
    // extrapolation.
    EXPECT_FLOAT_EQ(c.Evaluate(0), 150);
    EXPECT_FLOAT_EQ(c.Evaluate(9000), 200);
    // Between two keys only the bounds are checked, so the shape of the interpolation stays free.
    EXPECT_GT(c.Evaluate(3000), 150);
    EXPECT_LT(c.Evaluate(3000), 300);
}

}  // namespace
}  // namespace TarnTest
