/*
 * Builds keyed curves and reads them. Both builders sort their points first, because Evaluate
 * finds its segment by binary search and needs ascending times.
 */
#include "vehicle/AnimationCurve.h"

#include <algorithm>

namespace TarnGame {

namespace {
std::vector<Keyframe> Sorted(const std::vector<std::pair<float, float>>& points) {
    std::vector<Keyframe> keys;
    keys.reserve(points.size());
    for (auto& [t, v] : points) keys.push_back({t, v, 0, 0});
    // Stable, so points with equal times keep the order they were given in.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return keys;
}
}  // namespace

AnimationCurve AnimationCurve::Smooth(const std::vector<std::pair<float, float>>& points) {
    auto keys = Sorted(points);
    // Written as i + 1 < size so that an empty list doesn't wrap the unsigned count. Keys (0, 0),
    // (1, 30), (4, 40) give the middle one a slope of 40 / 4 = 10.
    for (size_t i = 1; i + 1 < keys.size(); ++i) {
        float dt = keys[i + 1].time - keys[i - 1].time;
        float slope = dt > 0 ? (keys[i + 1].value - keys[i - 1].value) / dt : 0;
        keys[i].inTangent = keys[i].outTangent = slope;
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Flat(const std::vector<std::pair<float, float>>& points) {
    return AnimationCurve(Sorted(points));
}

float AnimationCurve::Evaluate(float t) const {
    if (_keys.empty()) return 0;
    if (t <= _keys.front().time) return _keys.front().value;
    if (t >= _keys.back().time) return _keys.back().value;
    // The two returns above guarantee a key on each side of t.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), t,
                               [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the 0..1 segment.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace TarnGame
