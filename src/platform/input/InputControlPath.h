#pragma once
// Control paths name one control of a device class: "<Keyboard>/w", "<Gamepad>/leftStick/up",
// "<Mouse>/delta", "<Joystick>/hat/left", "<Joystick>/button7", "<Joystick>/rz". A path
// resolves once, at load, to a ControlSource that reads the live device state. Any device of
// the class counts: with two pads, the more actuated one wins.
#include <map>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace TarnEngine {

class InputSystem;

// What a control reads this frame. Scalar controls use value.x.
struct ControlValue {
    Vec2 value{0, 0};
    bool pressedThisFrame = false;  // a button went down this frame (even if already up again)
    bool present = false;           // a device of the class is connected
};

// Which SDL joystick axis each named joystick axis reads (wheels differ by device and OS, so
// the map file may override this).
using JoystickAxisMap = std::map<std::string, int>;
const JoystickAxisMap& DefaultJoystickAxes();

struct ControlSource {
    enum class Base {
        None,  // empty path, or a device class this build cannot read (XR): reads 0
        Key,   // index: scancode; index2: the other side's scancode for shift/ctrl/alt
        MouseDelta,
        MouseScroll,
        MousePosition,
        MouseButton,
        PadLeftStick,
        PadRightStick,
        PadLeftTrigger,
        PadRightTrigger,
        PadButton,
        PadDpad,
        JoyStick,
        JoyAxis,
        JoyButton,
        JoyHat,
    };
    enum class Part { Whole, X, Y, Up, Down, Left, Right };

    Base base = Base::None;
    Part part = Part::Whole;
    int index = 0;
    int index2 = -1;
    bool unsupported = false;  // a real device class we keep bindings for but cannot drive

    bool IsVector() const;  // reads a 2-D value (whole stick, delta, scroll, dpad, hat)
    bool IsButton() const;  // a digital control
    // The device class the control belongs to ("<Keyboard>", "<Mouse>", "<Gamepad>",
    // "<Joystick>"), or "" for an empty path or a class this build cannot read.
    const char* DeviceLayout() const;
    ControlValue Read(const InputSystem* input) const;
};

// Parses a path. Returns the source, or nothing with `error` describing what is wrong.
std::optional<ControlSource> ParseControlPath(const std::string& path, const JoystickAxisMap& axes,
                                              std::string& error);

}  // namespace TarnEngine
