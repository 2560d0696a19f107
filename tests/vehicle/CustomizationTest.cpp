// The run-time setup operations: their limits, what LoadStats does with nothing stored, the
// drivetrain names both ways, a missing car, and the customization switch.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "vehicle/CarFactory.h"
#include "vehicle/TarnWheelCollider.h"
#include "vehicle/Tarn_Customization.h"

using namespace TarnEngine;
using namespace TarnGame;
using C = Tarn_Customization;

namespace {

// One built car with empty preferences and a log capture. The runtime is declared first, so it is
// destroyed last and outlives the capture.
struct World {
    Runtime rt;
    LogCapture logs;
    Tarn_CarController* car = nullptr;
    World() {
        // Preferences are cleared before the build and again at the end, so a setup saved by one
        // test cannot reach the next.
        PlayerPrefs::DeleteAll();
        CarSetup s;
        // The id becomes the prefix of the stored keys, as in Racer_DrivetrainMode.
        s.id = "Racer";
        car = CarFactory::Build(s, Vec3(0, 0.5f, 0), Quaternion::Identity());
    }
    ~World() { PlayerPrefs::DeleteAll(); }
    WheelCollider* Wheel(TarnWheelCollider* w) { return w->wheelCollider(); }
};

TEST(Customization, LimitsTable) {
    World w;
    Tarn_CarController* v = w.car;
    // A setter paired with the field it must change. The rows run in order on the same car, so
    // each one reads its value right after its own call.
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<float()> read;
        float expected;
    };
    // The suspension target is stored inverted after being limited to 0..1: 0.3 becomes 1 - 0.3 =
    // 0.7, 1.5 is cut to 1 and gives 0, and -2 is raised to 0 and gives 1. Zero travel is raised
    // to 0.05.
    const Case cases[] = {
        {"speed below", [&] { C::SetMaximumSpeed(v, 5); }, [&] { return v->maxspeed; }, 10},
        {"speed above", [&] { C::SetMaximumSpeed(v, 1000); }, [&] { return v->maxspeed; }, 400},
        {"torque below", [&] { C::SetMaximumTorque(v, 0); }, [&] { return v->maxEngineTorque; }, 50},
        {"brake below", [&] { C::SetMaximumBrake(v, -5); }, [&] { return v->brakeTorque; }, 0},
        {"target 0.3", [&] { C::SetFrontSuspensionsTargetPos(v, 0.3f); },
         [&] { return w.Wheel(v->FrontRightWheelCollider)->suspensionSpring.targetPosition; }, 0.7f},
        {"target past 1", [&] { C::SetAllSuspensionsTargetPos(v, 1.5f); },
         [&] { return w.Wheel(v->RearLeftWheelCollider)->suspensionSpring.targetPosition; }, 0},
        {"target below 0", [&] { C::SetRearSuspensionsTargetPos(v, -2); },
         [&] { return w.Wheel(v->RearRightWheelCollider)->suspensionSpring.targetPosition; }, 1},
        {"travel 0", [&] { C::SetRearSuspensionsDistances(v, 0); },
         [&] { return w.Wheel(v->RearLeftWheelCollider)->suspensionDistance; }, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_FLOAT_EQ(c.read(), c.expected);
    }
    // A spring change keeps the pair's damper and target from its left wheel.
    C::SetFrontSuspensionsSpringDamper(v, 1234);
    // The force is set after the damper, so a call that reset the rest of the spring would lose
    // the 1234 checked below.
    C::SetFrontSuspensionsSpringForce(v, 50000);
    EXPECT_FLOAT_EQ(w.Wheel(v->FrontRightWheelCollider)->suspensionSpring.damper, 1234);
    EXPECT_FLOAT_EQ(w.Wheel(v->FrontRightWheelCollider)->suspensionSpring.spring, 50000);
}

TEST(Customization, LoadWithNothingStoredStillAppliesTheLimits) {
    World w;
    // Writing the fields directly bypasses the setters and their limits, so only LoadStats can
    // bring 900 down to 400 and -10 up to 0.
    w.car->maxspeed = 900;
    w.car->brakeTorque = -10;
    C::LoadStats(w.car);
    EXPECT_FLOAT_EQ(w.car->maxspeed, 400);
    EXPECT_FLOAT_EQ(w.car->brakeTorque, 0);
    // Saved and loaded back on a changed car, the setup returns, BIASED included.
    w.car->wheelTypeChoise = Tarn_CarController::WheelType::BIASED;
    w.car->useNOS = true;
    C::SaveStats(w.car);
    EXPECT_EQ(PlayerPrefs::GetString("Racer_DrivetrainMode", ""), "BIASED");
    // Each field is moved away from its saved value, so the checks fail if the load changes
    // nothing.
    w.car->wheelTypeChoise = Tarn_CarController::WheelType::FWD;
    w.car->useNOS = false;
    w.car->maxspeed = 50;
    C::LoadStats(w.car);
    EXPECT_EQ(w.car->wheelTypeChoise, Tarn_CarController::WheelType::BIASED);
    EXPECT_TRUE(w.car->useNOS);
    // The saved speed was the already limited 400, not the 900 written at the start.
    EXPECT_FLOAT_EQ(w.car->maxspeed, 400);
}

TEST(Customization, DrivetrainNamesAndMissingCar) {
    struct Case {
        const char* text;
        bool known;
    };
    // Matching is exact and case-sensitive: "awd" and the empty string give no value. Known names
    // must also convert back to the same text.
    for (Case c : {Case{"FWD", true}, Case{"RWD", true}, Case{"AWD", true}, Case{"BIASED", true},
                   Case{"awd", false}, Case{"", false}, Case{"4WD", false}}) {
        auto m = C::ParseDrivetrain(c.text);
        EXPECT_EQ(m.has_value(), c.known) << c.text;
        if (m) EXPECT_STREQ(C::DrivetrainName(*m), c.text);
    }
    World w;
    PlayerPrefs::SetString("Racer_DrivetrainMode", "4WD");  // unknown: the drivetrain stays
    const auto before = w.car->wheelTypeChoise;
    C::LoadStats(w.car);
    EXPECT_EQ(w.car->wheelTypeChoise, before);
    // A null car is reported in the log once and the call returns normally.
    C::SetMaximumSpeed(nullptr, 100);
    EXPECT_EQ(w.logs.Count("Vehicle is missing!"), 1);
    // Customization mode takes control away from the driver, and leaving it gives control back.
    C::SetCustomizationMode(w.car, true);
    EXPECT_FALSE(w.car->canControl);
    C::SetCustomizationMode(w.car, false);
    EXPECT_TRUE(w.car->canControl);
}

}  // namespace
