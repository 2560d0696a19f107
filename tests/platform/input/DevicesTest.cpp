/*
 * Feeds synthetic device events into an InputSystem and checks the state it then reports for keys,
 * mouse, gamepads, joysticks, touches and motion sensors. Events are queued through FakeInput, or
 * by QueueEvent where a raw SDL field matters, and Frames() lets the runtime process them before
 * the state is read. Press and release edges last one frame, so each check of an edge follows
 * exactly one Frames() call after the event. The screen size lives outside the fixture, so tests
 * that change it set 1280 by 720 again at their end.
 */
#include <gtest/gtest.h>

#include <functional>
#include "InputFixture.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"

using namespace TarnEngine;
using TarnTest::InputFixture;

class DevicesTest : public InputFixture {};

TEST_F(DevicesTest, KeyHeldPressedReleasedFollowFrames) {
    FakeInput::KeyDown(SDL_SCANCODE_W);
    Frames();
    EXPECT_TRUE(input.GetKey(SDL_SCANCODE_W));
    EXPECT_TRUE(input.GetKeyDown(SDL_SCANCODE_W));
    Frames();
    EXPECT_TRUE(input.GetKey(SDL_SCANCODE_W));
    EXPECT_FALSE(input.GetKeyDown(SDL_SCANCODE_W));
    FakeInput::KeyUp(SDL_SCANCODE_W);
    Frames();
    EXPECT_FALSE(input.GetKey(SDL_SCANCODE_W));
    EXPECT_TRUE(input.GetKeyUp(SDL_SCANCODE_W));
}

TEST_F(DevicesTest, TapWithinOneFrameIsSeenAsPressAndRelease) {
    // One frame consumes both the down and the up, so the key ends as not held while both edges
    // are still reported.
    FakeInput::Tap(SDL_SCANCODE_C);
    Frames();
    EXPECT_FALSE(input.GetKey(SDL_SCANCODE_C));
    EXPECT_TRUE(input.GetKeyDown(SDL_SCANCODE_C));
    EXPECT_TRUE(input.GetKeyUp(SDL_SCANCODE_C));
}

TEST_F(DevicesTest, KeyRepeatIsIgnored) {
    FakeInput::KeyDown(SDL_SCANCODE_A);
    Frames();
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    // The repeat flag marks events sent while a key stays down. Taken as a new press, this one
    // would make GetKeyDown true again a frame after the real press.
    repeat.key.repeat = 1;
    repeat.key.keysym.scancode = SDL_SCANCODE_A;
    input.QueueEvent(repeat);
    Frames();
    EXPECT_TRUE(input.GetKey(SDL_SCANCODE_A));
    EXPECT_FALSE(input.GetKeyDown(SDL_SCANCODE_A));
}

TEST_F(DevicesTest, FocusLossReleasesEverythingHeld) {
    const SDL_JoystickID pad = FakeInput::AddGamepad();
    const SDL_JoystickID wheel = FakeInput::AddJoystick("Wheel", 4, 8, 1);
    FakeInput::KeyDown(SDL_SCANCODE_W);
    FakeInput::KeyDown(SDL_SCANCODE_LSHIFT);
    FakeInput::MouseButton(SDL_BUTTON_LEFT, true);
    FakeInput::GamepadButton(pad, SDL_CONTROLLER_BUTTON_A, true);
    FakeInput::GamepadAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.8f);
    FakeInput::GamepadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -0.6f);
    FakeInput::JoystickButton(wheel, 2, true);
    FakeInput::JoystickHat(wheel, 0, SDL_HAT_LEFT);
    FakeInput::JoystickAxis(wheel, 2, 1.0f);  // a pedal at rest: not a held control
    FakeInput::TouchDown(3, {100, 100});
    Frames();
    // These asserts prove that the controls were held first. Without them the checks after the
    // focus loss could pass on input that never arrived.
    ASSERT_TRUE(input.GetKey(SDL_SCANCODE_W));
    ASSERT_TRUE(input.gamepads()[0].buttons[SDL_CONTROLLER_BUTTON_A].held);
    ASSERT_EQ(input.touches().size(), 1u);
    FakeInput::FocusLost();
    Frames();
    EXPECT_FALSE(input.GetKey(SDL_SCANCODE_W));
    EXPECT_TRUE(input.GetKeyUp(SDL_SCANCODE_W));
    EXPECT_FALSE(input.GetKey(SDL_SCANCODE_LSHIFT));
    // SDL numbers the left button 1, but the mouse state's array starts at 0.
    EXPECT_FALSE(input.mouse().buttons[0].held);
    const GamepadState& g = input.gamepads()[0];
    EXPECT_FALSE(g.buttons[SDL_CONTROLLER_BUTTON_A].held);
    EXPECT_TRUE(g.buttons[SDL_CONTROLLER_BUTTON_A].releasedThisFrame);
    EXPECT_EQ(g.rightTrigger, 0.0f);
    EXPECT_EQ(g.leftStick, Vec2(0, 0));
    const JoystickState& j = input.joysticks()[0];
    EXPECT_FALSE(j.buttons[2].held);
    EXPECT_EQ(j.hats[0], SDL_HAT_CENTERED);
    // Joystick axes keep their value through a focus loss, unlike the pad's stick and trigger.
    // Zeroing a pedal that rests at +1 would make it look half pressed.
    EXPECT_FLOAT_EQ(j.axes[2], 1.0f);
    // A cancelled touch stays listed for one frame so that its phase can be read, and is gone
    // after the next.
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);
    Frames();
    EXPECT_TRUE(input.touches().empty());
}

