// The free-drive scene: it builds its area and spawns one stored, tuned legacy car that lands,
// drives through its gears on the on-screen hooks and leaves skid marks in a handbrake turn; the
// garage's free-drive card leads there.
#include <gtest/gtest.h>

#include "levels/Trailer.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestDriver.h"
#include "scenes/LegacyGroundGrip.h"
#include "support/DeviceOptions.h"
#include "vehicle/GroundMaterials.h"
#include "vehicle/Tarn_RepairStation.h"
#include "vehicle/legacy/InputSystem.h"
#include "vehicle/legacy/SkidMarks.h"
#include "vehicle/legacy/VehicleController2017.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

// Loads the free-drive scene with a chosen engine level and runs it for half a second before the
// test body starts. car() and input() search the scene afresh on each call and can return null, so
// tests check the result before relying on it.
struct FreeMode {
    HeadlessHarness h;
    explicit FreeMode(int engineLevel = 0) {
        h.runtime();
        // Stored before LoadScene because the car takes its engine power from this level as the
        // scene comes up. Level 0 is written too, so a value left by an earlier pass cannot carry
        // over.
        PlayerPrefs::SetInt("Engine0", engineLevel);
        h.LoadScene("FreeMode");
        h.RunFor(0.5);
    }
    VehicleController2017* car() { return h.runtime().FindObjectOfType<VehicleController2017>(); }
    InputSystem* input() { return h.runtime().FindObjectOfType<InputSystem>(); }
};

TEST(FreeModeScene, BuildsTheAreaAndOneTunedCarThatLands) {
    for (int level : {0, 9}) {
        FreeMode f(level);
        EXPECT_EQ(f.h.runtime().FindObjectsOfType<VehicleController2017>().size(), 1u);
        EXPECT_NE(f.h.runtime().FindObjectOfType<TerrainCollider>(), nullptr);
        for (const char* name : {"FreeDriveArea/TrailerYard/Kerb", "FreeDriveArea/RepairStation/Canopy",
                                 "FreeDriveArea/RepairStation/Repair Station", "HornSource"})
            EXPECT_NE(f.h.runtime().Find(name), nullptr) << name;
        ASSERT_NE(f.car(), nullptr);
        // The shipped tables: engine 1400 N·m at level 0, 2300 at level 9.
        EXPECT_FLOAT_EQ(f.car()->enginePower, level == 0 ? 1400.0f : 2300.0f);
        // Polls for up to 5 s and goes on as soon as the car has landed, so the control check
        // below never runs on a falling car.
        ASSERT_TRUE(f.h.RunUntil([&] { return f.car()->landed(); }, 5));
        EXPECT_TRUE(f.car()->canControll);
        // The streamed message is evaluated only when the expectation fails, so Errors()[0] is
        // never read from an empty list.
        EXPECT_TRUE(f.h.logs().Errors().empty()) << f.h.logs().Errors()[0];
    }
}

TEST(FreeModeScene, TheButtonsDriveThroughTheGearsAndAHandbrakeTurnSkids) {
    FreeMode f;
    InputSystem* in = f.input();
    ASSERT_NE(in, nullptr);
    in->controllType = InputSystem::InputType::Mobile;
    // One call holds the throttle down: the car keeps accelerating through the wait below, until
    // ThrottleRelease near the end of the test.
    in->ThrottleForward();
    ASSERT_TRUE(f.h.RunUntil([&] { return f.car()->CurrentSpeed() > 40; }, 15));
    EXPECT_GE(f.car()->currentGear, 1);
    in->Steer(true);
    in->Brake(true);
    bool skidded = false;
    f.h.RunUntil(
        [&] {
            // The OR keeps a hit from any SkidMarks object; a plain assignment would let the last
            // one in the list decide. The search is repeated on each poll, so objects created
            // during the turn count too.
            for (SkidMarks* s : f.h.runtime().FindObjectsOfType<SkidMarks>()) skidded = skidded || s->skiding;
            return skidded;
        },
        4);
    EXPECT_TRUE(skidded);
    // Released and braked, it comes to a stop.
    in->Brake(false);
    in->SteerRelease();
    in->ThrottleRelease();
    EXPECT_TRUE(f.h.RunUntil([&] { return f.car()->CurrentSpeed() < 1; }, 20));
}

TEST(FreeModeScene, TrailersStandInTheYardAndTheStationRepairs) {
    FreeMode f;
    // Exact counts, so a trailer or station built twice fails just as a missing one does.
    EXPECT_EQ(f.h.runtime().FindObjectsOfType<Game::Trailer>().size(), 3u);
    EXPECT_EQ(f.h.runtime().FindObjectsOfType<Tarn_RepairStation>().size(), 1u);
}

