// Phases and callbacks of actions over frames of the runtime's simulated clock (60 Hz).
#include <gtest/gtest.h>

#include "ActionTestSupport.h"
#include "InputFixture.h"

using namespace TarnEngine;
using TarnTest::AssetWithAction;
using TarnTest::PhaseCounter;

namespace {
const char* kKeyB = R"j([{"path":"<Keyboard>/b"}])j";
}

class InteractionTest : public TarnTest::InputFixture {
protected:
    // Builds an asset with the single action "A" and enables it. Each call replaces the previous
    // asset, so an action pointer from an earlier call must not be used afterwards. The check is
    // an EXPECT because gtest's ASSERT macros work only in functions that return void.
    InputAction* Make(const char* type, const char* interactions, const char* bindings = kKeyB) {
        asset = AssetWithAction(type, bindings, interactions);
        EXPECT_TRUE(asset);
        asset->Enable();
        return asset->FindAction("A");
    }
    std::unique_ptr<InputActionAsset> asset;
};

TEST_F(InteractionTest, PressPerformsOnPressAndCancelsOnRelease) {
    InputAction* a = Make("Button", "press");
    PhaseCounter n(a);
    FakeInput::KeyDown(SDL_SCANCODE_B);
    Frames();
    EXPECT_TRUE(n.Is(1, 1, 0));
    EXPECT_TRUE(a->WasPerformedThisFrame());
    Frames(10);
    EXPECT_TRUE(n.Is(1, 1, 0));
    // The flag covers one frame, while the counters keep their totals, so a held button is no
    // longer reported as performed.
    EXPECT_FALSE(a->WasPerformedThisFrame());
    FakeInput::KeyUp(SDL_SCANCODE_B);
    Frames();
    EXPECT_TRUE(n.Is(1, 1, 1));
}

TEST_F(InteractionTest, TapInsideOneFrameStillPerformsAndCancels) {
    InputAction* a = Make("Button", "press");
    PhaseCounter n(a);
    FakeInput::Tap(SDL_SCANCODE_B);
    Frames();
    // No frame ever ends with the key down, yet all three callbacks fire, so a press between two
    // frames is not lost.
    EXPECT_TRUE(n.Is(1, 1, 1));
}

TEST_F(InteractionTest, PressOnReleaseBehaviourPerformsWhenLetGo) {
    InputAction* a = Make("Button", "press(behavior=1)");
    PhaseCounter n(a);
    FakeInput::KeyDown(SDL_SCANCODE_B);
    Frames();
    // With behavior=1 the press only starts the action. Letting go performs it, and no cancel
    // follows.
    EXPECT_TRUE(n.Is(1, 0, 0));
    FakeInput::KeyUp(SDL_SCANCODE_B);
    Frames();
    EXPECT_TRUE(n.Is(1, 1, 0));
}

TEST_F(InteractionTest, AnalogPressUsesPressAndReleasePoints) {
    InputAction* a = Make("Value", "press", R"j([{"path":"<Gamepad>/leftStick/down"}])j");
    PhaseCounter n(a);
    SDL_JoystickID pad = FakeInput::AddGamepad();
    struct Step {
        float stickY;
        int performed, canceled;
    };
    // Down past 0.5 performs; back to 0.4 (above the 0.375 release point) holds; 0.3 releases.
    const Step steps[] = {{-0.45f, 0, 0}, {-0.55f, 1, 0}, {-0.4f, 1, 0}, {-0.3f, 1, 1}, {-0.6f, 2, 1}};
    // Counts are running totals. The binding reads downward travel as positive, so -0.55 counts as
    // 0.55 and passes the press point. At -0.4 the press is kept, which stops jitter around 0.5
    // from firing again. Once -0.3 has released it, -0.6 performs a second time.
    for (const Step& s : steps) {
        FakeInput::GamepadAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, s.stickY);
        Frames();
        EXPECT_EQ(n.performed, s.performed) << "stick y " << s.stickY;
        EXPECT_EQ(n.canceled, s.canceled) << "stick y " << s.stickY;
    }
}

