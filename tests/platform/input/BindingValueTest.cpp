// Composites and processors, driven through the fake devices: each case binds one action,
// moves controls, and reads the action's value.
#include <gtest/gtest.h>

#include <functional>

#include "ActionTestSupport.h"
#include "InputFixture.h"

using namespace TarnEngine;
using TarnTest::AssetWithAction;

namespace {
// Moves controls on fake devices and checks the value that one action reads from them through its
// bindings and processors. Each row of kCases pairs an action's type, binding JSON and processors
// with a lambda that moves the controls and the vector expected afterwards. GoogleTest turns each
// row into a test of its own, which builds and enables the asset, adds a gamepad and a joystick,
// runs the lambda, lets frames pass and reads the action. The lambda gets the device ids, so it
// can run only after the devices were added.
struct Devices {
    SDL_JoystickID pad, wheel;
};

// Rows are filled in by position, so the field order here has to match kCases. Results with a
// single axis are expected in x, with y at 0.
struct ValueCase {
    const char* name;
    const char* type;
    const char* bindings;
    const char* processors;  // action level
    std::function<void(const Devices&)> act;
    Vec2 expected;
};

// Presses the keys and leaves them down, so they are all held together when the action is read.
void Keys(std::initializer_list<SDL_Scancode> keys) {
    for (auto k : keys) FakeInput::KeyDown(k);
}

// Mode 0 brings diagonals to length 1: up and right give {1, 1} divided by the square root of 2,
// about 0.7071 each.
const char* kWasd2D = R"j([{"composite":"2DVector(mode=0)","parts":[
    {"part":"up","path":"<Keyboard>/w"},{"part":"down","path":"<Keyboard>/s"},
    {"part":"left","path":"<Keyboard>/a"},{"part":"right","path":"<Keyboard>/d"}]}])j";
// Mode 1 leaves the diagonal at {1, 1}, which is longer than 1.
const char* kWasdDigital = R"j([{"composite":"2DVector(mode=1)","parts":[
    {"part":"up","path":"<Keyboard>/w"},{"part":"down","path":"<Keyboard>/s"},
    {"part":"left","path":"<Keyboard>/a"},{"part":"right","path":"<Keyboard>/d"}]}])j";
const char* kSteer = R"j([{"composite":"1DAxis(minValue=-1,maxValue=1)","parts":[
    {"part":"negative","path":"<Keyboard>/a"},{"part":"positive","path":"<Keyboard>/d"}]}])j";
// A trigger at 0.4 has to come out as 0.4, so the axis rests at 0 and not at 0.5, the middle of
// its range.
const char* kPedal01 = R"j([{"composite":"1DAxis(minValue=0,maxValue=1)","parts":[
    {"part":"negative","path":""},{"part":"positive","path":"<Gamepad>/rightTrigger"}]}])j";
// Values between the limits are stretched to 0 to 1: 0.5 gives (0.5 - 0.1) / (0.9 - 0.1) = 0.5.
// Below 0.1 the result is 0, above 0.9 it is 1.
const char* kTriggerDeadZone =
    R"j([{"path":"<Gamepad>/rightTrigger","processors":"axisDeadzone(min=0.1,max=0.9)"}])j";
// Default joystick axes: rz is SDL axis 5.
const char* kClutch = R"j([{"path":"<Joystick>/rz","processors":"normalize(min=1,max=-1,zero=1)"}])j";
const char* kWheelInverted = R"j([{"path":"<Joystick>/stick/x","processors":"invert"}])j";
// The limits apply to the stick's length, not to each axis: 0.15 is under 0.2 and gives zero,
// while 0.5 gives (0.5 - 0.2) / (0.8 - 0.2) = 0.5 in the same direction.
const char* kStick = R"j([{"path":"<Gamepad>/leftStick","processors":"stickDeadzone(min=0.2,max=0.8)"}])j";
// The path names shift without a side, so the right shift key alone has to satisfy it.
const char* kShiftOne = R"j([{"composite":"ButtonWithOneModifier","parts":[
    {"part":"modifier","path":"<Keyboard>/shift"},{"part":"button","path":"<Keyboard>/1"}]}])j";
const char* kCtrlShiftR = R"j([{"composite":"ButtonWithTwoModifiers","parts":[
    {"part":"modifier1","path":"<Keyboard>/ctrl"},{"part":"modifier2","path":"<Keyboard>/shift"},
    {"part":"button","path":"<Keyboard>/r"}]}])j";
// Two separate bindings on one action, not a composite, so they compete for its value.
const char* kThrottleTwo = R"j([{"path":"<Keyboard>/w"},{"path":"<Gamepad>/rightTrigger"}])j";

