#pragma once
// A set of action maps with their control schemes, loaded from a JSON file under
// assets/input/. A file with any error is rejected as a whole: every problem is logged with
// the file and the entry ("driving.json: map 'Vehicle', action 'Brake', binding 2: ..."),
// and LoadFileOr falls back to the built-in text so the game stays playable.
//
// File form:
// { "name": "InputActions",
//   "joystickAxes": { "x": 0, "z": 2, "rz": 3 },            optional SDL axis per named axis
//   "controlSchemes": [ { "name": "Gamepad", "bindingGroup": "Gamepad",
//                         "devices": [ { "path": "<Gamepad>", "optional": false } ] } ],
//   "maps": [ { "name": "Player", "actions": [
//       { "name": "Move", "type": "Value", "expectedControlType": "Axis",
//         "interactions": "press", "processors": "scale(factor=2)",
//         "bindings": [
//           { "path": "<Gamepad>/rightTrigger", "groups": "Gamepad", "processors": "" },
//           { "name": "wasd", "composite": "1DAxis(minValue=0,maxValue=1)", "processors": "",
//             "parts": [ { "part": "negative", "path": "", "groups": "Keyboard Mouse" },
//                        { "part": "positive", "path": "<Keyboard>/w", "groups": "Keyboard Mouse" } ] } ] } ]
//                        } ] }
// Composites: 1DAxis(minValue,maxValue) parts negative/positive; 2DVector(mode) parts
// up/down/left/right; ButtonWithOneModifier parts modifier/button; ButtonWithTwoModifiers
// parts modifier1/modifier2/button.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputActionMap.h"
#include "platform/input/InputControlPath.h"

namespace TarnEngine {

struct InputControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<std::string> requiredDevices;  // "<Keyboard>"
    std::vector<std::string> optionalDevices;
};

class InputActionAsset {
public:
    std::string name;
    std::vector<InputControlScheme> controlSchemes;
    JoystickAxisMap joystickAxes = DefaultJoystickAxes();

    InputActionAsset() = default;
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    // Null, with every problem logged under `source`, when the data is not a valid asset.
    static std::unique_ptr<InputActionAsset> FromJson(const nlohmann::json& data, const std::string& source);
    static std::unique_ptr<InputActionAsset> FromJsonText(const std::string& text, const std::string& source);
    static std::unique_ptr<InputActionAsset> LoadFile(const std::string& path);
    // The file, or when it is missing or malformed the built-in text (logged).
    static std::unique_ptr<InputActionAsset> LoadFileOr(const std::string& path,
                                                        const std::string& builtInText);

    InputActionMap* AddMap(const std::string& name);
    InputActionMap* FindActionMap(const std::string& name) const;
    // "Map/Action" or a bare action name (first match over the maps).
    InputAction* FindAction(const std::string& nameOrPath) const;
    const std::vector<std::unique_ptr<InputActionMap>>& maps() const { return _maps; }
    int FindControlScheme(const std::string& name) const;  // index or -1

    // Only bindings in this group take part (composites by their parts); empty: all.
    void SetBindingMask(const std::string& group) { _bindingMask = group; }
    const std::string& bindingMask() const { return _bindingMask; }
    // Only bindings on these device classes take part ("<Keyboard>", "<Mouse>", "<Gamepad>",
    // "<Joystick>"); nothing set: every device. An empty list leaves no binding active.
    void SetDevices(std::optional<std::vector<std::string>> deviceLayouts) {
        _devices = std::move(deviceLayouts);
    }
    const std::optional<std::vector<std::string>>& devices() const { return _devices; }

    void Enable();
    void Disable();

private:
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::string _bindingMask;
    std::optional<std::vector<std::string>> _devices;
};

}  // namespace TarnEngine
