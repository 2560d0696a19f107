/*
 * Turns processor text such as "invert,scale(factor=2)" into an ordered list of small numeric
 * steps and runs them on a float or a Vec2. ParseProcessors gets names and parameters from
 * ParseNameAndParametersList, and InputProcessor::From checks them and stores up to three numbers
 * per step. ApplyAll then feeds the output of one step into the next. Range checks happen while
 * parsing, and the Apply methods rely on them to avoid dividing by zero.
 */
#include "platform/input/InputProcessors.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace TarnEngine {

namespace {
// Text of nothing but whitespace gives an empty string; the npos test must come first, since a and
// b are not usable positions then.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Rescales what lies beyond the dead zone, so output grows from 0 at lo instead of jumping. With
// lo 0.125 and hi 0.925, 0.525 gives 0.4 / 0.8 = 0.5, -0.525 gives -0.5, and 0.925 or more gives
// 1.
float AxisDeadzone(float v, float lo, float hi) {
    float a = std::fabs(v);
    if (a < lo) return 0;
    float t = hi > lo ? std::min(1.0f, (a - lo) / (hi - lo)) : 1.0f;
    return v < 0 ? -t : t;
}
}  // namespace

// Empty text is a valid empty list. Names and keys come out in lower case, which
// InputProcessor::From depends on. A comma at the very end is accepted, but two in a row give an
// empty name and fail.
std::optional<std::vector<NameAndParameters>> ParseNameAndParametersList(const std::string& text,
                                                                         std::string& error) {
    std::vector<NameAndParameters> out;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        size_t nameEnd = text.find_first_of("(,", i);
        if (nameEnd == std::string::npos) nameEnd = n;
        NameAndParameters np;
        np.name = Lower(Trim(text.substr(i, nameEnd - i)));
        if (np.name.empty()) {
            error = "empty name in '" + text + "'";
            return std::nullopt;
        }
        i = nameEnd;
        if (i < n && text[i] == '(') {
            // The first ')' ends the parameters, so they cannot be nested.
            size_t close = text.find(')', i);
            if (close == std::string::npos) {
                error = "missing ')' in '" + text + "'";
                return std::nullopt;
            }
            std::string inner = text.substr(i + 1, close - i - 1);
            size_t p = 0;
            // Blank parentheses mean no parameters. p may equal inner.size() after a trailing
            // comma, which yields an empty item and so an error.
            while (p <= inner.size() && !Trim(inner).empty()) {
                size_t comma = inner.find(',', p);
                std::string item =
                    Trim(inner.substr(p, comma == std::string::npos ? std::string::npos : comma - p));
                size_t eq = item.find('=');
                if (eq == std::string::npos) {
                    error = "parameter '" + item + "' of '" + np.name + "' needs name=value";
                    return std::nullopt;
                }
                std::string key = Lower(Trim(item.substr(0, eq))), val = Lower(Trim(item.substr(eq + 1)));
                float f = 0;
                // Parameters are stored as floats, so flags become 1 and 0.
                if (val == "true")
                    f = 1;
                else if (val == "false")
                    f = 0;
                else {
                    char* end = nullptr;
                    f = std::strtof(val.c_str(), &end);
                    // The whole value must be consumed, so "2x" fails, as do infinity and NaN. The
                    // empty test is needed because strtof on an empty string also stops at the
                    // terminator.
                    if (val.empty() || *end != '\0' || !std::isfinite(f)) {
                        error = "parameter '" + key + "' of '" + np.name + "' is not a number: '" + val + "'";
                        return std::nullopt;
                    }
                }
                // A repeated key keeps its last value.
                np.params[key] = f;
                if (comma == std::string::npos) break;
                p = comma + 1;
            }
            i = close + 1;
            while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        }
        out.push_back(std::move(np));
        if (i < n) {
            // Reachable just after a ')', since a bare name already ends at a comma or the end of
            // the text: "invert() scale" fails here.
            if (text[i] != ',') {
                error = "expected ',' after '" + out.back().name + "' in '" + text + "'";
                return std::nullopt;
            }
            ++i;
        }
    }
    return out;
}

