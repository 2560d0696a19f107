// The shipped driving maps on the fake devices: what a player's keys, pad and wheel give.
#include <gtest/gtest.h>

#include <functional>

#include "ActionTestSupport.h"
#include "InputFixture.h"
#include "platform/input/InputActionAsset.h"

using namespace TarnEngine;

// Loads the shipped map and connects one pad and one wheel, so the tests read actions through the
// real bindings. All devices stay connected together, which means an idle one must not disturb the
// value that another gives.
class DrivingMapTest : public TarnTest::InputFixture {
protected:
    void SetUp() override {
        asset = InputActionAsset::LoadFile(std::string(TARN_SOURCE_DIR) + "/assets/input/driving.json");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use asset
        // without checking it again.
        ASSERT_TRUE(asset);
        asset->Enable();
        pad = FakeInput::AddGamepad();
        wheel = FakeInput::AddJoystick("Logitech G920", 4, 20, 1);
        // A wheel at rest: pedals up (SDL +1), wheel centred.
        for (int axis : {1, 2, 3}) FakeInput::JoystickAxis(wheel, axis, 1.0f);
    }
    // The action name must exist in the map, because the lookup result is dereferenced directly.
    float Read(const char* action) { return asset->FindAction(action)->ReadValue<float>(); }
    Vec2 Read2(const char* action) { return asset->FindAction(action)->ReadValue<Vec2>(); }

    // Derived members are destroyed before those of the base fixture, so the asset goes away while
    // input and runtime still exist.
    std::unique_ptr<InputActionAsset> asset;
    SDL_JoystickID pad = -1, wheel = -1;
};

TEST_F(DrivingMapTest, KeyboardAndPadValues) {
    // One control change and the value it must give. The name appears only in failure messages,
    // and act receives the device ids as arguments so that its lambdas need no capture.
    struct Case {
        const char* name;
        std::function<void(SDL_JoystickID pad, SDL_JoystickID wheel)> act;
        const char* action;
        float expected;
    };
    // Pedals run from +1 when up to -1 when pressed, and the actions read them as (1 - raw) / 2.
    // Raw 0 on axis 1 therefore gives 0.5 throttle, and raw -1 on axis 3 gives a full clutch. The
    // steering axis passes through unchanged, so 0.25 stays 0.25.
    const Case cases[] = {
        {"nothing pressed", [](auto, auto) {}, "Vehicle/Throttle", 0},
        {"W", [](auto, auto) { FakeInput::KeyDown(SDL_SCANCODE_W); }, "Vehicle/Throttle", 1},
        {"up arrow", [](auto, auto) { FakeInput::KeyDown(SDL_SCANCODE_UP); }, "Vehicle/Throttle", 1},
        {"S with W: brake",
         [](auto, auto) {
             // Brake and throttle are separate actions, so holding both keys gives 1 on each. The
             // A and D case differs, since those keys are opposite ends of one action and cancel
             // to 0.
             FakeInput::KeyDown(SDL_SCANCODE_S);
             FakeInput::KeyDown(SDL_SCANCODE_W);
         },
         "Vehicle/Brake", 1},
        {"S with W: throttle",
         [](auto, auto) {
             FakeInput::KeyDown(SDL_SCANCODE_S);
             FakeInput::KeyDown(SDL_SCANCODE_W);
         },
         "Vehicle/Throttle", 1},
        {"A and D",
         [](auto, auto) {
             FakeInput::KeyDown(SDL_SCANCODE_A);
             FakeInput::KeyDown(SDL_SCANCODE_D);
         },
         "Vehicle/Steering", 0},
        {"right arrow", [](auto, auto) { FakeInput::KeyDown(SDL_SCANCODE_RIGHT); }, "Vehicle/Steering", 1},
        {"space", [](auto, auto) { FakeInput::KeyDown(SDL_SCANCODE_SPACE); }, "Vehicle/Handbrake", 1},
        {"F", [](auto, auto) { FakeInput::KeyDown(SDL_SCANCODE_F); }, "Vehicle/NOS", 1},
        {"pad trigger 0.4",
         [](auto p, auto) { FakeInput::GamepadAxis(p, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f); },
         "Vehicle/Throttle", 0.4f},
        {"pad stick half left",
         [](auto p, auto) { FakeInput::GamepadAxis(p, SDL_CONTROLLER_AXIS_LEFTX, -0.5f); },
         "Vehicle/Steering", -0.5f},
        {"pad east", [](auto p, auto) { FakeInput::GamepadButton(p, SDL_CONTROLLER_BUTTON_B, true); },
         "Vehicle/NOS", 1},
        {"wheel at rest: clutch", [](auto, auto) {}, "Vehicle/Clutch", 0},
        {"wheel at rest: brake", [](auto, auto) {}, "Vehicle/Brake", 0},
        {"wheel clutch down", [](auto, auto w) { FakeInput::JoystickAxis(w, 3, -1.0f); }, "Vehicle/Clutch",
         1},
        {"wheel throttle half", [](auto, auto w) { FakeInput::JoystickAxis(w, 1, 0.0f); }, "Vehicle/Throttle",
         0.5f},
        {"wheel turned right", [](auto, auto w) { FakeInput::JoystickAxis(w, 0, 0.25f); }, "Vehicle/Steering",
         0.25f},
    };
    for (const Case& c : cases) {
        // Cases share the same devices, so each one starts by putting every control it might have
        // inherited back to rest.
        input.ReleaseAll();
        FakeInput::GamepadAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
        FakeInput::GamepadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
        FakeInput::GamepadButton(pad, SDL_CONTROLLER_BUTTON_B, false);
        // Rest for a pedal is +1, not 0. A pedal left at 0 would read as half pressed and spoil
        // the cases that expect 0.
        for (int axis : {1, 2, 3}) FakeInput::JoystickAxis(wheel, axis, 1.0f);
        FakeInput::JoystickAxis(wheel, 0, 0.0f);
        // The neutral state gets a frame of its own, so the case's change arrives as a separate
        // step from rest.
        Frames();
        c.act(pad, wheel);
        Frames();
        EXPECT_NEAR(Read(c.action), c.expected, 1e-3) << c.name;
    }
}

