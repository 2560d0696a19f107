/*
 * Reads a binding's controls into one value, press flag and magnitude, and tells whether the
 * binding belongs to a group or a set of devices. For a composite, ReadPart fetches each part with
 * the part's own processors applied, and ReadBinding combines them and then applies the binding's
 * processors. ReadBinding does not consult the group and device tests, so the caller has to filter
 * first. Nothing is kept between calls.
 */
#include "platform/input/InputBinding.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace TarnEngine {

namespace {
// Compares whole pieces between semicolons, with case and spaces counting. For "Keyboard;Gamepad"
// the pieces start at 0 and 9. An empty list is a single empty piece, so it matches only an empty
// group.
bool GroupListHas(const std::string& list, const std::string& group) {
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (list.substr(start, end == std::string::npos ? std::string::npos : end - start) == group)
            return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

struct PartReading {
    float value = 0;
    bool pressedThisFrame = false;
};

// Uses the first part with this name. A composite may leave a part out: it then reads 0 and not
// pressed.
PartReading ReadPart(const InputBinding& b, const char* name, const InputSystem* input) {
    for (const auto& p : b.parts) {
        if (p.name != name) continue;
        ControlValue v = p.control.Read(input);
        if (!v.present) return {};  // no such device: the part reads 0, unprocessed
        // A vector control used as a part gives its length, so its direction is lost.
        float f = p.control.IsVector() ? glm::length(v.value) : v.value.x;
        return {ApplyAll(p.processorList, f), v.pressedThisFrame};
    }
    return {};
}
}  // namespace

// One matching part is enough for a composite, and ReadBinding then reads the parts of other
// groups too.
bool InputBinding::InGroup(const std::string& group) const {
    if (GroupListHas(groups, group)) return true;
    return std::any_of(parts.begin(), parts.end(),
                       [&](const InputBindingPart& p) { return GroupListHas(p.groups, group); });
}

bool InputBinding::ReadsFrom(const std::vector<std::string>& deviceLayouts) const {
    auto listed = [&](const ControlSource& c) {
        const std::string layout = c.DeviceLayout();
        // A control without a device layout matches no list.
        return !layout.empty() &&
               std::any_of(deviceLayouts.begin(), deviceLayouts.end(), [&](const std::string& d) {
                   // Sizes are compared first because std::equal reads as many characters from
                   // layout as d has.
                   return d.size() == layout.size() &&
                          std::equal(d.begin(), d.end(), layout.begin(), [](char a, char b) {
                              // std::tolower is undefined for negative values other than EOF,
                              // which a plain char may hold.
                              return std::tolower(static_cast<unsigned char>(a)) ==
                                     std::tolower(static_cast<unsigned char>(b));
                          });
               });
    };
    if (!IsComposite()) return listed(control);
    return std::any_of(parts.begin(), parts.end(),
                       [&](const InputBindingPart& p) { return listed(p.control); });
}

BindingReading ReadBinding(const InputBinding& b, const InputSystem* input) {
    BindingReading r;
    switch (b.compositeKind) {
        case CompositeKind::None: {
            ControlValue v = b.control.Read(input);
            r.isVector = b.control.IsVector();
            if (!v.present) break;  // no such device: reads 0 before any processor
            r.pressedThisFrame = v.pressedThisFrame;
            if (r.isVector)
                r.value = ApplyAll(b.processorList, v.value);
            else
                r.value = {ApplyAll(b.processorList, v.value.x), 0};
            break;
        }
        case CompositeKind::Axis1D: {
            // An analogue part gives its travel; both sides together cancel out.
            PartReading neg = ReadPart(b, "negative", input), pos = ReadPart(b, "positive", input);
            // With limits 0 and 1, the negative part alone gives 0 - 1 = -1, which is clamped to
            // 0.
            float v = std::clamp(pos.value - neg.value, b.minValue, b.maxValue);
            r.value = {ApplyAll(b.processorList, v), 0};
            r.pressedThisFrame = neg.pressedThisFrame || pos.pressedThisFrame;
            break;
        }
        case CompositeKind::Vector2D: {
            PartReading up = ReadPart(b, "up", input), down = ReadPart(b, "down", input);
            PartReading left = ReadPart(b, "left", input), right = ReadPart(b, "right", input);
            // Modes 0 and 1 turn any travel above 0 into a full 1; mode 2 keeps the travel.
            auto digital = [&](float f) { return b.vectorMode == 2 ? f : (f > 0 ? 1.0f : 0.0f); };
            Vec2 v(digital(right.value) - digital(left.value), digital(up.value) - digital(down.value));
            // Up and right give (1, 1), scaled to about (0.71, 0.71); mode 1 leaves the length at
            // 1.41. The length test avoids dividing by zero when the sides cancel out.
            if (b.vectorMode == 0 && glm::length(v) > 0) v = glm::normalize(v);
            r.isVector = true;
            r.value = ApplyAll(b.processorList, v);
            r.pressedThisFrame = up.pressedThisFrame || down.pressedThisFrame || left.pressedThisFrame ||
                                 right.pressedThisFrame;
            break;
        }
        case CompositeKind::ButtonWithOneModifier:
        case CompositeKind::ButtonWithTwoModifiers: {
            PartReading button = ReadPart(b, "button", input);
            bool held = b.compositeKind == CompositeKind::ButtonWithOneModifier
                            ? ReadPart(b, "modifier", input).value >= 0.5f
                            : ReadPart(b, "modifier1", input).value >= 0.5f &&
                                  ReadPart(b, "modifier2", input).value >= 0.5f;
            r.value = {ApplyAll(b.processorList, held ? button.value : 0.0f), 0};
            // Only the button's own press counts, so pressing the modifier while the button is
            // already down raises no press flag.
            r.pressedThisFrame = held && button.pressedThisFrame;
            break;
        }
    }
    // Taken after the processors and without sign, so an axis at -0.8 has magnitude 0.8.
    r.magnitude = r.isVector ? glm::length(r.value) : std::fabs(r.value.x);
    return r;
}

}  // namespace TarnEngine
