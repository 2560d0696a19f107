// The driving HUD: gear and speed labels, which groups each display type shows, the warning
// lamps at their thresholds, the needles, and the registry switching the HUD off while no
// controllable car exists (never replacing the customisation view).
#include <gtest/gtest.h>

#include "controls/DashboardInputs.h"
#include "controls/UiDashboardDisplay.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/DrivingHud.h"
#include "vehicle/VehicleFixture.h"

namespace TarnTest {
namespace {

using DT = UiDashboardDisplay::DisplayType;

// Tests check the HUD from its label text up to its place in the scene. The label functions are
// static and are tested from tables; the rest uses HudWorld, which spawns a car, registers it and
// builds the HUD around it. Readings are set on the car, DashboardInputs turns them into needle
// angles, and UiDashboardDisplay updates lamps and labels in LateUpdate. The registry,
// SceneManagerController, changes the display type when the car's controllability changes.
struct GearCase {
    bool nGear, changing;
    int direction, gear;
    const char* label;
};
class GearLabel : public ::testing::TestWithParam<GearCase> {};
// The gear index counts from 0, so index 4 reads "5". Neutral wins over the rest: a car in reverse
// that is changing gear shows "N" and not "R".
TEST_P(GearLabel, NeutralReverseOrTheGearNumber) {
    const GearCase& c = GetParam();
    EXPECT_EQ(UiDashboardDisplay::GearText(c.nGear, c.changing, c.direction, c.gear), c.label);
}
INSTANTIATE_TEST_SUITE_P(
    Table, GearLabel,
    ::testing::Values(GearCase{false, false, 1, 0, "1"}, GearCase{false, false, 1, 4, "5"},
                      GearCase{false, false, -1, 0, "R"}, GearCase{false, true, -1, 0, "N"},
                      GearCase{true, false, 1, 2, "N"}, GearCase{false, true, 1, 2, "N"}));

// The speed is rounded, not cut off: 47.6 gives "48". Number and unit are separated by a line
// break within the one label.
TEST(SpeedLabel, KilometresOrMilesWithoutDecimals) {
    EXPECT_EQ(UiDashboardDisplay::SpeedText(100, true), "62\nMPH");
    EXPECT_EQ(UiDashboardDisplay::SpeedText(100, false), "100\nKMH");
    EXPECT_EQ(UiDashboardDisplay::SpeedText(47.6f, false), "48\nKMH");
    EXPECT_EQ(UiDashboardDisplay::SpeedText(0, true), "0\nMPH");
}

// The world is declared first, so it is built before the HUD members and destroyed after them. The
// car is registered before the HUD is built, and the two frames let both start up.
struct HudWorld {
    VehicleWorld w;
    DrivingHud hud;
    Tarn_CarController* car = nullptr;
    HudWorld() {
        car = w.Spawn();
        SceneManagerController::Instance()->RegisterPlayer(car);
        hud = BuildDrivingHud();
        w.Frames(2);
    }
    UiDashboardDisplay& d() { return *hud.display; }
};

struct GroupCase {
    DT type;
    bool top, controller, gauges, menu;
};
class DisplayGroups : public ::testing::TestWithParam<GroupCase> {};
TEST_P(DisplayGroups, EachTypeShowsItsGroups) {
    HudWorld h;
    GameObject* menu = GameObject::Create("Menu");
    // Assigned before the type is set, so that the menu is switched along with the other groups.
    // It must be visible for Customization alone.
    h.d().customizationMenu = menu;
    h.d().SetDisplayType(GetParam().type);
    h.w.Frames(1);
    EXPECT_EQ(h.d().topButtons->activeSelf(), GetParam().top);
    EXPECT_EQ(h.d().controllerButtons->activeSelf(), GetParam().controller);
    EXPECT_EQ(h.d().gauges->activeSelf(), GetParam().gauges);
    EXPECT_EQ(menu->activeSelf(), GetParam().menu);
}
INSTANTIATE_TEST_SUITE_P(Table, DisplayGroups,
                         ::testing::Values(GroupCase{DT::Full, true, true, true, false},
                                           GroupCase{DT::Customization, false, false, false, true},
                                           GroupCase{DT::TopButtonsOnly, true, false, false, false},
                                           GroupCase{DT::Off, false, false, false, false}));

// The two table rows sit on either side of each limit. Heat is red from 100 upwards, fuel is red
// below 10 but not at exactly 10, and the engine speed is red from 500 below its maximum, so 501
// below is still normal.
struct WarningCase {
    float heat, fuel, rpmBelowMax;
    bool heatRed, fuelRed, rpmRed;
};
class WarningLamps : public ::testing::TestWithParam<WarningCase> {};
TEST_P(WarningLamps, RedFromTheirThresholds) {
    HudWorld h;
    const WarningCase& c = GetParam();
    h.car->SetCanControl(false);  // the car's own steps leave the readings alone
    h.car->engineHeat = c.heat;
    h.car->fuelTank = c.fuel;
    h.car->engineRPM = h.car->maxEngineRPM - c.rpmBelowMax;
    // Called directly instead of running a frame, so nothing else can change the readings before
    // the lamps are updated.
    h.d().LateUpdate();
    auto red = [](const Ref<Image>& i) { return i->color == UiDashboardDisplay::kWarning; };
    auto dim = [](const Ref<Image>& i) { return i->color == UiDashboardDisplay::kWarningDim; };
    EXPECT_EQ(red(h.d().heatIndicator), c.heatRed);
    EXPECT_EQ(red(h.d().fuelIndicator), c.fuelRed);
    EXPECT_EQ(red(h.d().rpmIndicator), c.rpmRed);
    EXPECT_EQ(dim(h.d().heatIndicator), !c.heatRed);
}
INSTANTIATE_TEST_SUITE_P(Table, WarningLamps,
                         ::testing::Values(WarningCase{99.9f, 10, 501, false, false, false},
                                           WarningCase{100, 9.9f, 500, true, true, true}));

// Speed turns its needle one degree per km/h, a nitrous level of 50 gives 135 degrees, and the
// engine speed needle stops at 180 even though 12000 lies beyond the dial.
TEST(DashboardInputs, NeedlesTurnClockwiseByTheirReadings) {
    HudWorld h;
    auto* in = h.d().gameObject()->GetComponent<DashboardInputs>();
    h.car->engineRPM = 12000;  // past the dial: 180 at most
    h.car->speed = 100;
    h.car->NoS = 50;
    in->Read(*h.car);
    EXPECT_FLOAT_EQ(in->RPMNeedleRotation, 180);
    EXPECT_FLOAT_EQ(in->KMHNeedleRotation, 100);
    EXPECT_FLOAT_EQ(in->NoSNeedleRotation, 135);
    EXPECT_NEAR(std::abs(in->KMHNeedle->transform.localEulerAngles().z - 260.0f), 0, 0.01f);  // −100 ≡ 260
    Settings::Instance()->units = Settings::Units::MPH;
    in->Read(*h.car);
    // The needle follows the displayed unit: 100 km/h × 0.62 = 62.
    EXPECT_FLOAT_EQ(in->KMHNeedleRotation, 62);
    h.car->lowBeamHeadLightsOn = true;
    h.car->indicatorsOn = Tarn_CarController::IndicatorsOn::Left;
    in->Read(*h.car);
    h.d().LateUpdate();
    EXPECT_EQ(h.d().Headlights->color, Color(0, 1, 0, 1));
    // A lit indicator has the full orange and an unlit one the same colour at half strength, so
    // the right side reads (0.5, 0.25, 0).
    EXPECT_EQ(h.d().leftIndicator->color, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(h.d().rightIndicator->color, Color(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(h.d().KMHLabel->text, "62\nMPH");
}

TEST(Registry, SwitchesTheHudOffWithoutAControllableCarButKeepsCustomization) {
    HudWorld h;
    auto* reg = SceneManagerController::Instance();
    reg->disableUIWhenNoPlayerVehicle = true;
    EXPECT_EQ(reg->activePlayerCanvas.Get(), h.hud.display);  // found on its start
    h.car->SetCanControl(false);
    h.w.Frames(1);
    EXPECT_EQ(h.d().displayType, DT::Off);
    h.car->SetCanControl(true);
    h.w.Frames(1);
    EXPECT_EQ(h.d().displayType, DT::Full);
    // The car is controllable here, so a registry that always restored the driving view would set
    // Full again in the next frame.
    h.d().SetDisplayType(DT::Customization);
    h.w.Frames(1);
    EXPECT_EQ(h.d().displayType, DT::Customization);
}

}  // namespace
}  // namespace TarnTest
