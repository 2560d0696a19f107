#pragma once
// Drives the input system without SDL devices: each call queues the event SDL would have sent
// (or sets a fake device's state through such an event), handled in the next frame's input
// phase. Tests press keys, move sticks and wheels, scroll and touch with it. All calls go to
// InputSystem::Instance() and do nothing when there is none.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/core/Math.h"

namespace TarnEngine {

class FakeInput {
public:
    static void KeyDown(SDL_Scancode key);
    static void KeyUp(SDL_Scancode key);
    static void Tap(SDL_Scancode key);  // down and up within one frame

    static void MouseMove(const Vec2& pixelsYUp);    // relative motion, y up
    static void MouseMoveTo(const Vec2& pixelsYUp);  // to a point from the bottom-left corner
    static void MouseWheel(float notches);           // + away from the user
    static void MouseButton(int sdlButton, bool down);

    // A pad with the standard layout. Sticks -1..1 (y up), triggers 0..1.
    static SDL_JoystickID AddGamepad(const std::string& name = "Fake Gamepad");
    static void GamepadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, float value);
    static void GamepadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down);

    // A generic joystick or wheel. Axis values -1..1 in SDL's direction; hat SDL_HAT_* bits.
    static SDL_JoystickID AddJoystick(const std::string& name, int axes, int buttons, int hats);
    static void JoystickAxis(SDL_JoystickID stick, int axis, float value);
    static void JoystickButton(SDL_JoystickID stick, int button, bool down);
    static void JoystickHat(SDL_JoystickID stick, int hat, std::uint8_t value);
    static void RemoveDevice(SDL_JoystickID id);

    // Touches in pixels with y up (converted to SDL's normalised, y-down form).
    static void TouchDown(std::int64_t finger, const Vec2& pixels);
    static void TouchMove(std::int64_t finger, const Vec2& pixels);
    static void TouchUp(std::int64_t finger, const Vec2& pixels);

    static void FocusLost();
    static void Quit();
    static void SetAcceleration(const Vec3& g);
};

}  // namespace TarnEngine