TEST_F(InteractionTest, HoldPerformsOnlyAfterItsDuration) {
    InputAction* a = Make("Button", "hold(duration=0.5)");
    PhaseCounter n(a);
    FakeInput::KeyDown(SDL_SCANCODE_B);
    Frames();  // t0
    EXPECT_TRUE(n.Is(1, 0, 0));
    Frames(29);  // t0 + 0.483 s
    EXPECT_TRUE(n.Is(1, 0, 0));
    // No event arrives in this frame, so elapsed time alone performs the action: 30 frames at 60
    // Hz are 0.5 s.
    Frames();  // t0 + 0.5 s
    EXPECT_TRUE(n.Is(1, 1, 0));
    Frames(30);
    EXPECT_TRUE(n.Is(1, 1, 0));
    FakeInput::KeyUp(SDL_SCANCODE_B);
    Frames();
    EXPECT_TRUE(n.Is(1, 1, 1));
}

TEST_F(InteractionTest, HoldReleasedEarlyCancelsWithoutPerforming) {
    InputAction* a = Make("Button", "hold(duration=0.5)");
    PhaseCounter n(a);
    FakeInput::KeyDown(SDL_SCANCODE_B);
    Seconds(0.25);
    FakeInput::KeyUp(SDL_SCANCODE_B);
    // Waiting well past the 0.5 s duration shows that the early release ended the hold and nothing
    // performs later.
    Seconds(1);
    EXPECT_TRUE(n.Is(1, 0, 1));
}

TEST_F(InteractionTest, TapTable) {
    struct Case {
        int heldFrames;  // frames between the down and the up event
        int performed, canceled;
    };
    // tap(duration=0.2): up within 12 frames (0.2 s) performs; longer cancels at the timeout.
    const Case cases[] = {{1, 1, 0}, {12, 1, 0}, {13, 0, 1}, {40, 0, 1}};
    for (const Case& c : cases) {
        InputAction* a = Make("Button", "tap(duration=0.2)");
        PhaseCounter n(a);
        FakeInput::KeyDown(SDL_SCANCODE_B);
        // The down is handled in the first of these frames and the up in the first frame after
        // them, heldFrames / 60 s later. Twelve frames give exactly 0.2 s, which still counts as a
        // tap, and thirteen give 0.217 s, which is too long.
        Frames(c.heldFrames);
        FakeInput::KeyUp(SDL_SCANCODE_B);
        Frames(5);
        EXPECT_EQ(n.started, 1) << c.heldFrames;
        EXPECT_EQ(n.performed, c.performed) << c.heldFrames;
        EXPECT_EQ(n.canceled, c.canceled) << c.heldFrames;
    }
}

TEST_F(InteractionTest, ValueActionPerformsOnEveryChangeAndCancelsAtZero) {
    InputAction* a = Make("Value", "", R"j([{"path":"<Gamepad>/rightTrigger"}])j");
    PhaseCounter n(a);
    SDL_JoystickID pad = FakeInput::AddGamepad();
    for (float v : {0.2f, 0.2f, 0.6f, 0.0f}) {
        FakeInput::GamepadAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, v);
        Frames();
    }
    // The first 0.2 starts and performs, the repeated 0.2 does nothing, 0.6 performs again, and 0
    // cancels.
    EXPECT_TRUE(n.Is(1, 2, 1));
}

TEST_F(InteractionTest, PassThroughPerformsOnEveryChangeIncludingZero) {
    InputAction* a = Make("PassThrough", "", R"j([{"path":"<Gamepad>/rightTrigger"}])j");
    PhaseCounter n(a);
    SDL_JoystickID pad = FakeInput::AddGamepad();
    for (float v : {0.2f, 0.2f, 0.6f, 0.0f}) {
        FakeInput::GamepadAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, v);
        Frames();
    }
    // The changes to 0.2, 0.6 and 0 each perform, and the repeated 0.2 does not. A pass-through
    // action reports no start or cancel here.
    EXPECT_TRUE(n.Is(0, 3, 0));
}