TEST_F(DrivingMapTest, MouseOrbitAndWheelZoomAreScaled) {
    FakeInput::MouseMove({8, 0});
    FakeInput::MouseWheel(1);
    Frames();
    // The map scales the mouse by 0.25, so 8 becomes 2. Zoom is scaled by -0.001, so one wheel
    // step of 120 becomes -0.12.
    EXPECT_NEAR(Read2("Camera/Orbit").x, 2.0f, 1e-5);
    EXPECT_NEAR(Read2("Camera/Zoom").y, -0.12f, 1e-5);
    Frames();  // deltas do not carry over
    EXPECT_EQ(Read2("Camera/Orbit"), Vec2(0, 0));
    EXPECT_EQ(Read2("Camera/Zoom"), Vec2(0, 0));
}

TEST_F(DrivingMapTest, EachCommandControlPerformsItsActionOnce) {
    // Pairs an action with a function that presses its control on true and releases it on false,
    // whatever the device.
    struct Command {
        const char* action;
        std::function<void(bool down)> control;
    };
    auto key = [](SDL_Scancode k) {
        // The key is captured by value because the returned function runs after this factory has
        // returned.
        return [k](bool d) { d ? FakeInput::KeyDown(k) : FakeInput::KeyUp(k); };
    };
    auto button = [this](SDL_GameControllerButton b) {
        return [this, b](bool d) { FakeInput::GamepadButton(pad, b, d); };
    };
    auto wheelButton = [this](int n) {
        // The argument counts buttons from 1, while FakeInput counts from 0: wheelButton(7)
        // presses index 6.
        return [this, n](bool d) { FakeInput::JoystickButton(wheel, n - 1, d); };
    };
    auto hat = [this](std::uint8_t bits) {
        // A hat has no separate release, so letting go sends 0, the centred position.
        return [this, bits](bool d) { FakeInput::JoystickHat(wheel, 0, d ? bits : 0); };
    };
    const Command commands[] = {
        {"Vehicle/Start/Stop Engine", key(SDL_SCANCODE_I)},
        {"Vehicle/Low Beam Lights", key(SDL_SCANCODE_L)},
        {"Vehicle/High Beam Lights", key(SDL_SCANCODE_K)},
        {"Vehicle/Indicator Right", key(SDL_SCANCODE_E)},
        {"Vehicle/Indicator Left", key(SDL_SCANCODE_Q)},
        {"Vehicle/Indicator Hazard", key(SDL_SCANCODE_Z)},
        {"Vehicle/Gear Shift Up", key(SDL_SCANCODE_RSHIFT)},
        {"Vehicle/Gear Shift Down", key(SDL_SCANCODE_LCTRL)},
        {"Vehicle/Trailer Detach", key(SDL_SCANCODE_T)},
        {"Vehicle/N Gear", key(SDL_SCANCODE_N)},
        {"Camera/Change Camera", key(SDL_SCANCODE_C)},
        {"Camera/Look Back", key(SDL_SCANCODE_B)},
        {"Optional/Slow Motion", key(SDL_SCANCODE_G)},
        {"Optional/Record", key(SDL_SCANCODE_R)},
        {"Optional/Replay", key(SDL_SCANCODE_P)},
        {"Vehicle/Start/Stop Engine", button(SDL_CONTROLLER_BUTTON_Y)},
        {"Vehicle/Low Beam Lights", button(SDL_CONTROLLER_BUTTON_DPAD_UP)},
        {"Vehicle/Gear Shift Up", button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)},
        {"Camera/Change Camera", button(SDL_CONTROLLER_BUTTON_LEFTSTICK)},
        {"Camera/Look Back", button(SDL_CONTROLLER_BUTTON_X)},
        {"Vehicle/Start/Stop Engine", wheelButton(7)},
        {"Vehicle/4thGear", wheelButton(16)},
        {"Vehicle/RGear", wheelButton(12)},
        {"Camera/Change Camera", wheelButton(8)},
        {"Vehicle/Indicator Left", hat(SDL_HAT_LEFT)},
        {"Camera/Look Back", hat(SDL_HAT_DOWN)},
    };
    for (const Command& c : commands) {
        InputAction* a = asset->FindAction(c.action);
        ASSERT_NE(a, nullptr) << c.action;
        TarnTest::PhaseCounter n(a);
        // Counts performances of all the other actions, to catch a control that is bound to more
        // than one of them.
        int others = 0;
        for (auto& m : asset->maps())
            for (auto& other : m->actions())
                if (other.get() != a)
                    other->performed.Subscribe([&](const InputActionContext&) { ++others; });
        c.control(true);
        // Three frames held must still perform the action once, so a control that repeated while
        // down would fail here.
        Frames(3);
        c.control(false);
        Frames();
        // The arguments are the counts of started, performed and canceled, in that order.
        EXPECT_TRUE(n.Is(1, 1, 1)) << c.action;
        EXPECT_EQ(others, 0) << c.action;
        for (auto& m : asset->maps())
            for (auto& other : m->actions()) {
                // The handlers refer to this iteration's local counter. Left subscribed, they
                // would be called in a later iteration after that local is gone.
                other->performed.Clear();
                other->started.Clear();
                other->canceled.Clear();
            }
    }
}

