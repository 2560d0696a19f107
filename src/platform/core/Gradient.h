/*
 * Evaluate looks for the first key at or after t and blends from the key before it, which is why
 * the keys must ascend.
 */
#pragma once
// A colour gradient over 0..1: colour keys at times, linear between them, clamped outside.
#include <algorithm>
#include <vector>

#include "platform/core/Math.h"

namespace TarnEngine {

struct Gradient {
    struct Key {
        float time;  // 0..1
        Color color;
    };
    std::vector<Key> keys;  // ascending times

    Color Evaluate(float t) const {
        // Without this check front() would read an empty vector.
        if (keys.empty()) return Color::White();
        if (t <= keys.front().time) return keys.front().color;
        // Two keys at one time make a hard step: t at that time takes the earlier key, anything
        // above it starts from the later one.
        for (size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].time) {
                const Key& a = keys[i - 1];
                const Key& b = keys[i];
                const float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
                return {a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                        a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
            }
        return keys.back().color;
    }
};

}  // namespace TarnEngine