TEST_F(DevicesTest, MouseDeltaIsYUpAndResetsEachFrame) {
    FakeInput::MouseMove({5, 2});
    FakeInput::MouseMove({3, -1});
    FakeInput::MouseWheel(1);
    Frames();
    // Moves within a frame add up: 5 + 3 = 8 and 2 - 1 = 1. One wheel step counts as 120 scroll
    // units.
    EXPECT_EQ(input.mouse().delta, Vec2(8, 1));
    EXPECT_EQ(input.mouse().scroll, Vec2(0, 120));
    Frames();
    EXPECT_EQ(input.mouse().delta, Vec2(0, 0));
    EXPECT_EQ(input.mouse().scroll, Vec2(0, 0));
}

TEST_F(DevicesTest, FlippedWheelIsTurnedBack) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The step is set only in preciseY, so the result must come from that field. The flipped
    // direction then turns +1 into -120.
    e.wheel.preciseY = 1;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    input.QueueEvent(e);
    Frames();
    EXPECT_EQ(input.mouse().scroll, Vec2(0, -120));
}

TEST_F(DevicesTest, GamepadSticksAreYUpAndTriggersZeroToOne) {
    SDL_JoystickID pad = FakeInput::AddGamepad();
    FakeInput::GamepadAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 1.0f);
    FakeInput::GamepadAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.5f);
    FakeInput::GamepadButton(pad, SDL_CONTROLLER_BUTTON_A, true);
    Frames();
    ASSERT_EQ(input.gamepads().size(), 1u);
    const GamepadState& g = input.gamepads()[0];
    EXPECT_FLOAT_EQ(g.leftStick.y, 1.0f);
    // SDL holds an axis as a 16-bit integer with steps of about 0.00003, so 0.5 need not come back
    // exactly.
    EXPECT_NEAR(g.rightTrigger, 0.5f, 1e-4);
    EXPECT_TRUE(g.buttons[SDL_CONTROLLER_BUTTON_A].held);
    FakeInput::RemoveDevice(pad);
    // The pad leaves the list at once, without another frame. Do not read g past the removal.
    EXPECT_TRUE(input.gamepads().empty());
}

TEST_F(DevicesTest, JoystickEventsForAGamepadDoNotFeedJoysticks) {
    SDL_JoystickID pad = FakeInput::AddGamepad();
    SDL_JoystickID wheel = FakeInput::AddJoystick("Wheel", 4, 20, 1);
    FakeInput::JoystickAxis(pad, 0, 1.0f);  // the pad's raw joystick event: not a joystick of ours
    FakeInput::JoystickAxis(wheel, 2, -1.0f);
    FakeInput::JoystickHat(wheel, 0, SDL_HAT_LEFT);
    FakeInput::JoystickButton(wheel, 11, true);
    Frames();
    ASSERT_EQ(input.joysticks().size(), 1u);
    const JoystickState& j = input.joysticks()[0];
    // Axis 0 was moved on the pad alone, so a nonzero value here would mean that its raw event had
    // reached the wheel.
    EXPECT_FLOAT_EQ(j.axes[0], 0.0f);
    EXPECT_FLOAT_EQ(j.axes[2], -1.0f);
    EXPECT_EQ(j.hats[0], SDL_HAT_LEFT);
    EXPECT_TRUE(j.buttons[11].held);
}

TEST_F(DevicesTest, TouchPhasesRunBeganMovedStationaryEndedThenGone) {
    // SDL touch events carry positions as fractions of the window, so pixel results depend on the
    // screen size: x 100 of 1000 is 0.1.
    Screen::SetSize(1000, 500);
    FakeInput::TouchDown(7, {100, 400});
    Frames();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_NEAR(input.touches()[0].position.x, 100, 0.01);
    EXPECT_NEAR(input.touches()[0].position.y, 400, 0.01);
    FakeInput::TouchMove(7, {130, 380});
    Frames();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(input.touches()[0].deltaPosition.x, 30, 0.01);
    EXPECT_NEAR(input.touches()[0].deltaPosition.y, -20, 0.01);
    // With no event for a finger that is still down, the phase falls from Moved to Stationary.
    Frames();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
    FakeInput::TouchUp(7, {130, 380});
    Frames();
    // The lifted finger remains listed for this one frame, which is the only chance to see Ended.
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    Frames();
    EXPECT_TRUE(input.touches().empty());
    Screen::SetSize(1280, 720);
}

