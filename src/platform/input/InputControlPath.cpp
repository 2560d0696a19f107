/*
 * Turns a control path's text into a ControlSource once, then lets that source sample live device
 * state as often as needed. ParseControlPath splits the path into device, control and optional
 * part, looks the names up in static lower-case tables, and stores a base, a part and an index.
 * Read uses just those fields plus the InputSystem it is given, so it does no string work and
 * keeps nothing between calls. Keyboard and mouse are answered directly, while pads and joysticks
 * are looped over and compared. Names must be lower-cased before a lookup, or they will not match.
 */
#include "platform/input/InputControlPath.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/input/InputSystem.h"

namespace TarnEngine {

namespace {
// The unsigned char cast matters: std::tolower has undefined behaviour for negative values, which
// a plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Keeps empty pieces and returns at least one element, so callers may read the first without a
// check. "leftstick/up" gives two pieces, "leftstick/" gives "leftstick" and "", and an empty
// string gives one empty piece.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    // Running i up to and including s.size() treats the end of the text as a last separator, which
    // pushes the final piece.
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

// Key names by physical position (US layout names), lower case.
const std::map<std::string, SDL_Scancode>& KeyNames() {
    // Built on the first call and shared afterwards, so the returned reference stays valid for the
    // life of the program.
    static const std::map<std::string, SDL_Scancode> names = [] {
        std::map<std::string, SDL_Scancode> m;
        // SDL numbers the letter scancodes consecutively, so an offset is enough: i = 2 gives "c"
        // and SDL_SCANCODE_A + 2, which is SDL_SCANCODE_C.
        for (int i = 0; i < 26; ++i)
            m[std::string(1, static_cast<char>('a' + i))] = static_cast<SDL_Scancode>(SDL_SCANCODE_A + i);
        // Both "5" and "digit5" name the same top-row key.
        for (int i = 1; i <= 9; ++i) {
            auto sc = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i - 1);
            m[std::to_string(i)] = sc;
            m["digit" + std::to_string(i)] = sc;
        }
        // Zero is set apart from the loop because SDL places it after 9, not before 1. The keypad
        // below has the same order.
        m["0"] = m["digit0"] = SDL_SCANCODE_0;
        for (int i = 1; i <= 12; ++i)
            m["f" + std::to_string(i)] = static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i - 1);
        for (int i = 1; i <= 9; ++i)
            m["numpad" + std::to_string(i)] = static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + i - 1);
        m["numpad0"] = SDL_SCANCODE_KP_0;
        const std::pair<const char*, SDL_Scancode> named[] = {
            {"space", SDL_SCANCODE_SPACE},
            {"enter", SDL_SCANCODE_RETURN},
            {"escape", SDL_SCANCODE_ESCAPE},
            {"tab", SDL_SCANCODE_TAB},
            {"backspace", SDL_SCANCODE_BACKSPACE},
            {"uparrow", SDL_SCANCODE_UP},
            {"downarrow", SDL_SCANCODE_DOWN},
            {"leftarrow", SDL_SCANCODE_LEFT},
            {"rightarrow", SDL_SCANCODE_RIGHT},
            {"leftshift", SDL_SCANCODE_LSHIFT},
            {"rightshift", SDL_SCANCODE_RSHIFT},
            {"leftctrl", SDL_SCANCODE_LCTRL},
            {"rightctrl", SDL_SCANCODE_RCTRL},
            {"leftalt", SDL_SCANCODE_LALT},
            {"rightalt", SDL_SCANCODE_RALT},
            {"minus", SDL_SCANCODE_MINUS},
            {"equals", SDL_SCANCODE_EQUALS},
            {"comma", SDL_SCANCODE_COMMA},
            {"period", SDL_SCANCODE_PERIOD},
            {"slash", SDL_SCANCODE_SLASH},
            {"backslash", SDL_SCANCODE_BACKSLASH},
            {"semicolon", SDL_SCANCODE_SEMICOLON},
            {"quote", SDL_SCANCODE_APOSTROPHE},
            {"backquote", SDL_SCANCODE_GRAVE},
            {"leftbracket", SDL_SCANCODE_LEFTBRACKET},
            {"rightbracket", SDL_SCANCODE_RIGHTBRACKET},
            {"home", SDL_SCANCODE_HOME},
            {"end", SDL_SCANCODE_END},
            {"pageup", SDL_SCANCODE_PAGEUP},
            {"pagedown", SDL_SCANCODE_PAGEDOWN},
            {"insert", SDL_SCANCODE_INSERT},
            {"delete", SDL_SCANCODE_DELETE},
            {"numpadenter", SDL_SCANCODE_KP_ENTER},
            {"numpadplus", SDL_SCANCODE_KP_PLUS},
            {"numpadminus", SDL_SCANCODE_KP_MINUS},
        };
        // Sided modifiers such as "leftshift" are in this table; plain "shift", "ctrl" and "alt"
        // need two scancodes and are handled in ParseControlPath.
        for (auto& [n, sc] : named) m[n] = sc;
        return m;
    }();
    return names;
}