// Matches lower-case names, and returns nullopt with `error` set for an unknown name or an
// unusable range.
std::optional<InputProcessor> InputProcessor::From(const NameAndParameters& np, std::string& error) {
    InputProcessor p;
    const std::string& n = np.name;
    if (n == "scale") {
        p._kind = Kind::Scale;
        p._a = np.Get("factor", 1);
    } else if (n == "scalevector2") {
        p._kind = Kind::ScaleVector2;
        p._a = np.Get("x", 1);
        p._b = np.Get("y", 1);
    } else if (n == "invert") {
        p._kind = Kind::Invert;
    } else if (n == "invertvector2") {
        p._kind = Kind::InvertVector2;
        // These are flags, tested against 0: "invertVector2(invertX=false)" stores 0 in _a and
        // leaves x alone while y is still flipped.
        p._a = np.Get("invertx", 1);
        p._b = np.Get("inverty", 1);
    } else if (n == "clamp") {
        p._kind = Kind::Clamp;
        p._a = np.Get("min", 0);
        p._b = np.Get("max", 0);
        // std::clamp has undefined behaviour when its lower bound is above the upper one.
        if (p._a > p._b) {
            error = "clamp min is above max";
            return std::nullopt;
        }
    } else if (n == "normalize") {
        p._kind = Kind::Normalize;
        p._a = np.Get("min", 0);
        p._b = np.Get("max", 1);
        // With zero equal to min, Apply takes its plain 0 to 1 mapping.
        p._c = np.Get("zero", p._a);
        // Apply divides by max - min. A min above max is allowed and reverses the direction.
        if (p._a == p._b) {
            error = "normalize min equals max";
            return std::nullopt;
        }
    } else if (n == "axisdeadzone" || n == "stickdeadzone") {
        p._kind = n == "axisdeadzone" ? Kind::AxisDeadzone : Kind::StickDeadzone;
        p._a = np.Get("min", 0.125f);
        p._b = np.Get("max", 0.925f);
        if (p._a < 0 || p._b <= p._a) {
            error = "dead zone needs 0 <= min < max";
            return std::nullopt;
        }
    } else {
        error = "unknown processor '" + n + "'";
        return std::nullopt;
    }
    return p;
}

// On a single float the two-axis kinds use their x parameter alone.
float InputProcessor::Apply(float v) const {
    switch (_kind) {
        case Kind::Scale:
            return v * _a;
        case Kind::ScaleVector2:
            return v * _a;
        case Kind::Invert:
            return -v;
        case Kind::InvertVector2:
            return _a != 0 ? -v : v;
        case Kind::Clamp:
            return std::clamp(v, _a, _b);
        case Kind::Normalize: {
            // min maps to 0 and max to 1; with `zero` strictly inside the range, zero maps to 0
            // and the sides to -1 and 1 (a centred axis).
            const float lo = _a, hi = _b, zero = _c;
            // The product is negative just when zero lies strictly between the ends, whichever end
            // is larger.
            const bool inside = (zero - lo) * (zero - hi) < 0;
            if (!inside) return (v - lo) / (hi - lo);
            // Picks the side of zero that v is on. With min 0, max 1 and zero 0.5, 0.75 gives 0.25
            // / 0.5 = 0.5, and 0.25 goes to the next line and gives -0.5.
            if ((v - zero) * (hi - zero) >= 0) return (v - zero) / (hi - zero);
            return -(v - zero) / (lo - zero);
        }
        case Kind::AxisDeadzone:
        case Kind::StickDeadzone:
            return AxisDeadzone(v, _a, _b);
    }
    return v;
}

Vec2 InputProcessor::Apply(Vec2 v) const {
    switch (_kind) {
        case Kind::ScaleVector2:
            return {v.x * _a, v.y * _b};
        case Kind::InvertVector2:
            return {_a != 0 ? -v.x : v.x, _b != 0 ? -v.y : v.y};
        case Kind::StickDeadzone: {
            // Works on the length, so the direction is kept. With the default limits (0.315, 0.42)
            // has length 0.525, which scales to 0.5 and gives (0.3, 0.4).
            const float m = glm::length(v);
            // The m == 0 test matters when min is 0, where a centred stick would otherwise divide
            // by zero.
            if (m < _a || m == 0) return {0, 0};
            return v / m * std::min(1.0f, (m - _a) / (_b - _a));
        }
        default:
            // The remaining kinds treat x and y separately, so an axis dead zone turns (0.1, 1)
            // into (0, 1).
            return {Apply(v.x), Apply(v.y)};
    }
}

// All or nothing: one bad entry discards the whole list.
std::optional<ProcessorList> ParseProcessors(const std::string& text, std::string& error) {
    auto items = ParseNameAndParametersList(text, error);
    if (!items) return std::nullopt;
    ProcessorList out;
    for (const auto& np : *items) {
        auto p = InputProcessor::From(np, error);
        if (!p) return std::nullopt;
        out.push_back(*p);
    }
    return out;
}

float ApplyAll(const ProcessorList& list, float v) {
    // Order matters: for -0.5, "invert,clamp(min=0,max=1)" gives 0.5, while the reverse order
    // gives 0. An empty list returns v unchanged.
    for (const auto& p : list) v = p.Apply(v);
    return v;
}

Vec2 ApplyAll(const ProcessorList& list, Vec2 v) {
    // Uses the Vec2 overload, so a stick dead zone sees both axes together; running the float
    // version on x and y would give a different result.
    for (const auto& p : list) v = p.Apply(v);
    return v;
}

}  // namespace TarnEngine
