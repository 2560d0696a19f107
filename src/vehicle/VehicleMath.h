#pragma once
// Float clamp that takes integer literals for its bounds without ambiguity, and the speed unit
// the car's figures use.
#include "platform/core/Math.h"

namespace TarnGame {
inline constexpr float kKmhPerMs = 3.6f;  ///< km/h in one m/s
inline float Clampf(float v, float lo, float hi) {
    return TarnEngine::Mathf::Clamp(v, lo, hi);
}
}  // namespace TarnGame
