// The touch driving controls: a button's ramp, the layouts against a car with and without
// nitrous, the steering wheel's drag and return, the joystick, the record the input layer
// copies (and that a hidden control adds nothing to it), and the dashboard buttons.
#include <gtest/gtest.h>

#include "controls/InputManager.h"
#include "controls/StoredControls.h"
#include "controls/TarnMobileButtons.h"
#include "controls/Tarn_UIDashboardButton.h"
#include "controls/UIController.h"
#include "controls/UIJoystick.h"
#include "controls/UISteeringWheel.h"
#include "flow/PrefsKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "scenes/DrivingHud.h"
#include "vehicle/VehicleFixture.h"

namespace TarnTest {
namespace {

using Layout = Settings::MobileController;

// Hands the event straight to the controller, so no hit testing or screen position is involved.
// Lift sends the same default finger id, which makes the two a matching pair.
void Press(UIController* c, int finger = 0) {
    PointerEventData e;
    e.pointerId = finger;
    c->OnPointerDown(e);
}
void Lift(UIController* c, int finger = 0) {
    PointerEventData e;
    e.pointerId = finger;
    c->OnPointerUp(e);
}

// ---- UIController -------------------------------------------------------------------------

struct RampCase {
    const char* name;
    // A releasedSeconds of 0 means the finger is never lifted, so expected is then the input while
    // still held.
    double heldSeconds, releasedSeconds;
    // buttonGreyed has no effect when withSlider is true, because the object then gets a Slider
    // and no Button.
    bool buttonGreyed, withSlider, disable;
    float expected;
};

class ControllerRamp : public ::testing::TestWithParam<RampCase> {};

// The rows pin a rise of 10 per second: 50 ms held gives 0.5, and 0.3 s would give 3 but stops at
// 1. The same 50 ms after the lift takes 0.5 back to 0.
TEST_P(ControllerRamp, FollowsTheFingerAtTheSettingsRates) {
    const RampCase& c = GetParam();
    VehicleWorld w;
    GameObject* go = GameObject::Create("Gas");
    Slider* slider = nullptr;
    if (c.withSlider) {
        slider = go->AddComponent<Slider>();
    } else {
        go->AddComponent<Button>()->SetInteractable(!c.buttonGreyed);
    }
    auto* ctl = go->AddComponent<UIController>();
    // This frame runs before the press, so the timed frame below is the first one with the finger
    // down.
    w.Frames(1);
    Press(ctl);
    // Set without a notification, so the controller has to read the slider itself during the
    // frame. At the button's rate 0.02 s would reach just 0.2, so the expected 0.7 shows that a
    // held slider is taken directly and not ramped.
    if (slider) slider->SetValueWithoutNotify(0.7f);  // the finger drags the slider
    w.runtime.Frame(c.heldSeconds);                   // one frame of exactly that length
    if (c.releasedSeconds > 0) {
        Lift(ctl);
        w.runtime.Frame(c.releasedSeconds);
    }
    // No frame follows, so the input has to drop to 0 through the deactivation itself and not
    // through a later update.
    if (c.disable) go->SetActive(false);
    EXPECT_NEAR(ctl->input, c.expected, 1e-4f) << c.name;
    if (slider && c.releasedSeconds > 0) {
        EXPECT_EQ(slider->value(), 0) << "the slider snaps back";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ControllerRamp,
                         ::testing::Values(RampCase{"held 50 ms", 0.05, 0, false, false, false, 0.5f},
                                           RampCase{"held then released 50 ms", 0.05, 0.05, false, false,
                                                    false, 0},
                                           RampCase{"held long clamps at 1", 0.3, 0, false, false, false, 1},
                                           RampCase{"greyed button", 0.3, 0, true, false, false, 0},
                                           RampCase{"slider while held", 0.02, 0, false, true, false, 0.7f},
                                           RampCase{"slider released", 0.02, 0.02, false, true, false, 0},
                                           RampCase{"hidden while held", 0.3, 0, false, false, true, 0}));

// ---- layouts ------------------------------------------------------------------------------

struct HudWorld {
    // The world is declared first, so it is built before the HUD and destroyed after it. The
    // destructor's body runs before either goes, so the resets happen while both still exist.
    VehicleWorld w;
    DrivingHud hud;
    Tarn_CarController* car = nullptr;
    // Leftovers of an earlier test are cleared first. The car gets its nitrous flag and is
    // registered as the player before the HUD is built, and the two frames then let the buttons
    // layout take hold before a test looks at it.
    explicit HudWorld(bool nos) {
        InputManager::Reset();
        StoredControls::Reset();
        PlayerPrefs::DeleteKey(std::string(PrefsKeys::ControlType));  // the buttons layout
        Settings::Instance()->mobileControllerEnabled = true;
        car = w.Spawn();
        car->useNOS = nos;
        SceneManagerController::Instance()->RegisterPlayer(car);
        hud = BuildDrivingHud();
        w.Frames(2);
    }
    // The ControlType preference is not cleared here, so a test that writes it deletes the key at
    // its own end.
    ~HudWorld() {
        InputManager::Reset();
        StoredControls::Reset();
    }
    TarnMobileButtons& t() { return *hud.touch; }
    // Reads the object's own active flag. A null control counts as not shown.
    static bool Shown(UIController* c) { return c && c->gameObject()->activeSelf(); }
    bool WheelShown() { return t().steeringWheel->gameObject()->activeSelf(); }
    bool StickShown() { return t().joystick->gameObject()->activeSelf(); }
};

// The car's nitrous flag is an input like the layout; the fields after it are what must be visible
// or in use. There are two nitrous buttons, and the steering wheel layout uses its own one.
struct LayoutCase {
    Layout layout;
    bool nos;
    bool arrows, wheel, stick, nosButton, nosWheelButton, gyro, brakeAtLeftArrow;
};

class LayoutMatrix : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutMatrix, ShowsTheLayoutsControlsOnly) {
    const LayoutCase& c = GetParam();
    HudWorld h(c.nos);
    // Taken while the buttons layout is still in force. Read after the switch, the Gyro rows would
    // record the moved brake as its home and the last position check would prove nothing.
    const Vec3 brakeHome = h.t().brakeButton->transform()->localPosition();
    // The layout is changed through the stored preference alone. Nothing is called on the HUD, so
    // the frames that follow have to pick the new value up.
    PlayerPrefs::SetInt(std::string(PrefsKeys::ControlType), static_cast<int>(c.layout));
    h.w.Frames(2);
    auto& t = h.t();
    EXPECT_EQ(HudWorld::Shown(t.leftButton.Get()), c.arrows);
    EXPECT_EQ(HudWorld::Shown(t.rightButton.Get()), c.arrows);
    EXPECT_EQ(h.WheelShown(), c.wheel);
    EXPECT_EQ(h.StickShown(), c.stick);
    EXPECT_EQ(HudWorld::Shown(t.NOSButton.Get()), c.nosButton);
    EXPECT_EQ(HudWorld::Shown(t.NOSButtonSteeringWheel.Get()), c.nosWheelButton);
    EXPECT_TRUE(HudWorld::Shown(t.gasButton.Get()) && HudWorld::Shown(t.brakeButton.Get()));
    EXPECT_EQ(InputManager::gyroUsed, c.gyro);
    const Vec3 brake = t.brakeButton->transform()->localPosition();
    // In the Gyro rows the brake must sit exactly where the hidden left arrow is; in the other
    // rows the two places must differ.
    EXPECT_EQ(brake == t.leftButton->transform()->localPosition(), c.brakeAtLeftArrow);
    // Back to the buttons: the arrows return and the brake goes home.
    PlayerPrefs::SetInt(std::string(PrefsKeys::ControlType), 0);
    h.w.Frames(2);
    EXPECT_TRUE(HudWorld::Shown(t.leftButton.Get()));
    EXPECT_EQ(t.brakeButton->transform()->localPosition(), brakeHome);
    EXPECT_FALSE(InputManager::gyroUsed);
    PlayerPrefs::DeleteKey(std::string(PrefsKeys::ControlType));
}

// Each layout comes once without nitrous and once with it. Without it both nitrous buttons stay
// hidden; with it SteeringWheel shows nosWheelButton and the other three show nosButton.
INSTANTIATE_TEST_SUITE_P(
    Table, LayoutMatrix,
    ::testing::Values(LayoutCase{Layout::TouchScreen, false, true, false, false, false, false, false, false},
                      LayoutCase{Layout::TouchScreen, true, true, false, false, true, false, false, false},
                      LayoutCase{Layout::Gyro, false, false, false, false, false, false, true, true},
                      LayoutCase{Layout::Gyro, true, false, false, false, true, false, true, true},
                      LayoutCase{Layout::SteeringWheel, false, false, true, false, false, false, false,
                                 false},
                      LayoutCase{Layout::SteeringWheel, true, false, true, false, false, true, false, false},
                      LayoutCase{Layout::Joystick, false, false, false, true, false, false, false, false},
                      LayoutCase{Layout::Joystick, true, false, false, true, true, false, false, false}));

// Gas at 1 plus the second gas control at 1 gives a throttle of 2, and right minus left gives a
// steer of 0. Each wait of 0.3 s is long enough for a ramp to finish.
TEST(TouchRecord, SumsTheControlsUnclampedAndOnlyWithAPlayerCar) {
    HudWorld h(true);
    auto& t = h.t();
    for (UIController* c : {t.gasButton.Get(), t.leftButton.Get(), t.rightButton.Get()}) Press(c);
    // The nitrous button now counts twice, once as throttle and once as boost. The car needs
    // nitrous for this, since a hidden button would read 0.
    t.gradualGasButton = t.NOSButton;  // a second gas control at full
    Press(t.NOSButton.Get());
    h.w.Seconds(0.3);
    // A reference to the shared record, so the later checks see what the later frames wrote
    // without fetching it again.
    Inputs& r = TarnMobileButtons::mobileInputs();
    EXPECT_FLOAT_EQ(r.throttleInput, 2);  // the car clamps
    EXPECT_FLOAT_EQ(r.steerInput, 0);     // both arrows
    EXPECT_FLOAT_EQ(r.boostInput, 1);
    Lift(t.leftButton.Get());
    h.w.Seconds(0.3);
    EXPECT_FLOAT_EQ(r.steerInput, 1);
    // Without a player car the record is left as it is.
    SceneManagerController::Instance()->DeRegisterPlayer();
    // With the gas lifted a fresh sum would be 1, from the nitrous button alone. The 2 that
    // remains shows that the record was not written.
    Lift(t.gasButton.Get());
    h.w.Seconds(0.3);
    EXPECT_FLOAT_EQ(r.throttleInput, 2);
}

// A layout change under a finger leaves nothing behind: the hidden joystick or wheel reads 0.
TEST(TouchRecord, AHiddenControlStopsSteering) {
    HudWorld h(false);
    auto& t = h.t();
    PlayerPrefs::SetInt(std::string(PrefsKeys::ControlType), static_cast<int>(Layout::Joystick));
    h.w.Frames(2);
    UIJoystick* stick = t.joystick.Get();
    // 1000 units is meant to lie far outside the stick's radius, so the input is a full 1. The
    // stick is never released, which leaves the layout change as the one thing that can bring the
    // steering back to 0.
    stick->DragTo(stick->joystickPosition + Vec2(1000, 0));
    h.w.Frames(2);
    EXPECT_FLOAT_EQ(TarnMobileButtons::mobileInputs().steerInput, 1);
    PlayerPrefs::SetInt(std::string(PrefsKeys::ControlType), static_cast<int>(Layout::TouchScreen));
    h.w.Frames(2);
    EXPECT_FLOAT_EQ(TarnMobileButtons::mobileInputs().steerInput, 0);
    PlayerPrefs::DeleteKey(std::string(PrefsKeys::ControlType));
}

// On a desk the touch controls never show, whether or not the player's car is there yet: a pad
// built before the car (free roam rebuilt after a city level) showed every layout at once.
TEST(TouchRecord, OnADeskNoTouchControlShowsWithOrWithoutACar) {
    // HudWorld is not used here because it switches the touch controls on and registers a car
    // before it builds the HUD, the opposite of what this test needs.
    VehicleWorld w;
    InputManager::Reset();
    StoredControls::Reset();
    Settings::Instance()->mobileControllerEnabled = false;
    // A player registered by an earlier test would spoil the case without a car.
    SceneManagerController::Instance()->DeRegisterPlayer();
    DrivingHud hud = BuildDrivingHud();
    TarnMobileButtons& t = *hud.touch;
    auto noneShown = [&](const char* when) {
        for (UIController* c :
             {t.gasButton.Get(), t.brakeButton.Get(), t.leftButton.Get(), t.rightButton.Get(),
              t.handbrakeButton.Get(), t.NOSButton.Get(), t.NOSButtonSteeringWheel.Get()})
            EXPECT_FALSE(c->gameObject()->activeSelf()) << c->gameObject()->name << " " << when;
        EXPECT_FALSE(t.joystick->gameObject()->activeSelf()) << when;
        EXPECT_FALSE(t.steeringWheel->gameObject()->activeSelf()) << when;
    };
    w.Frames(2);
    noneShown("without a car");
    // The same HUD is kept and the car arrives after it was built, so the second check covers a
    // pad that meets its car late.
    SceneManagerController::Instance()->RegisterPlayer(w.Spawn());
    w.Frames(2);
    noneShown("with the car");
    SceneManagerController::Instance()->DeRegisterPlayer();
    StoredControls::Reset();
}

// ---- steering wheel and joystick ----------------------------------------------------------

struct RoundCase {
    float angle, expected;
};
class WheelRounding : public ::testing::TestWithParam<RoundCase> {};
// The angle is divided by the lock of 270 and rounded to hundredths. 33.75 gives 0.125, a tie that
// goes to 0.12, and 168.75 gives 0.625, which goes to 0.62; rounding halves up would give 0.13 and
// 0.63.
TEST_P(WheelRounding, HundredthsWithHalvesToEven) {
    EXPECT_FLOAT_EQ(UISteeringWheel::RoundedInput(GetParam().angle, 270), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Table, WheelRounding,
                         ::testing::Values(RoundCase{67.5f, 0.25f}, RoundCase{33.75f, 0.12f},
                                           RoundCase{168.75f, 0.62f}, RoundCase{-67.5f, -0.25f},
                                           RoundCase{270, 1}, RoundCase{0, 0}));

TEST(SteeringWheel, TurnsWithTheFingerLocksAndReturns) {
    VehicleWorld w;
    auto* wheel = GameObject::Create("Wheel")->AddComponent<UISteeringWheel>();
    wheel->steeringWheelCenter = {0, 0};
    // Finger from 12 o'clock to 3 o'clock on the right: a quarter turn clockwise.
    wheel->steeringWheelPressed = true;
    wheel->steeringWheelTouchPos = {0, 100};
    // The previous angle has to belong to the starting touch, here 0 for straight up. Otherwise
    // the first drag would add a turn that the finger never made.
    wheel->steeringWheelTempAngle = UISteeringWheel::AngleFromUp({0, 100});
    wheel->Drag({100, 0});
    wheel->Step(0.01f);
    EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 90);
    // Inside the dead zone nothing turns.
    wheel->Drag({-3, 0});
    wheel->Step(0.01f);
    EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 90);
    // Round and round clockwise, far past the lock: stays at 270, input 1.
    for (int i = 0; i < 2; ++i)
        for (Vec2 p : {Vec2(1, -100), Vec2(-100, -1), Vec2(-1, 100), Vec2(100, 0)}) {
            // The points lie about a quarter turn apart, which keeps the direction of each step
            // clear. Two rounds add 720 degrees to the 90 already there, and the resulting 810 is
            // held at 270.
            wheel->Drag(p);
            wheel->Step(0.01f);
        }
    EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 270);
    EXPECT_FLOAT_EQ(wheel->input, 1);
    // Released: back at 2000 degrees a second, snapping to 0 inside 20.
    wheel->EndDrag();
    // 0.1 s at 2000 degrees a second takes off 200, so 270 becomes 70; the next 0.01 s takes off
    // 20 more.
    wheel->Step(0.1f);
    EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 70);
    wheel->Step(0.01f);
    EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 50);
    wheel->steeringWheelAngle = 15;
    // This step alone would take off 2 degrees and leave 13, so a result of 0 can come only from
    // the snap.
    wheel->Step(0.001f);
    EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 0);
}