TEST(FreeModeScene, TheGroundUnderEachTyreSetsItsGrip) {
    FreeMode f;
    ASSERT_TRUE(f.h.RunUntil([&] { return f.car()->landed(); }, 5));
    f.h.RunFor(1);
    auto* grip = f.car()->gameObject()->GetComponent<Scenes::LegacyGroundGrip>();
    ASSERT_NE(grip, nullptr);
    const GroundMaterials* ground = GroundMaterials::Instance();
    WheelCollider* wheel = f.car()->Wheel_Colliders[0].Get();
    // Baseline for the fields below, read after the extra second on the road so that the asphalt
    // row is already applied to the wheel.
    const float asphalt = wheel->sidewaysFriction.stiffness;
    EXPECT_EQ(grip->row(0), ground->RowOf("Asphalt"));
    // Into the middle of the sand field (the terrain's sand layer) and the gravel field.
    const struct {
        const char* ground;
        Vec3 at;
    } fields[] = {{"Sand", {-90, 0, 60}}, {"Gravel", {80, 0, -70}}};
    for (const auto& field : fields) {
        auto* terrain = f.h.runtime().FindObjectOfType<TerrainCollider>();
        Rigidbody* body = f.car()->gameObject()->GetComponent<Rigidbody>();
        // The field positions have y 0, so this puts the body 0.6 above the sampled terrain height
        // and lets it drop onto its wheels instead of starting inside the ground.
        body->SetPosition(field.at + Vec3(0, terrain->SampleHeight(field.at) + 0.6f, 0));
        // Clears the motion left from the previous spot, which could otherwise carry the car off
        // the field during the 1.5 s of settling.
        body->SetVelocity(Vec3(0));
        f.h.RunFor(1.5);
        const int row = ground->RowOf(field.ground);
        EXPECT_EQ(grip->row(0), row) << field.ground;
        // Dividing by row 0's stiffness leaves the wheel's own factor, which the field's row then
        // scales. With made-up numbers, a baseline of 2 at row stiffness 1 gives 1 on a row of
        // 0.5. This needs row 0 to hold the asphalt stiffness.
        EXPECT_NEAR(wheel->sidewaysFriction.stiffness,
                    asphalt / ground->frictions[0].sidewaysStiffness *
                        ground->frictions[static_cast<size_t>(row)].sidewaysStiffness,
                    1e-4f)
            << field.ground;
    }
}

// Every mode card lies inside the window without scrolling, on a desk and on a phone.
TEST(FreeModeScene, EveryModeCardShowsWithoutScrolling) {
    for (const bool phone : {false, true}) {
        const AppOptions o = TarnTest::DeviceOptions(phone);
        HeadlessHarness h(o);
        h.runtime();
        h.LoadScene("Garage");
        h.RunFor(0.5);
        ASSERT_TRUE(UiTest::Click(h.runtime(), "GarageCanvas/PlayButton"));
        h.RunFor(1.5);
        const UiRect view =
            h.runtime().Find("GarageCanvas/TypeOfRace/Modes")->GetComponent<RectTransform>()->WorldRect();
        for (const char* mode : {"PARKING", "CITY", "STUNT", "IMPOSSIBLE", "FREE DRIVE"}) {
            GameObject* card = h.runtime().Find(std::string("GarageCanvas/TypeOfRace/Modes/Content/") + mode);
            ASSERT_NE(card, nullptr) << mode;
            const UiRect r = card->GetComponent<RectTransform>()->WorldRect();
            // Only the left and right edges are compared, and a card flush with the view's edge
            // still passes.
            EXPECT_GE(r.xMin(), view.xMin()) << mode << (phone ? " phone" : " desk");
            EXPECT_LE(r.xMax(), view.xMax()) << mode << (phone ? " phone" : " desk");
        }
    }
}

TEST(FreeModeScene, TheGaragesFreeDriveCardLoadsIt) {
    HeadlessHarness h;
    h.runtime();
    h.LoadScene("Garage");
    h.RunFor(0.5);
    ASSERT_TRUE(UiTest::Click(h.runtime(), "GarageCanvas/PlayButton"));
    h.RunFor(0.5);
    ASSERT_TRUE(UiTest::Click(h.runtime(), "GarageCanvas/TypeOfRace/Modes/Content/FREE DRIVE"));
    // Polled for up to 10 s, since the new scene need not be active as soon as the click returns.
    ASSERT_TRUE(h.RunUntil([&] { return h.runtime().ActiveScene().name() == "FreeMode"; }, 10));
    EXPECT_EQ(PlayerPrefs::GetString("CurrentScene", ""), "FreeMode");
}

}  // namespace
