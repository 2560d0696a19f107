#pragma once
// Easing curves: map the normalised time of a tween (0..1) to its progress. Every curve gives
// 0 at 0 and 1 at 1; the Back curves overshoot in between.
namespace TarnEngine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// t is clamped to 0..1.
float EvaluateEase(Ease ease, float t);

}  // namespace TarnEngine
