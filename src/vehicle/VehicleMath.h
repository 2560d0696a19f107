#pragma once
// Float clamp that takes integer literals for its bounds without ambiguity.
#include "platform/core/Math.h"

namespace TarnGame {
inline float Clampf(float v, float lo, float hi) { return TarnEngine::Mathf::Clamp(v, lo, hi); }
}  // namespace TarnGame
