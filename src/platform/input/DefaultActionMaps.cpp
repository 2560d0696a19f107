// The shipped driving action maps, built in so a missing or broken assets/input/driving.json
// still leaves the car drivable. Keep this text equal to that file (a test compares them).
#include "platform/input/DefaultActionMaps.h"

namespace TarnEngine {

// Returns one shared string for the whole run. Its JSON holds three maps, Vehicle, Camera and
// Optional, and each binding or composite part names a group that matches the bindingGroup of one
// of the four control schemes. InputAction skips bindings outside the active mask by such a group,
// so a renamed scheme needs the same change in every binding that uses it. Some actions have
// bindings for only some schemes: the numbered gears, RGear and Clutch are bound for G920 alone,
// and the Optional actions for the keyboard alone.
const std::string& BuiltInDrivingActions() {
    // A function-local static is built on the first call, so the text is ready even when another
    // static initialiser asks for it. The raw string keeps quotes unescaped, and the json
    // delimiter is required: values such as "1DAxis(minValue=0,maxValue=1)" contain a parenthesis
    // followed by a quote, which would end a raw string without a delimiter. The text starts with
    // the brace directly after the opening parenthesis and ends with a newline after the last
    // brace; a line break added at either end becomes part of the string. C++ comments cannot be
    // placed inside, as they would become JSON text.
    static const std::string text = R"json({
  "name": "InputActions",
  "joystickAxes": {"x": 0, "y": 1, "z": 2, "rz": 3},
  "controlSchemes": [
    {
      "name": "Keyboard Mouse",
      "bindingGroup": "Keyboard Mouse",
      "devices": [{"path": "<Keyboard>", "optional": false}]
    },
    {"name": "Gamepad", "bindingGroup": "Gamepad", "devices": []},
    {"name": "G920", "bindingGroup": "G920", "devices": []},
    {"name": "Oculus Quest", "bindingGroup": "Oculus Quest", "devices": []}
  ],
  "maps": [
    {
      "name": "Vehicle",
      "actions": [
        {
          "name": "Throttle",
          "type": "Value",
          "expectedControlType": "Axis",
          "bindings": [
            {
              "name": "arrows",
              "composite": "1DAxis(minValue=0,maxValue=1)",
              "parts": [
                {"part": "negative", "path": "", "groups": "Keyboard Mouse"},
                {"part": "positive", "path": "<Keyboard>/upArrow", "groups": "Keyboard Mouse"}
              ]
            },
            {
              "name": "wasd",
              "composite": "1DAxis(minValue=0,maxValue=1)",
              "parts": [
                {"part": "negative", "path": "", "groups": "Keyboard Mouse"},
                {"part": "positive", "path": "<Keyboard>/w", "groups": "Keyboard Mouse"}
              ]
            },
            {
              "name": "gamepads",
              "composite": "1DAxis(minValue=0,maxValue=1)",
              "parts": [
                {"part": "negative", "path": "", "groups": "Gamepad"},
                {"part": "positive", "path": "<Gamepad>/rightTrigger", "groups": "Gamepad"}
              ]
            },
            {"path": "<Joystick>/y", "groups": "G920", "processors": "normalize(min=1,max=-1,zero=1)"},
            {"path": "<XRController>{RightHand}/trigger", "groups": "Oculus Quest"}
          ]
        },
        {
          "name": "Brake",
          "type": "Value",
          "expectedControlType": "Axis",
          "bindings": [
            {
              "name": "wasd",
              "composite": "1DAxis(minValue=0,maxValue=1)",
              "parts": [
                {"part": "negative", "path": "", "groups": "Keyboard Mouse"},
                {"part": "positive", "path": "<Keyboard>/s", "groups": "Keyboard Mouse"}
              ]
            },
            {
              "name": "arrows",
              "composite": "1DAxis(minValue=0,maxValue=1)",
              "parts": [
                {"part": "negative", "path": "", "groups": "Keyboard Mouse"},
                {"part": "positive", "path": "<Keyboard>/downArrow", "groups": "Keyboard Mouse"}
              ]
            },
            {
              "name": "gamepads",
              "composite": "1DAxis(minValue=0,maxValue=1)",
              "parts": [
                {"part": "negative", "path": "", "groups": "Gamepad"},
                {"part": "positive", "path": "<Gamepad>/leftTrigger", "groups": "Gamepad"}
              ]
            },
            {"path": "<Joystick>/z", "groups": "G920", "processors": "normalize(min=1,max=-1,zero=1)"},
            {"path": "<XRController>{LeftHand}/trigger", "groups": "Oculus Quest"}
          ]
        },
        {
          "name": "Steering",
          "type": "Value",
          "expectedControlType": "Axis",
          "bindings": [
            {
              "name": "wasd",
              "composite": "1DAxis(minValue=-1,maxValue=1)",
              "parts": [
                {"part": "negative", "path": "<Keyboard>/a", "groups": "Keyboard Mouse"},
                {"part": "positive", "path": "<Keyboard>/d", "groups": "Keyboard Mouse"}
              ]
            },
            {
              "name": "arrows",
              "composite": "1DAxis(minValue=-1,maxValue=1)",
              "parts": [
                {"part": "negative", "path": "<Keyboard>/leftArrow", "groups": "Keyboard Mouse"},
                {"part": "positive", "path": "<Keyboard>/rightArrow", "groups": "Keyboard Mouse"}
              ]
            },
            {
              "name": "gamepads",
              "composite": "1DAxis(minValue=-1,maxValue=1)",
              "parts": [
                {"part": "negative", "path": "<Gamepad>/leftStick/left", "groups": "Gamepad"},
                {"part": "positive", "path": "<Gamepad>/leftStick/right", "groups": "Gamepad"}
              ]
            },
            {"path": "<Joystick>/stick/x", "groups": "G920", "processors": "scale(factor=1)"},
            {"path": "<XRController>{LeftHand}/thumbstick/x", "groups": "Oculus Quest"}
          ]
        },
        {
          "name": "Handbrake",
          "type": "Button",
          "expectedControlType": "Button",
          "bindings": [
            {
              "name": "keyboard",
              "composite": "1DAxis(minValue=0,maxValue=1)",
              "parts": [
                {"part": "negative", "path": "", "groups": "Keyboard Mouse"},
                {"part": "positive", "path": "<Keyboard>/space", "groups": "Keyboard Mouse"}
              ]
            },
            {
              "name": "gamepads",
              "composite": "1DAxis(minValue=0,maxValue=1)",
              "parts": [
                {"part": "negative", "path": "", "groups": "Gamepad"},
                {"part": "positive", "path": "<Gamepad>/buttonSouth", "groups": "Gamepad"}
              ]
            },
            {"path": "<Joystick>/button2", "groups": "G920"},
            {"path": "<XRController>{RightHand}/primaryButton", "groups": "Oculus Quest"}
          ]
        },
        {
          "name": "Start/Stop Engine",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [
            {"path": "<Keyboard>/i", "groups": "Keyboard Mouse"},
            {"path": "<Gamepad>/buttonNorth", "groups": "Gamepad"},
            {"path": "<Joystick>/button7", "groups": "G920"}
          ]
        },
        {
          "name": "Low Beam Lights",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [
            {"path": "<Keyboard>/l", "groups": "Keyboard Mouse"},
            {"path": "<Gamepad>/dpad/up", "groups": "Gamepad"},
            {"path": "<Joystick>/button10", "groups": "G920"}
          ]
        },
        {
          "name": "High Beam Lights",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [
            {"path": "<Keyboard>/k", "groups": "Keyboard Mouse"},
            {"path": "<Gamepad>/leftStick/down", "groups": "Gamepad"},
            {"path": "<Joystick>/button9", "groups": "G920"}
          ]
        },
        {
          "name": "Indicator Right",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [
            {"path": "<Keyboard>/e", "groups": "Keyboard Mouse"},
            {"path": "<Gamepad>/dpad/right", "groups": "Gamepad"},
            {"path": "<Joystick>/hat/right", "groups": "G920"}
          ]
        },
        {
          "name": "Indicator Left",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [
            {"path": "<Keyboard>/q", "groups": "Keyboard Mouse"},
            {"path": "<Gamepad>/dpad/left", "groups": "Gamepad"},
            {"path": "<Joystick>/hat/left", "groups": "G920"}
          ]
        },
        {
          "name": "Indicator Hazard",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [
            {"path": "<Keyboard>/z", "groups": "Keyboard Mouse"},
            {"path": "<Gamepad>/dpad/down", "groups": "Gamepad"},
            {"path": "<Joystick>/hat/up", "groups": "G920"}
          ]
        },
        {
          "name": "Gear Shift Up",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [
            {"path": "<Keyboard>/shift", "groups": "Keyboard Mouse"},
            {"path": "<Gamepad>/rightShoulder", "groups": "Gamepad"},
            {"path": "<Joystick>/button5", "groups": "G920"},
            {"path": "<XRController>{RightHand}/gripPressed", "groups": "Oculus Quest"}
          ]
        },
        {
          "name": "Gear Shift Down",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [
            {"path": "<Keyboard>/ctrl", "groups": "Keyboard Mouse"},
            {"path": "<Gamepad>/leftShoulder", "groups": "Gamepad"},
            {"path": "<Joystick>/button6", "groups": "G920"},
            {"path": "<XRController>{LeftHand}/gripPressed", "groups": "Oculus Quest"}
          ]
        },
        {
          "name": "NOS",
          "type": "Value",
          "expectedControlType": "Axis",
          "interactions": "press",
          "bindings": [
            {
              "name": "keyboard",
              "composite": "1DAxis(minValue=0,maxValue=1)",
              "parts": [
                {"part": "negative", "path": "", "groups": "Keyboard Mouse"},
                {"part": "positive", "path": "<Keyboard>/f", "groups": "Keyboard Mouse"}
              ]
            },
            {
              "name": "gamepads",
              "composite": "1DAxis(minValue=0,maxValue=1)",
              "parts": [
                {"part": "negative", "path": "", "groups": "Gamepad"},
                {"part": "positive", "path": "<Gamepad>/buttonEast", "groups": "Gamepad"}
              ]
            },
            {
              "name": "1D Axis",
              "composite": "1DAxis(minValue=0,maxValue=1)",
              "parts": [
                {"part": "negative", "path": "", "groups": "G920"},
                {"part": "positive", "path": "<Joystick>/trigger", "groups": "G920"}
              ]
            },
            {"path": "<XRController>{RightHand}/secondaryButton", "groups": "Oculus Quest"}
          ]
        },
        {
          "name": "Trailer Detach",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [
            {"path": "<Keyboard>/t", "groups": "Keyboard Mouse"},
            {"path": "<Gamepad>/rightStickPress", "groups": "Gamepad"}
          ]
        },
        {
          "name": "N Gear",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [{"path": "<Keyboard>/n", "groups": "Keyboard Mouse"}, {"path": "", "groups": "G920"}]
        },
        {
          "name": "1stGear",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [{"path": "<Joystick>/button13", "groups": "G920"}]
        },
        {
          "name": "2ndGear",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [{"path": "<Joystick>/button14", "groups": "G920"}]
        },
        {
          "name": "3rdGear",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [{"path": "<Joystick>/button15", "groups": "G920"}]
        },
        {
          "name": "4thGear",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [{"path": "<Joystick>/button16", "groups": "G920"}]
        },
        {
          "name": "5thGear",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [{"path": "<Joystick>/button17", "groups": "G920"}]
        },
        {
          "name": "6thGear",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [{"path": "<Joystick>/button18", "groups": "G920"}]
        },
        {
          "name": "RGear",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [{"path": "<Joystick>/button12", "groups": "G920"}]
        },
        {
          "name": "Clutch",
          "type": "Value",
          "expectedControlType": "Axis",
          "interactions": "press",
          "bindings": [{"path": "<Joystick>/rz", "groups": "G920", "processors": "normalize(min=1,max=-1,zero=1)"}]
        }
      ]
    },
    {
      "name": "Camera",
      "actions": [
        {
          "name": "Orbit",
          "type": "Value",
          "expectedControlType": "Vector2",
          "bindings": [
            {"path": "<Mouse>/delta", "groups": "Keyboard Mouse", "processors": "scaleVector2(x=0.25,y=0.25)"},
            {
              "name": "gamepads",
              "composite": "2DVector(mode=2)",
              "processors": "stickDeadzone",
              "parts": [
                {"part": "up", "path": "<Gamepad>/rightStick/up", "groups": "Gamepad"},
                {"part": "down", "path": "<Gamepad>/rightStick/down", "groups": "Gamepad"},
                {"part": "left", "path": "<Gamepad>/rightStick/left", "groups": "Gamepad"},
                {"part": "right", "path": "<Gamepad>/rightStick/right", "groups": "Gamepad"}
              ]
            },
            {"path": "<XRController>{RightHand}/thumbstick", "groups": "Oculus Quest"}
          ]
        },
        {
          "name": "Change Camera",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [
            {"path": "<Keyboard>/c", "groups": "Keyboard Mouse"},
            {"path": "<Gamepad>/leftStickPress", "groups": "Gamepad"},
            {"path": "<Joystick>/button8", "groups": "G920"},
            {"path": "<XRController>{LeftHand}/primaryButton", "groups": "Oculus Quest"}
          ]
        },
        {
          "name": "Look Back",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [
            {"path": "<Keyboard>/b", "groups": "Keyboard Mouse"},
            {"path": "<Gamepad>/buttonWest", "groups": "Gamepad"},
            {"path": "<Joystick>/hat/down", "groups": "G920"},
            {"path": "<XRController>{RightHand}/thumbstickClicked", "groups": "Oculus Quest"}
          ]
        },
        {
          "name": "Zoom",
          "type": "Value",
          "expectedControlType": "Vector2",
          "interactions": "press",
          "processors": "scaleVector2(x=0.001,y=0.001),invertVector2",
          "bindings": [{"path": "<Mouse>/scroll", "groups": "Keyboard Mouse"}]
        }
      ]
    },
    {
      "name": "Optional",
      "actions": [
        {
          "name": "Slow Motion",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [{"path": "<Keyboard>/g", "groups": "Keyboard Mouse"}]
        },
        {
          "name": "Record",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [{"path": "<Keyboard>/r", "groups": "Keyboard Mouse"}]
        },
        {
          "name": "Replay",
          "type": "Button",
          "expectedControlType": "Button",
          "interactions": "press",
          "bindings": [{"path": "<Keyboard>/p", "groups": "Keyboard Mouse"}]
        }
      ]
    }
  ]
}
)json";
    // Returned by reference, so a call copies nothing and the caller may keep the reference until
    // static objects are destroyed at exit.
    return text;
}

}  // namespace TarnEngine
