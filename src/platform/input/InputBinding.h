#pragma once
// A binding ties an action to one control path, or to a composite that builds one value from
// several parts (keys for an axis, four directions for a vector, a button with modifiers).
#include <string>
#include <vector>

#include "platform/input/InputControlPath.h"
#include "platform/input/InputProcessors.h"

namespace TarnEngine {

enum class CompositeKind { None, Axis1D, Vector2D, ButtonWithOneModifier, ButtonWithTwoModifiers };

struct InputBindingPart {
    std::string name;    // "negative"/"positive", "up"/"down"/"left"/"right", "modifier"/"button", ...
    std::string path;    // empty: the part is present but unbound and reads 0
    std::string groups;  // ';'-separated binding groups (control schemes)
    std::string processors;
    ControlSource control;
    ProcessorList processorList;
};

struct InputBinding {
    std::string name;       // a composite's label ("wasd"); optional on direct bindings
    std::string path;       // direct bindings only
    std::string composite;  // composite text, e.g. "1DAxis(minValue=0,maxValue=1)"; empty if direct
    std::string groups;
    std::string processors;
    std::vector<InputBindingPart> parts;

    // Resolved at load.
    ControlSource control;
    ProcessorList processorList;
    CompositeKind compositeKind = CompositeKind::None;
    float minValue = -1, maxValue = 1;  // 1-D axis range
    int vectorMode = 0;                 // 2-D vector: 0 digital normalised, 1 digital, 2 analogue

    bool IsComposite() const { return compositeKind != CompositeKind::None; }
    // True when this binding (or, for a composite, one of its parts) is in the group.
    bool InGroup(const std::string& group) const;
    // True when its control (or, for a composite, one bound part) is on one of these device
    // classes ("<Keyboard>", "<Gamepad>"; case does not matter).
    bool ReadsFrom(const std::vector<std::string>& deviceLayouts) const;
};

// The binding's value this frame; magnitude decides which binding of an action wins.
struct BindingReading {
    Vec2 value{0, 0};
    bool isVector = false;
    float magnitude = 0;
    bool pressedThisFrame = false;
};

BindingReading ReadBinding(const InputBinding& b, const InputSystem* input);

}  // namespace TarnEngine
