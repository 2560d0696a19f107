#pragma once
// Processors shape a control's value: "scale(factor=2)", "scaleVector2(x=0.25,y=0.25)",
// "invert", "invertVector2(invertX=true,invertY=true)", "clamp(min=0,max=1)",
// "normalize(min=1,max=-1,zero=1)", "axisDeadzone(min=0.125,max=0.925)",
// "stickDeadzone(min=0.125,max=0.925)". Names are case-insensitive; lists are comma-separated.
// Interactions and composites use the same "name(param=value,...)" notation.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace TarnEngine {

struct NameAndParameters {
    std::string name;                     // lower case
    std::map<std::string, float> params;  // lower-case keys; true/false read as 1/0
    float Get(const std::string& key, float fallback) const {
        auto it = params.find(key);
        return it == params.end() ? fallback : it->second;
    }
};

// Parses "a(x=1,y=2),b" into its items. Nothing, with `error` set, on bad syntax.
std::optional<std::vector<NameAndParameters>> ParseNameAndParametersList(const std::string& text,
                                                                         std::string& error);

class InputProcessor {
public:
    enum class Kind {
        Scale,
        ScaleVector2,
        Invert,
        InvertVector2,
        Clamp,
        Normalize,
        AxisDeadzone,
        StickDeadzone
    };

    // Nothing, with `error` set, for an unknown name or a bad parameter.
    static std::optional<InputProcessor> From(const NameAndParameters& np, std::string& error);

    float Apply(float v) const;
    Vec2 Apply(Vec2 v) const;
    Kind kind() const { return _kind; }

private:
    Kind _kind = Kind::Scale;
    float _a = 1, _b = 1, _c = 0;  // meaning per kind (factor; x,y; min,max,zero ...)
};

using ProcessorList = std::vector<InputProcessor>;

std::optional<ProcessorList> ParseProcessors(const std::string& text, std::string& error);
float ApplyAll(const ProcessorList& list, float v);
Vec2 ApplyAll(const ProcessorList& list, Vec2 v);

}  // namespace TarnEngine
