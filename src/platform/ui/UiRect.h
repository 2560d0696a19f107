#pragma once
// An axis-aligned rectangle: x, y of its lower-left corner, width and height (canvas units
// or screen pixels, y up).
#include <algorithm>

#include "platform/core/Math.h"

namespace TarnEngine {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vec2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    static UiRect MinMax(const Vec2& mn, const Vec2& mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
    UiRect Intersect(const UiRect& o) const {
        Vec2 mn = glm::max(min(), o.min()), mx = glm::min(max(), o.max());
        mx = glm::max(mn, mx);
        return MinMax(mn, mx);
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace TarnEngine