TEST_F(InteractionTest, HeldWhenEnabledCountsForValuesButNotForButtons) {
    asset = TarnTest::AssetWithActions(R"j([
        {"name":"Button","type":"Button","interactions":"press","bindings":[{"path":"<Keyboard>/b"}]},
        {"name":"Value","type":"Value","bindings":[{"path":"<Keyboard>/b"}]}])j");
    ASSERT_TRUE(asset);
    // The key goes down and its event is used up before the maps are enabled, so afterwards only
    // its held state remains to be seen.
    FakeInput::KeyDown(SDL_SCANCODE_B);
    Frames();
    asset->Enable();
    PhaseCounter button(asset->FindAction("Button")), value(asset->FindAction("Value"));
    Frames();
    // A button waits for a fresh press, while a value action takes up the current state at its
    // first update.
    EXPECT_TRUE(button.Is(0, 0, 0));
    EXPECT_TRUE(value.Is(1, 1, 0));
    FakeInput::KeyUp(SDL_SCANCODE_B);
    Frames();
    FakeInput::KeyDown(SDL_SCANCODE_B);
    Frames();
    EXPECT_TRUE(button.Is(1, 1, 0));
}

TEST_F(InteractionTest, DisablingMidPressCancelsAndReadsZero) {
    InputAction* a = Make("Button", "press");
    PhaseCounter n(a);
    FakeInput::KeyDown(SDL_SCANCODE_B);
    Frames();
    asset->FindActionMap("Map")->Disable();
    // No frame has run since Disable(), so the cancel is raised inside that call.
    EXPECT_TRUE(n.Is(1, 1, 1));
    EXPECT_EQ(a->ReadValue<float>(), 0.0f);
    EXPECT_EQ(a->phase(), InputActionPhase::Disabled);
    Frames();
    EXPECT_TRUE(n.Is(1, 1, 1));  // a disabled map is not updated
}

TEST_F(InteractionTest, DisabledActionInAnEnabledMapStaysQuiet) {
    asset = TarnTest::AssetWithActions(R"j([
        {"name":"On","type":"Button","bindings":[{"path":"<Keyboard>/b"}]},
        {"name":"Off","type":"Button","bindings":[{"path":"<Keyboard>/b"}]}])j");
    ASSERT_TRUE(asset);
    asset->Enable();
    // The single action is switched off after the whole asset is enabled, so its map is still
    // being updated.
    asset->FindAction("Off")->Disable();
    PhaseCounter on(asset->FindAction("On")), off(asset->FindAction("Off"));
    FakeInput::KeyDown(SDL_SCANCODE_B);
    Frames();
    EXPECT_TRUE(on.Is(1, 1, 0));
    EXPECT_TRUE(off.Is(0, 0, 0));
}

TEST_F(InteractionTest, BindingMaskKeepsOneControlScheme) {
    InputAction* a = Make("Value", "",
                          R"j([{"path":"<Keyboard>/w","groups":"Keyboard Mouse"},
                              {"path":"<Gamepad>/rightTrigger","groups":"Gamepad"}])j");
    SDL_JoystickID pad = FakeInput::AddGamepad();
    FakeInput::KeyDown(SDL_SCANCODE_W);
    // Both controls are active at once, so reading the wrong scheme would show: the trigger gives
    // 0.3 and the key gives 1.
    FakeInput::GamepadAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.3f);
    asset->SetBindingMask("Gamepad");
    Frames();
    EXPECT_NEAR(a->ReadValue<float>(), 0.3f, 1e-4);
    asset->SetBindingMask("");
    Frames();
    EXPECT_FLOAT_EQ(a->ReadValue<float>(), 1.0f);
}
