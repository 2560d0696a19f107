// The UI fed by the input system: the mouse and every touch finger become pointers, each
// with its own hover, press and "is over UI".
#include <gtest/gtest.h>

#include <SDL.h>

#include "UiFixture.h"
#include "platform/input/FakeInput.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"

using namespace TarnEngine;

namespace TarnTest {
namespace {

class InputFeed : public UiFixture {
protected:
    InputFeed() {
        runtime.AddSystem(&input, 0);  // before the UI (priority 10) in every phase
        GameObject* canvas = MakeCanvas();
        for (int i = 0; i < 2; ++i) {
            buttons[i] = UiFactory::CreateButton(i == 0 ? "Left" : "Right", canvas, "", {0.5f, 0.5f},
                                                 {i == 0 ? -400.0f : 400.0f, 0}, {200, 200});
            buttons[i]->onClick.AddListener([this, i] { ++clicks[i]; });
        }
    }
    ~InputFeed() override { runtime.RemoveSystem(&input); }

    static constexpr Vec2 kLeft{560, 540}, kRight{1360, 540}, kEmpty{960, 900};
    InputSystem input;
    Button* buttons[2] = {};
    int clicks[2] = {0, 0};
};

TEST_F(InputFeed, MouseMovesPressesAndClicks) {
    FakeInput::MouseMoveTo(kEmpty);
    Frames(1);
    EXPECT_FALSE(systems.ui.IsPointerOverUI());
    FakeInput::MouseMoveTo(kLeft);
    Frames(1);
    EXPECT_TRUE(systems.ui.IsPointerOverUI());
    EXPECT_TRUE(buttons[0]->isPointerInside());
    FakeInput::MouseButton(SDL_BUTTON_LEFT, true);
    Frames(1);
    EXPECT_TRUE(buttons[0]->isPointerDown());
    EXPECT_EQ(clicks[0], 0);
    FakeInput::MouseButton(SDL_BUTTON_LEFT, false);
    Frames(1);
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], 0);
}

TEST_F(InputFeed, EveryFingerIsItsOwnPointer) {
    // Device finger ids are arbitrary; pointers are numbered 0, 1, ... as the fingers land.
    FakeInput::TouchDown(9001, kLeft);
    FakeInput::TouchDown(42, kEmpty);
    Frames(1);
    EXPECT_TRUE(systems.ui.IsPointerOverUI(0));
    EXPECT_FALSE(systems.ui.IsPointerOverUI(1));
    EXPECT_TRUE(buttons[0]->isPointerDown());

    FakeInput::TouchMove(42, kRight);  // slides onto a button: over UI, but pressed elsewhere
    Frames(1);
    EXPECT_TRUE(systems.ui.IsPointerOverUI(1));
    FakeInput::TouchUp(9001, kLeft);
    Frames(1);
    EXPECT_EQ(clicks[0], 1);
    EXPECT_FALSE(systems.ui.IsPointerOverUI(0));  // lifted

    // A new finger takes the lowest free pointer id; the one still down keeps its id.
    FakeInput::TouchDown(7, kRight);
    Frames(1);
    EXPECT_TRUE(systems.ui.IsPointerOverUI(0));
    FakeInput::TouchUp(7, kRight);
    FakeInput::TouchUp(42, kRight);
    Frames(1);
    EXPECT_EQ(clicks[1], 1);  // only finger 7 pressed and released on it
    EXPECT_FALSE(systems.ui.IsPointerOverUI(0));
    EXPECT_FALSE(systems.ui.IsPointerOverUI(1));
}

TEST_F(InputFeed, ATapWithinOneFrameStillClicksAndFreesItsPointer) {
    FakeInput::TouchDown(5, kLeft);
    FakeInput::TouchUp(5, kLeft);
    Frames(1);
    EXPECT_EQ(clicks[0], 1);
    EXPECT_FALSE(systems.ui.IsPointerOverUI(0));
    EXPECT_EQ(systems.ui.Pointer(0), nullptr);
    FakeInput::TouchDown(6, kRight);  // the next finger gets pointer 0 again
    Frames(1);
    EXPECT_TRUE(systems.ui.IsPointerOverUI(0));
    EXPECT_TRUE(buttons[1]->isPointerDown());
}

TEST_F(InputFeed, LosingFocusCancelsPressesWithoutClicks) {
    FakeInput::TouchDown(1, kLeft);
    FakeInput::TouchDown(2, kRight);
    Frames(1);
    FakeInput::FocusLost();
    Frames(2);
    EXPECT_EQ(clicks[0] + clicks[1], 0);
    EXPECT_FALSE(buttons[0]->isPointerDown());
    EXPECT_FALSE(systems.ui.IsPointerOverUI(0));
    EXPECT_FALSE(systems.ui.IsPointerOverUI(1));
}

TEST_F(InputFeed, OneFingerLeavingDoesNotReleaseWhatAnotherHolds) {
    FakeInput::TouchDown(1, kLeft);
    FakeInput::TouchDown(2, kLeft + Vec2(20, 0));
    Frames(1);
    FakeInput::TouchMove(2, kEmpty);  // slides off
    Frames(1);
    FakeInput::TouchUp(2, kEmpty);
    Frames(1);
    EXPECT_TRUE(buttons[0]->isPointerInside());
    EXPECT_TRUE(buttons[0]->isPointerDown());
    EXPECT_EQ(buttons[0]->currentState(), SelectionState::Pressed);
    FakeInput::TouchUp(1, kLeft);
    Frames(1);
    EXPECT_FALSE(buttons[0]->isPointerDown());
    EXPECT_EQ(clicks[0], 1);  // finger 1's tap; finger 2 slid off before lifting
}

}  // namespace
}  // namespace TarnTest
