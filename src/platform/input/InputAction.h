#pragma once
// An action: a named input the game reads ("Move", "Jump") fed by its bindings. Each
// frame the input system updates it: the most actuated binding wins (ties stay with the
// binding that won before), the action's processors shape the value, and the interaction
// moves the phase and raises started/performed/canceled.
//
//   Button      no interaction: performed when actuation reaches the press point (0.5),
//               canceled when it falls to the release point (0.375).
//   Value       started and performed when actuated, performed again on every change,
//               canceled at 0. A control already held when enabled counts at once.
//   PassThrough performed on every change of value, 0 included; no started/canceled.
// Interactions (action level): "press(pressPoint=0.5,behavior=0)" (0 performed on press and
// canceled on release, 1 performed on release, 2 performed on both); "hold(duration=0.4)";
// "tap(duration=0.2)". Times are real seconds (the runtime's unscaled clock).
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/input/InputBinding.h"

namespace TarnEngine {

class InputAction;
class InputActionMap;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

struct InputActionContext {
    InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    double time = 0;       // real seconds when the phase changed
    double startTime = 0;  // real seconds when the current interaction started
    template <typename T>
    T ReadValue() const;
};

class InputAction {
public:
    enum class Interaction { Default, Press, Hold, Tap };

    InputAction(InputActionMap* map, std::string name, InputActionType type);

    const std::string& name() const { return _name; }
    InputActionType type() const { return _type; }
    InputActionMap* actionMap() const { return _map; }
    std::string expectedControlType;  // "Axis", "Vector2", "Button" (informative)

    std::vector<InputBinding> bindings;
    ProcessorList processors;  // applied after the winning binding's own
    Interaction interaction = Interaction::Default;
    float pressPoint = 0.5f;
    int pressBehavior = 0;
    float duration = 0;  // hold/tap seconds

    Event<const InputActionContext&> started;
    Event<const InputActionContext&> performed;
    Event<const InputActionContext&> canceled;

    void Enable();
    void Disable();  // an action in progress raises canceled
    bool enabled() const { return _enabled; }
    InputActionPhase phase() const { return _enabled ? _phase : InputActionPhase::Disabled; }

    // This frame's value; 0 when disabled or not actuated. A vector read as float gives its
    // length; a scalar read as a vector gives (value, 0).
    template <typename T>
    T ReadValue() const;
    bool IsPressed() const { return _enabled && _magnitude >= pressPoint; }
    bool WasPerformedThisFrame() const;
    bool triggered() const { return WasPerformedThisFrame(); }
    // Index into bindings of the binding that drives the value, or -1.
    int activeBinding() const { return _winner; }

    // Called by the map each frame after the devices updated. Bindings outside the mask's
    // group, or (when a device list is given) on other device classes, are skipped.
    void Update(const InputSystem* input, const std::string& bindingMask,
                const std::vector<std::string>* deviceLayouts = nullptr);

private:
    void Raise(InputActionPhase phase, double now);
    void UpdatePhase(float magnitude, bool pressedThisFrame, bool valueChanged, double now);

    InputActionMap* _map;
    std::string _name;
    InputActionType _type;
    bool _enabled = false;
    bool _justEnabled = false;
    bool _waitForRelease = false;  // buttons held when enabled count only after a release
    InputActionPhase _phase = InputActionPhase::Waiting;
    Vec2 _value{0, 0};
    bool _isVector = false;
    float _magnitude = 0;
    int _winner = -1;
    double _startTime = 0;
    long long _performedFrame = -1;
};

template <>
inline float InputAction::ReadValue<float>() const {
    if (!_enabled) return 0;
    return _isVector ? glm::length(_value) : _value.x;
}
template <>
inline Vec2 InputAction::ReadValue<Vec2>() const {
    return _enabled ? _value : Vec2(0, 0);
}
template <>
inline bool InputAction::ReadValue<bool>() const {
    return IsPressed();
}
template <typename T>
T InputActionContext::ReadValue() const {
    return action ? action->ReadValue<T>() : T{};
}

}  // namespace TarnEngine