// Some numbers need working out. The clutch range runs backwards from 1 to -1, so axis values 1, 0
// and -1 give 0, 0.5 and 1. One wheel step times 0.001 is expected as 0.12, so a step reads as
// 120, and the inversion, listed second, makes it negative. In the last row normalising a plain 0
// would give 0.5; the expected 0 shows that a binding without a device skips its processors.
const ValueCase kCases[] = {
    {"wasd_up_right_normalised",
     "Value",
     kWasd2D,
     "",
     [](auto&) {
         Keys({SDL_SCANCODE_W, SDL_SCANCODE_D});
     },
     {0.70710678f, 0.70710678f}},
    {"wasd_digital_not_normalised",
     "Value",
     kWasdDigital,
     "",
     [](auto&) {
         Keys({SDL_SCANCODE_W, SDL_SCANCODE_D});
     },
     {1, 1}},
    {"wasd_opposites_cancel",
     "Value",
     kWasd2D,
     "",
     [](auto&) {
         // The sum has no length, so normalising must leave it at zero instead of dividing by
         // zero.
         Keys({SDL_SCANCODE_W, SDL_SCANCODE_S});
     },
     {0, 0}},
    {"steer_left", "Value", kSteer, "", [](auto&) { Keys({SDL_SCANCODE_A}); }, {-1, 0}},
    {"steer_both_sides_zero",
     "Value",
     kSteer,
     "",
     [](auto&) {
         // Both parts held give the neutral value; neither the first nor the last key pressed
         // wins.
         Keys({SDL_SCANCODE_A, SDL_SCANCODE_D});
     },
     {0, 0}},
    {"pedal_gives_its_travel",
     "Value",
     kPedal01,
     "",
     [](auto& d) { FakeInput::GamepadAxis(d.pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f); },
     {0.4f, 0}},
    {"trigger_inside_dead_zone",
     "Value",
     kTriggerDeadZone,
     "",
     [](auto& d) { FakeInput::GamepadAxis(d.pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.05f); },
     {0, 0}},
    {"trigger_mid_dead_zone_rescaled",
     "Value",
     kTriggerDeadZone,
     "",
     [](auto& d) { FakeInput::GamepadAxis(d.pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.5f); },
     {0.5f, 0}},
    {"trigger_past_dead_zone_max",
     "Value",
     kTriggerDeadZone,
     "",
     [](auto& d) { FakeInput::GamepadAxis(d.pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.95f); },
     {1, 0}},
    {"clutch_released",
     "Value",
     kClutch,
     "",
     [](auto& d) { FakeInput::JoystickAxis(d.wheel, 5, 1.0f); },
     {0, 0}},
    {"clutch_half",
     "Value",
     kClutch,
     "",
     [](auto& d) { FakeInput::JoystickAxis(d.wheel, 5, 0.0f); },
     {0.5f, 0}},
    {"clutch_pressed",
     "Value",
     kClutch,
     "",
     [](auto& d) { FakeInput::JoystickAxis(d.wheel, 5, -1.0f); },
     {1, 0}},
    {"wheel_inverted",
     "Value",
     kWheelInverted,
     "",
     [](auto& d) { FakeInput::JoystickAxis(d.wheel, 0, 0.3f); },
     {-0.3f, 0}},
    {"wheel_action_scale",
     "Value",
     R"j([{"path":"<Joystick>/stick/x"}])j",
     "scale(factor=2)",
     [](auto& d) { FakeInput::JoystickAxis(d.wheel, 0, 0.25f); },
     {0.5f, 0}},
    {"stick_inside_radial_dead_zone",
     "Value",
     kStick,
     "",
     [](auto& d) { FakeInput::GamepadAxis(d.pad, SDL_CONTROLLER_AXIS_LEFTX, 0.15f); },
     {0, 0}},
    {"stick_rescaled_keeps_direction",
     "Value",
     kStick,
     "",
     [](auto& d) { FakeInput::GamepadAxis(d.pad, SDL_CONTROLLER_AXIS_LEFTY, 0.5f); },
     {0, 0.5f}},
    {"modifier_alone_gives_nothing",
     "Button",
     kShiftOne,
     "",
     [](auto&) { Keys({SDL_SCANCODE_RSHIFT}); },
     {0, 0}},
    {"modifier_and_button",
     "Button",
     kShiftOne,
     "",
     [](auto&) {
         Keys({SDL_SCANCODE_RSHIFT, SDL_SCANCODE_1});
     },
     {1, 0}},
    {"most_actuated_binding_wins",
     "Value",
     kThrottleTwo,
     "",
     [](auto& d) {
         // The trigger gives 0.4 and the key 1; the stronger one is taken, and the two are not
         // added to 1.4.
         FakeInput::GamepadAxis(d.pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f);
         Keys({SDL_SCANCODE_W});
     },
     {1, 0}},
    {"scroll_scaled_then_inverted",
     "Value",
     R"j([{"path":"<Mouse>/scroll"}])j",
     "scaleVector2(x=0.001,y=0.001),invertVector2",
     [](auto&) { FakeInput::MouseWheel(1); },
     {0, -0.12f}},
    {"mouse_delta_scaled",
     "Value",
     R"j([{"path":"<Mouse>/delta","processors":"scaleVector2(x=0.25,y=0.25)"}])j",
     "",
     [](auto&) {
         // 8 * 0.25 = 2.
         FakeInput::MouseMove({8, 0});
     },
     {2, 0}},
    {"hat_as_vector",
     "Value",
     R"j([{"path":"<Joystick>/hat"}])j",
     "",
     [](auto& d) { FakeInput::JoystickHat(d.wheel, 0, SDL_HAT_UP); },
     {0, 1}},
    {"hat_direction_as_button",
     "Button",
     R"j([{"path":"<Joystick>/hat/left"}])j",
     "",
     [](auto& d) { FakeInput::JoystickHat(d.wheel, 0, SDL_HAT_LEFTDOWN); },
     {1, 0}},
    {"hat_other_direction_reads_zero",
     "Button",
     R"j([{"path":"<Joystick>/hat/up"}])j",
     "",
     [](auto& d) { FakeInput::JoystickHat(d.wheel, 0, SDL_HAT_RIGHT); },
     {0, 0}},
    {"dpad_composed_from_buttons",
     "Value",
     R"j([{"path":"<Gamepad>/dpad"}])j",
     "",
     [](auto& d) { FakeInput::GamepadButton(d.pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); },
     {1, 0}},
    {"two_modifiers_need_both",
     "Button",
     kCtrlShiftR,
     "",
     [](auto&) {
         // Shift is missing, so the held button must not count.
         Keys({SDL_SCANCODE_LCTRL, SDL_SCANCODE_R});
     },
     {0, 0}},
    {"two_modifiers_and_button",
     "Button",
     kCtrlShiftR,
     "",
     [](auto&) {
         Keys({SDL_SCANCODE_LCTRL, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_R});
     },
     {1, 0}},
    {"clamp_caps_a_scaled_trigger",
     "Value",
     R"j([{"path":"<Gamepad>/leftTrigger","processors":"scale(factor=3),clamp(min=0,max=1)"}])j",
     "",
     [](auto& d) { FakeInput::GamepadAxis(d.pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.5f); },
     {1, 0}},
    {"invert_vector_y_only",
     "Value",
     R"j([{"path":"<Gamepad>/rightStick","processors":"invertVector2(invertX=false,invertY=true)"}])j",
     "",
     [](auto& d) {
         // invertX is false, so 0.5 passes unchanged and only y changes its sign.
         FakeInput::GamepadAxis(d.pad, SDL_CONTROLLER_AXIS_RIGHTX, 0.5f);
         FakeInput::GamepadAxis(d.pad, SDL_CONTROLLER_AXIS_RIGHTY, 0.25f);  // y up
     },
     {0.5f, -0.25f}},
    {"absent_device_reads_zero_before_processors",
     "Value",
     R"j([{"path":"<Keyboard>/x"},{"path":"<Joystick>/axis5","processors":"normalize(min=1,max=-1)"}])j",
     "",
     [](auto& d) { FakeInput::RemoveDevice(d.wheel); },
     {0, 0}},
};