TEST(Joystick, InsideTheRadiusScalesBeyondItNormalises) {
    HudWorld h(false);
    PlayerPrefs::SetInt(std::string(PrefsKeys::ControlType), static_cast<int>(Layout::Joystick));
    h.w.Frames(2);
    UIJoystick* stick = h.t().joystick.Get();
    // The radius is measured from the background as laid out, and the drags start from
    // joystickPosition, so the numbers hold whatever size the HUD gives the stick. Half the radius
    // reads 0.5; twice the radius is cut to length 1.
    const float r = stick->backgroundSprite->WorldRect().width / 2;
    stick->DragTo(stick->joystickPosition + Vec2(r / 2, 0));
    EXPECT_NEAR(stick->inputHorizontal(), 0.5f, 1e-4f);
    stick->DragTo(stick->joystickPosition + Vec2(2 * r, 0));
    EXPECT_NEAR(stick->inputHorizontal(), 1, 1e-5f);
    stick->Release();
    EXPECT_EQ(stick->inputVector, Vec2(0));
    PlayerPrefs::DeleteKey(std::string(PrefsKeys::ControlType));
}

// ---- dashboard buttons --------------------------------------------------------------------

TEST(DashboardButtons, HeadlightsCycleAndSlowMotionToggles) {
    // The button is never told which car to act on; it reaches the player that HudWorld
    // registered.
    HudWorld h(false);
    auto* b = GameObject::Create("Lights")->AddComponent<Tarn_UIDashboardButton>();
    b->_buttonType = Tarn_UIDashboardButton::ButtonType::Headlights;
    // Each pair is low beam, then high beam. From both off, three presses give low alone, both,
    // and off again.
    std::vector<std::pair<bool, bool>> seen;
    for (int i = 0; i < 3; ++i) {
        b->OnClicked();
        seen.emplace_back(h.car->lowBeamHeadLightsOn, h.car->highBeamHeadLightsOn);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, false}, {true, true}, {false, false}}));
    h.car->highBeamHeadLightsOn = true;  // high beam alone: the next press turns both off
    b->OnClicked();
    EXPECT_FALSE(h.car->lowBeamHeadLightsOn || h.car->highBeamHeadLightsOn);

    b->_buttonType = Tarn_UIDashboardButton::ButtonType::SlowMo;
    // 0.5 is neither of the toggle's two values. The first press goes to 0.2 and the second to 1,
    // not back to the 0.5 it started from.
    Time::SetTimeScale(0.5f);
    b->OnClicked();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    b->OnClicked();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);

    b->_buttonType = Tarn_UIDashboardButton::ButtonType::LeftIndicator;
    b->OnClicked();
    EXPECT_EQ(h.car->indicatorsOn, Tarn_CarController::IndicatorsOn::Left);
    b->OnClicked();
    EXPECT_EQ(h.car->indicatorsOn, Tarn_CarController::IndicatorsOn::Off);
}

