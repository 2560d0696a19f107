#pragma once
// Tween shortcuts. Each returns a tween already playing (from the next animation phase),
// targeted at what it animates, so Tweens::Kill(target) stops it and the target's
// destruction stops it safely. Durations and delays in seconds; angles in degrees.
#include <functional>

#include "platform/core/Math.h"
#include "platform/ui/tween/Sequence.h"
#include "platform/ui/tween/Tweener.h"

namespace TarnEngine {

class Transform;
class Graphic;
class CanvasGroup;
class RectTransform;

enum class RotateMode {
    Fast,           // shortest way round on each axis (never more than 180 degrees)
    FastBeyond360,  // numerically from the current angles to the given ones: full turns allowed
};

namespace Tweens {

using FloatTween = std::shared_ptr<Tweener<float>>;
using Vec2Tween = std::shared_ptr<Tweener<Vec2>>;
using Vec3Tween = std::shared_ptr<Tweener<Vec3>>;

Vec3Tween ScaleTo(Transform* t, const Vec3& scale, float duration);
Vec3Tween ScaleTo(Transform* t, float uniformScale, float duration);
FloatTween ScaleX(Transform* t, float x, float duration);
FloatTween ScaleY(Transform* t, float y, float duration);

Vec3Tween MoveTo(Transform* t, const Vec3& worldPosition, float duration);
Vec3Tween LocalMoveTo(Transform* t, const Vec3& localPosition, float duration);
FloatTween LocalMoveX(Transform* t, float x, float duration);
FloatTween LocalMoveY(Transform* t, float y, float duration);
Vec2Tween AnchorPosTo(RectTransform* rt, const Vec2& anchoredPosition, float duration);

Vec3Tween RotateTo(Transform* t, const Vec3& worldEuler, float duration, RotateMode mode = RotateMode::Fast);
Vec3Tween LocalRotateTo(Transform* t, const Vec3& localEuler, float duration,
                        RotateMode mode = RotateMode::Fast);

FloatTween Fade(Graphic* g, float alpha, float duration);  // Image, Text
FloatTween Fade(CanvasGroup* g, float alpha, float duration);
std::shared_ptr<Tweener<Vec4>> ColorTo(Graphic* g, const Color& color, float duration);

// Value tweens: setter receives each new value; pair with OnUpdate/OnComplete as needed.
FloatTween To(std::function<float()> getter, std::function<void(const float&)> setter, float end,
              float duration);
Vec2Tween To(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, const Vec2& end,
             float duration);
Vec3Tween To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& end,
             float duration);
// Integer values, rounded half away from zero.
FloatTween ToInt(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);

SequencePtr NewSequence();
// Calls fn after `delay` seconds (real seconds when unscaledTime).
SequencePtr DelayedCall(float delay, std::function<void()> fn, bool unscaledTime = false);

int Kill(const void* target, bool complete = false);
bool IsTweening(const void* target);

}  // namespace Tweens
}  // namespace TarnEngine
