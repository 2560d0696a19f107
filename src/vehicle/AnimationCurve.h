#pragma once
// A value over a parameter (torque over rpm, steer angle over speed): cubic Hermite between
// keys, constant beyond the first and last key.
#include <vector>

namespace TarnGame {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {}

    // Keys through (time, value) pairs with auto-smooth tangents: the slope between the two
    // neighbours inside, flat at the end keys.
    static AnimationCurve Smooth(const std::vector<std::pair<float, float>>& points);
    // Keys with flat (zero) tangents.
    static AnimationCurve Flat(const std::vector<std::pair<float, float>>& points);

    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }
    bool empty() const { return _keys.empty(); }

private:
    std::vector<Keyframe> _keys;  // sorted by time
};

}  // namespace TarnGame
