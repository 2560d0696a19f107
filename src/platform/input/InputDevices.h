#pragma once
// Per-frame state of the devices the input system reads. Values are normalised: sticks and
// joystick axes -1..1 with y up, triggers 0..1, mouse in pixels with y up, touches in pixels
// with y up, the accelerometer in g.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace TarnEngine {

// Held/pressed/released of one button in the current frame. A press and a release in the
// same frame leave held false with both flags set, so a quick tap is never lost.
struct ButtonState {
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;

    void Set(bool down) {
        if (down == held) return;
        held = down;
        (down ? pressedThisFrame : releasedThisFrame) = true;
    }
    void NewFrame() { pressedThisFrame = releasedThisFrame = false; }
};

struct KeyboardState {
    std::array<ButtonState, SDL_NUM_SCANCODES> keys{};
    const ButtonState& Key(SDL_Scancode s) const {
        return keys[static_cast<size_t>(s) < keys.size() ? s : 0];
    }
};

struct MouseState {
    Vec2 position{0, 0};                   // pixels from the bottom-left corner
    Vec2 delta{0, 0};                      // pixels moved this frame, y up
    Vec2 scroll{0, 0};                     // this frame's wheel, 120 per notch, positive away from the user
    std::array<ButtonState, 5> buttons{};  // left, middle, right, x1, x2 (SDL order - 1)
};

// A device opened through SDL_GameController: the standard pad layout.
struct GamepadState {
    SDL_JoystickID id = -1;
    std::string name;
    bool fake = false;
    SDL_GameController* handle = nullptr;
    Vec2 leftStick{0, 0}, rightStick{0, 0};   // -1..1, y up
    float leftTrigger = 0, rightTrigger = 0;  // 0..1
    std::array<ButtonState, SDL_CONTROLLER_BUTTON_MAX> buttons{};
};

// Any other joystick: wheels, pedals, flight sticks. Axes raw-normalised to -1..1 in SDL's
// direction (a wheel's pedal or a stick's y is not flipped here; paths do that).
struct JoystickState {
    SDL_JoystickID id = -1;
    std::string name;
    bool fake = false;
    SDL_Joystick* handle = nullptr;
    std::vector<float> axes;
    std::vector<ButtonState> buttons;
    std::vector<std::uint8_t> hats;  // SDL_HAT_* bits
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct TouchFinger {
    std::int64_t fingerId = 0;
    Vec2 position{0, 0};       // pixels from the bottom-left corner
    Vec2 deltaPosition{0, 0};  // pixels moved this frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace TarnEngine