TEST_F(DrivingMapTest, NothingFiresBeforeTheMapsAreEnabled) {
    // SetUp has already enabled the maps, so they are switched off first. The tap is used up while
    // they are off and must not fire after Enable().
    asset->Disable();
    TarnTest::PhaseCounter n(asset->FindAction("Camera/Change Camera"));
    FakeInput::Tap(SDL_SCANCODE_C);
    Frames();
    EXPECT_TRUE(n.Is(0, 0, 0));
    asset->Enable();
    FakeInput::Tap(SDL_SCANCODE_C);
    Frames();
    EXPECT_TRUE(n.Is(1, 1, 1));
}

TEST_F(DrivingMapTest, SchemesAndInertHeadsetBindingsAreKept) {
    // The lookup gives an index and 0 is a valid one, so the check is for 0 or more.
    for (const char* scheme : {"Keyboard Mouse", "Gamepad", "G920", "Oculus Quest"})
        EXPECT_GE(asset->FindControlScheme(scheme), 0) << scheme;
    int headset = 0;
    for (auto& m : asset->maps())
        for (auto& a : m->actions())
            for (auto& b : a->bindings)
                if (b.InGroup("Oculus Quest")) {
                    ++headset;
                    EXPECT_TRUE(b.control.unsupported) << a->name() << " " << b.path;
                }
    // The exact count shows that the loader keeps bindings it cannot read. Adding or removing
    // headset bindings in the map file means changing this number.
    EXPECT_EQ(headset, 10);
    // The headset's scheme alone reads nothing.
    asset->SetBindingMask("Oculus Quest");
    FakeInput::KeyDown(SDL_SCANCODE_W);
    Frames();
    EXPECT_EQ(Read("Vehicle/Throttle"), 0.0f);
}