struct GearCase {
    float value;
    int direction;  // gearDirection after it
    bool neutral;
    // Compared only when neutral is false; the neutral rows leave the car's direction unchecked.
    bool toReverse;
};
class GearScrollbar : public ::testing::TestWithParam<GearCase> {};
TEST_P(GearScrollbar, ThreePositions) {
    HudWorld h(false);
    auto* b = GameObject::Create("Gear")->AddComponent<Tarn_UIDashboardButton>();
    b->_buttonType = Tarn_UIDashboardButton::ButtonType::Gear;
    // -1 matches none of the three positions, so the row that expects 0 proves that ChangeGear
    // wrote it.
    b->gearDirection = -1;  // nothing chosen yet
    b->ChangeGear(GetParam().value);
    h.w.Seconds(1.0);  // the shift delay
    EXPECT_EQ(b->gearDirection, GetParam().direction);
    EXPECT_TRUE(h.car->semiAutomaticGear);
    EXPECT_EQ(h.car->NGear, GetParam().neutral);
    if (!GetParam().neutral) {
        EXPECT_EQ(h.car->direction == -1, GetParam().toReverse);
    }
}
// The middle position includes 0.5 itself, and 0.51 is already reverse. The value 0 is the forward
// end.
INSTANTIATE_TEST_SUITE_P(Table, GearScrollbar,
                         ::testing::Values(GearCase{0, 0, false, false}, GearCase{0.3f, 1, true, false},
                                           GearCase{0.5f, 1, true, false}, GearCase{0.51f, 2, false, true},
                                           GearCase{1, 2, false, true}));

}  // namespace
}  // namespace TarnTest