const std::map<std::string, SDL_GameControllerButton>& PadButtons() {
    // Buttons are named by position, so "buttonsouth" is SDL's A. The dpad is left out because
    // ParseControlPath treats it as a vector control with parts.
    static const std::map<std::string, SDL_GameControllerButton> names = {
        {"buttonsouth", SDL_CONTROLLER_BUTTON_A},
        {"buttoneast", SDL_CONTROLLER_BUTTON_B},
        {"buttonwest", SDL_CONTROLLER_BUTTON_X},
        {"buttonnorth", SDL_CONTROLLER_BUTTON_Y},
        {"leftshoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
        {"rightshoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
        {"leftstickpress", SDL_CONTROLLER_BUTTON_LEFTSTICK},
        {"rightstickpress", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
        {"start", SDL_CONTROLLER_BUTTON_START},
        {"select", SDL_CONTROLLER_BUTTON_BACK},
    };
    return names;
}

// Device classes kept in the map files for platforms this build has no backend for.
bool KnownUnsupportedDevice(const std::string& lowerName) {
    // rfind with position 0 can match just at the start, so it acts as a prefix test:
    // "xrcontroller" passes through "xr", while "touchscreen" and "pen" must match in full.
    return lowerName.rfind("xr", 0) == 0 || lowerName.rfind("oculus", 0) == 0 || lowerName == "touchscreen" ||
           lowerName == "pen";
}

// Expects lower-case text. Part::Whole has no name here; it is what a path gets by giving no part
// at all.
std::optional<ControlSource::Part> ParsePart(const std::string& s) {
    using P = ControlSource::Part;
    static const std::map<std::string, P> parts = {{"x", P::X},       {"y", P::Y},       {"up", P::Up},
                                                   {"down", P::Down}, {"left", P::Left}, {"right", P::Right}};
    auto it = parts.find(s);
    if (it == parts.end()) return std::nullopt;
    return it->second;
}

// Accepts the prefix followed by one or more digits and nothing else: "button7" gives 7, while
// "button" and "button-1" are refused. n is left untouched on failure.
bool ParseNumberSuffix(const std::string& s, const std::string& prefix, int& n) {
    if (s.size() <= prefix.size() || s.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string digits = s.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    n = std::stoi(digits);
    return true;
}

// X and Y keep their sign, while the four directions give the amount pushed that way, or 0. For y
// = -0.5, Y reads -0.5, Down reads 0.5 and Up reads 0. Whole is not a scalar and falls to 0, so
// callers must deal with it first.
float PartOf(const Vec2& v, ControlSource::Part p) {
    using P = ControlSource::Part;
    switch (p) {
        case P::X:
            return v.x;
        case P::Y:
            return v.y;
        case P::Up:
            return std::max(0.0f, v.y);
        case P::Down:
            return std::max(0.0f, -v.y);
        case P::Left:
            return std::max(0.0f, -v.x);
        case P::Right:
            return std::max(0.0f, v.x);
        default:
            return 0;
    }
}

// Opposite bits cancel, and y is up. A diagonal is not normalised: right and up together give (1,
// 1).
Vec2 HatVector(std::uint8_t bits) {
    return {((bits & SDL_HAT_RIGHT) ? 1.0f : 0.0f) - ((bits & SDL_HAT_LEFT) ? 1.0f : 0.0f),
            ((bits & SDL_HAT_UP) ? 1.0f : 0.0f) - ((bits & SDL_HAT_DOWN) ? 1.0f : 0.0f)};
}

// Scalars leave value.y at 0, so this is their absolute value, and an axis at -0.8 outranks one at
// 0.5.
float Magnitude(const ControlValue& v) {
    return glm::length(v.value);
}
}  // namespace

// Keys are lower case because the path is lowered before the axis map is searched; a replacement
// map must follow the same rule. With these defaults "<Joystick>/rz" reads axis 5.
const JoystickAxisMap& DefaultJoystickAxes() {
    static const JoystickAxisMap axes = {{"x", 0}, {"y", 1}, {"z", 2}, {"rx", 3}, {"ry", 4}, {"rz", 5}};
    return axes;
}

// Picking a part turns a vector control into a scalar, so "<Gamepad>/leftStick" is a vector but
// "<Gamepad>/leftStick/x" is not.
bool ControlSource::IsVector() const {
    if (part != Part::Whole) return false;
    switch (base) {
        case Base::MouseDelta:
        case Base::MouseScroll:
        case Base::MousePosition:
        case Base::PadLeftStick:
        case Base::PadRightStick:
        case Base::PadDpad:
        case Base::JoyStick:
        case Base::JoyHat:
            return true;
        default:
            return false;
    }
}

// The results are string literals, so callers may keep the pointer. A new Base value needs a case
// here, otherwise it falls to the empty string.
const char* ControlSource::DeviceLayout() const {
    switch (base) {
        case Base::Key:
            return "<Keyboard>";
        case Base::MouseDelta:
        case Base::MouseScroll:
        case Base::MousePosition:
        case Base::MouseButton:
            return "<Mouse>";
        case Base::PadLeftStick:
        case Base::PadRightStick:
        case Base::PadLeftTrigger:
        case Base::PadRightTrigger:
        case Base::PadButton:
        case Base::PadDpad:
            return "<Gamepad>";
        case Base::JoyStick:
        case Base::JoyAxis:
        case Base::JoyButton:
        case Base::JoyHat:
            return "<Joystick>";
        default:
            return "";
    }
}

// Triggers, sticks and joystick axes are analogue and give false. A whole dpad or hat is a vector,
// so it counts as digital after a part has been picked.
bool ControlSource::IsButton() const {
    switch (base) {
        case Base::Key:
        case Base::MouseButton:
        case Base::PadButton:
        case Base::JoyButton:
            return true;
        case Base::PadDpad:
        case Base::JoyHat:
            return part != Part::Whole;
        default:
            return false;
    }
}

// There are three outcomes: a usable source, a source with Base::None for an empty path or
// unsupported device, and nullopt for a bad path. `error` is written just in the last case, so
// test the return value, not the string.
std::optional<ControlSource> ParseControlPath(const std::string& path, const JoystickAxisMap& axes,
                                              std::string& error) {
    using B = ControlSource::Base;
    ControlSource src;
    // An unbound path is valid and gives the default source, which reads 0.
    if (path.empty()) return src;
    if (path[0] != '<') {
        error = "control path '" + path + "' must start with <Device>";
        return std::nullopt;
    }
    size_t close = path.find('>');
    if (close == std::string::npos) {
        error = "control path '" + path + "' has no closing '>'";
        return std::nullopt;
    }
    // For "<Mouse>/delta" close is 6, so the device is the 5 characters "mouse" and rest is
    // "/delta".
    const std::string device = Lower(path.substr(1, close - 1));
    std::string rest = path.substr(close + 1);
    // The usage is skipped and not stored: "{RightHand}/trigger" becomes "/trigger". Without a
    // closing brace rest becomes empty, and the next check reports it.
    if (!rest.empty() && rest[0] == '{') {  // usage such as {RightHand}
        size_t end = rest.find('}');
        rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
    }
    if (rest.empty() || rest[0] != '/') {
        error = "control path '" + path + "' names no control";
        return std::nullopt;
    }
    std::vector<std::string> parts = Split(Lower(rest.substr(1)), '/');
    // This comes after the syntax checks, so a malformed path for such a device is still an error,
    // but its control name is accepted unchecked. The base stays None.
    if (KnownUnsupportedDevice(device)) {
        src.unsupported = true;
        return src;
    }
    // Messages quote the path as written, so the text can be found in the map file despite the
    // lower-casing.
    auto fail = [&](const std::string& why) -> std::optional<ControlSource> {
        error = "control path '" + path + "': " + why;
        return std::nullopt;
    };
    // Finishes a control that may carry a part. "leftstick" keeps Part::Whole, "leftstick/up" sets
    // Part::Up, and a third segment or a part on a non-vector control fails.
    auto withPart = [&](B base, bool vectorBase) -> std::optional<ControlSource> {
        src.base = base;
        if (parts.size() == 1) return src;
        if (!vectorBase || parts.size() > 2)
            return fail("'" + parts[0] + "' has no part '" + parts.back() + "'");
        auto p = ParsePart(parts[1]);
        if (!p) return fail("unknown part '" + parts[1] + "'");
        src.part = *p;
        return src;
    };
    const std::string& c = parts[0];
    if (device == "keyboard") {
        if (parts.size() != 1) return fail("keys have no parts");
        // These names mean either side of the keyboard, so they fill both index and index2. Single
        // keys leave index2 at -1, which tells Read there is no second key.
        static const std::map<std::string, std::pair<SDL_Scancode, SDL_Scancode>> either = {
            {"shift", {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT}},
            {"ctrl", {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL}},
            {"alt", {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT}}};
        src.base = B::Key;
        if (auto e = either.find(c); e != either.end()) {
            src.index = e->second.first;
            src.index2 = e->second.second;
            return src;
        }
        auto k = KeyNames().find(c);
        if (k == KeyNames().end()) return fail("unknown key '" + c + "'");
        src.index = k->second;
        return src;
    }
    if (device == "mouse") {
        if (c == "delta") return withPart(B::MouseDelta, true);
        if (c == "scroll") return withPart(B::MouseScroll, true);
        if (c == "position") return withPart(B::MousePosition, true);
        // The numbers index MouseState::buttons, which follows SDL's order less 1, so the middle
        // button is 1 and the right button 2.
        static const std::map<std::string, int> buttons = {{"leftbutton", 0},
                                                           {"middlebutton", 1},
                                                           {"rightbutton", 2},
                                                           {"backbutton", 3},
                                                           {"forwardbutton", 4}};
        auto b = buttons.find(c);
        if (b == buttons.end() || parts.size() != 1) return fail("unknown mouse control '" + c + "'");
        src.base = B::MouseButton;
        src.index = b->second;
        return src;
    }
    if (device == "gamepad") {
        if (c == "leftstick") return withPart(B::PadLeftStick, true);
        if (c == "rightstick") return withPart(B::PadRightStick, true);
        if (c == "dpad") return withPart(B::PadDpad, true);
        // With a part attached, a trigger skips these two lines and ends in the button lookup,
        // which rejects it as an unknown control.
        if (c == "lefttrigger" && parts.size() == 1) return withPart(B::PadLeftTrigger, false);
        if (c == "righttrigger" && parts.size() == 1) return withPart(B::PadRightTrigger, false);
        auto b = PadButtons().find(c);
        if (b == PadButtons().end() || parts.size() != 1)
            return fail("unknown gamepad control '" + rest.substr(1) + "'");
        src.base = B::PadButton;
        src.index = b->second;
        return src;
    }
    if (device == "joystick") {
        int n = 0;
        if (c == "stick") return withPart(B::JoyStick, true);
        if (c == "hat") return withPart(B::JoyHat, true);
        // Past this point the controls are scalar, so a further segment is an error.
        if (parts.size() != 1) return fail("unknown joystick control '" + rest.substr(1) + "'");
        // index keeps its default 0, which makes "trigger" the same control as "button1".
        if (c == "trigger") {
            src.base = B::JoyButton;
            return src;
        }
        if (ParseNumberSuffix(c, "button", n) && n >= 1) {
            src.base = B::JoyButton;
            src.index = n - 1;  // button1 is the trigger, SDL button 0
            return src;
        }
        // Axis numbers count from 0 and are used as they stand, unlike button numbers: "axis3"
        // reads index 3 but "button3" reads index 2.
        if (ParseNumberSuffix(c, "axis", n)) {
            src.base = B::JoyAxis;
            src.index = n;
            return src;
        }
        // Tried after the numbered forms, so a map entry called "axis2" would not be reached.
        if (auto a = axes.find(c); a != axes.end()) {
            src.base = B::JoyAxis;
            src.index = a->second;
            return src;
        }
        return fail("unknown joystick control '" + c + "'");
    }
    return fail("unknown device '" + path.substr(1, close - 1) + "'");
}

// With no input system or no base, the result is 0 and not present. Otherwise value holds the
// reading, in x alone for scalars.
ControlValue ControlSource::Read(const InputSystem* input) const {
    ControlValue out;
    if (!input || base == Base::None) return out;
    // A press and release within one frame gives value 0 with pressedThisFrame set, so callers
    // must look at both.
    auto button = [&](const ButtonState& b) {
        ControlValue v;
        v.value.x = b.held ? 1.0f : 0.0f;
        v.pressedThisFrame = b.pressedThisFrame;
        v.present = true;
        return v;
    };
    // Reduces a vector to the chosen part, moved into x. pressedThisFrame stays false, as there is
    // no button state here to take it from.
    auto finish = [&](const Vec2& v) {
        ControlValue r;
        r.value = part == Part::Whole ? v : Vec2(PartOf(v, part), 0);
        r.present = true;
        return r;
    };
    // The most actuated device of the class wins.
    auto best = [&](const ControlValue& cand) {
        // The first candidate is taken as it is, and later ones must be strictly stronger, so a
        // tie keeps the earlier device. The last test lets a quick tap, which has magnitude 0,
        // replace an idle button that would otherwise hide it.
        if (!out.present || Magnitude(cand) > Magnitude(out) ||
            (cand.pressedThisFrame && !out.pressedThisFrame && Magnitude(out) == 0))
            out = cand;
    };
    const MouseState& m = input->mouse();
    switch (base) {
        case Base::Key: {
            out = button(input->keyboard().Key(static_cast<SDL_Scancode>(index)));
            // With left shift idle and right shift held, 1 beats 0 and the right key's state is
            // returned.
            if (index2 >= 0) best(button(input->keyboard().Key(static_cast<SDL_Scancode>(index2))));
            return out;
        }
        case Base::MouseDelta:
            return finish(m.delta);
        case Base::MouseScroll:
            return finish(m.scroll);
        case Base::MousePosition:
            return finish(m.position);
        case Base::MouseButton:
            return button(m.buttons[static_cast<size_t>(index) % m.buttons.size()]);
        default:
            break;
    }
    // Pad bases are handled here and joystick bases in the next loop; the other loop falls through
    // its default and leaves out alone.
    for (const GamepadState& g : input->gamepads()) {
        switch (base) {
            case Base::PadLeftStick:
                best(finish(g.leftStick));
                break;
            case Base::PadRightStick:
                best(finish(g.rightStick));
                break;
            case Base::PadLeftTrigger:
                best(finish({g.leftTrigger, 0}));
                break;
            case Base::PadRightTrigger:
                best(finish({g.rightTrigger, 0}));
                break;
            case Base::PadButton:
                // index comes from PadButtons, whose values lie inside an array sized by
                // SDL_CONTROLLER_BUTTON_MAX.
                best(button(g.buttons[static_cast<size_t>(index)]));
                break;
            case Base::PadDpad: {
                const auto& b = g.buttons;
                if (part == Part::Whole) {
                    // Opposite buttons held together cancel to 0. A diagonal has length about
                    // 1.41, as nothing is normalised here.
                    Vec2 d(float(b[SDL_CONTROLLER_BUTTON_DPAD_RIGHT].held) -
                               float(b[SDL_CONTROLLER_BUTTON_DPAD_LEFT].held),
                           float(b[SDL_CONTROLLER_BUTTON_DPAD_UP].held) -
                               float(b[SDL_CONTROLLER_BUTTON_DPAD_DOWN].held));
                    best(finish(d));
                } else {
                    SDL_GameControllerButton which = part == Part::Up     ? SDL_CONTROLLER_BUTTON_DPAD_UP
                                                     : part == Part::Down ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                                                     : part == Part::Left ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                                                                          : SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
                    // X and Y each combine two buttons, so they go through the vector, and the
                    // value of `which` is not used for them.
                    if (part == Part::X || part == Part::Y) {
                        Vec2 d(float(b[SDL_CONTROLLER_BUTTON_DPAD_RIGHT].held) -
                                   float(b[SDL_CONTROLLER_BUTTON_DPAD_LEFT].held),
                               float(b[SDL_CONTROLLER_BUTTON_DPAD_UP].held) -
                                   float(b[SDL_CONTROLLER_BUTTON_DPAD_DOWN].held));
                        best(finish(d));
                    } else {
                        // A single direction reads its own button, which keeps pressedThisFrame;
                        // going through finish would lose it.
                        best(button(b[which]));
                    }
                }
                break;
            }
            default:
                break;
        }
    }
    for (const JoystickState& j : input->joysticks()) {
        // An index beyond this device's axes reads 0, so joysticks with different axis counts can
        // share one binding.
        auto axis = [&](int i) {
            return i >= 0 && static_cast<size_t>(i) < j.axes.size() ? j.axes[i] : 0.0f;
        };
        switch (base) {
            // SDL's stick y points down; the path's stick is y up.
            case Base::JoyStick:
                // Fixed to axes 0 and 1; the JoystickAxisMap has no effect on "stick".
                best(finish({axis(0), -axis(1)}));
                break;
            case Base::JoyAxis:
                // Keeps SDL's sign, so where "stick/y" reads 0.5, "axis1" reads -0.5 on the same
                // device.
                best(finish({axis(index), 0}));
                break;
            case Base::JoyButton:
                // A joystick without this button is no candidate, so present stays false unless
                // some device has it.
                if (static_cast<size_t>(index) < j.buttons.size()) best(button(j.buttons[index]));
                break;
            case Base::JoyHat:
                // Just the first hat is read, and devices without one are skipped.
                if (!j.hats.empty()) best(finish(HatVector(j.hats[0])));
                break;
            default:
                break;
        }
    }
    return out;
}

}  // namespace TarnEngine