TEST_F(DevicesTest, AccelerometerIsSettableWithoutASensor) {
    EXPECT_FALSE(input.hasAccelerometerSensor());
    FakeInput::SetAcceleration({0.25f, 0, -1});
    EXPECT_EQ(input.acceleration(), Vec3(0.25f, 0, -1));
}

TEST_F(DevicesTest, APadsMotionSensorReadsInG) {
    const SDL_JoystickID pad = FakeInput::AddGamepad();
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_CONTROLLERSENSORUPDATE;
    e.csensor.which = pad;
    e.csensor.sensor = SDL_SENSOR_ACCEL;
    // SDL reports acceleration in m/s², so half of standard gravity must read as 0.5 g.
    e.csensor.data[0] = SDL_STANDARD_GRAVITY * 0.5f;
    e.csensor.data[2] = -SDL_STANDARD_GRAVITY;
    input.QueueEvent(e);
    e.csensor.sensor = SDL_SENSOR_GYRO;  // rotation rates are not acceleration
    // If the gyro event were taken as acceleration, x would read 7 / 9.80665, about 0.71, and not
    // 0.5.
    e.csensor.data[0] = 7;
    input.QueueEvent(e);
    Frames();
    EXPECT_NEAR(input.acceleration().x, 0.5f, 1e-5);
    EXPECT_NEAR(input.acceleration().z, -1.0f, 1e-5);
}

TEST_F(DevicesTest, QuitAndEveryEventReachSubscribers) {
    int quits = 0;
    std::vector<Uint32> seen;
    input.OnQuitRequested.Subscribe([&] { ++quits; });
    input.OnSdlEvent.Subscribe([&](const SDL_Event& e) { seen.push_back(e.type); });
    FakeInput::KeyDown(SDL_SCANCODE_F11);
    FakeInput::Quit();
    Frames();
    EXPECT_EQ(quits, 1);
    // Raw subscribers see events in queue order, and a quit reaches them as well as its own
    // callback.
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_KEYDOWN, SDL_QUIT}));
}

TEST_F(DevicesTest, MousePositionIsYUpAndButtonsUseGameNumbering) {
    Screen::SetSize(800, 600);
    FakeInput::MouseMoveTo({100, 50});
    FakeInput::MouseButton(SDL_BUTTON_RIGHT, true);
    Frames();
    EXPECT_EQ(input.mouse().position, Vec2(100, 50));
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    // SDL numbers the right button 3 and the game numbers it 1. Merely subtracting 1 would have
    // put it at 2.
    EXPECT_FALSE(input.GetMouseButton(2));
    FakeInput::MouseMove({10, 10});
    Frames();
    EXPECT_EQ(input.mouse().position, Vec2(110, 60));
    EXPECT_EQ(input.mouse().delta, Vec2(10, 10));
    Screen::SetSize(1280, 720);
}

TEST_F(DevicesTest, NamedAxesEaseTowardTheirKeys) {
    struct Step {
        std::function<void()> act;
        int frames;
        float horizontal, raw;
    };
    // 3 units/s at 60 Hz: 0.05 per frame.
    const Step steps[] = {
        {[] { FakeInput::KeyDown(SDL_SCANCODE_D); }, 1, 0.05f, 1},
        {[] {}, 9, 0.5f, 1},
        {[] {}, 30, 1.0f, 1},
        {[] { FakeInput::KeyUp(SDL_SCANCODE_D); }, 10, 0.5f, 0},
        {[] { FakeInput::KeyDown(SDL_SCANCODE_LEFT); }, 1, -0.05f, -1},  // reversal snaps through 0
    };
    // The steps build on each other. Ten frames of 0.05 reach 0.5, thirty more stop at the limit
    // of 1, and ten released frames fall back to 0.5. The opposite key drops that 0.5 to 0 before
    // its first step, giving -0.05, while the raw value jumps at once.
    for (const Step& s : steps) {
        s.act();
        Frames(s.frames);
        EXPECT_NEAR(input.GetAxis("Horizontal"), s.horizontal, 1e-4);
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), s.raw);
    }
    FakeInput::MouseMove({20, -10});
    FakeInput::MouseWheel(2);
    Frames();
    // Mouse axes scale by 0.1: 20 gives 2.0, -10 gives -1.0, and two wheel steps give 0.2.
    EXPECT_NEAR(input.GetAxis("Mouse X"), 2.0f, 1e-5);
    EXPECT_NEAR(input.GetAxis("Mouse Y"), -1.0f, 1e-5);
    EXPECT_NEAR(input.GetAxis("Mouse ScrollWheel"), 0.2f, 1e-5);
    LogCapture log;
    EXPECT_EQ(input.GetAxis("Jump"), 0.0f);
    // The repeated call is deliberate: an unknown axis reads 0 each time but is logged once.
    EXPECT_EQ(input.GetAxis("Jump"), 0.0f);
    EXPECT_EQ(log.Count("InputSystem: unknown input axis 'Jump'"), 1);
}