// GoogleTest finds this function through the namespace of ValueCase, so it has to stay beside the
// type; failures then show the row's name instead of raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only GetParam; the test base class itself has to come from InputFixture.
class BindingValueTest : public TarnTest::InputFixture, public ::testing::WithParamInterface<ValueCase> {};
}  // namespace

TEST_P(BindingValueTest, ReadsExpectedValue) {
    const ValueCase& c = GetParam();
    auto asset = AssetWithAction(c.type, c.bindings, "", c.processors);
    // Stops here on a null asset, since the following lines dereference it.
    ASSERT_TRUE(asset);
    // Enabled before any device is added, so the bindings also have to pick up devices that arrive
    // later.
    asset->Enable();
    // Braces evaluate their entries from left to right, so the gamepad is always added before the
    // joystick.
    Devices d{FakeInput::AddGamepad(), FakeInput::AddJoystick("Wheel", 6, 20, 1)};
    c.act(d);
    // The controls have moved, but the action is read only after frames have processed the input.
    Frames();
    Vec2 v = asset->FindAction("A")->ReadValue<Vec2>();
    // SDL axis values are 16-bit integers, so a position such as 0.4 may come back slightly
    // rounded.
    EXPECT_NEAR(v.x, c.expected.x, 1e-3);
    EXPECT_NEAR(v.y, c.expected.y, 1e-3);
}

// The row's name becomes part of the test's name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BindingValueTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
