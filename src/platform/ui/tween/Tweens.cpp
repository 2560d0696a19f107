/*
 * Builds ready-made tweens by wrapping a property's read and write in a getter and a setter. Make
 * creates and registers the tween, then ties it to a target for Kill and to an owner whose
 * destruction stops it. The lambdas hold raw pointers, so that owner link is what keeps Advance
 * from calling them after the object is gone. The getter runs when the tween starts, not when it
 * is created, so changes made in between count.
 */
#include "platform/ui/tween/Tweens.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/tween/TweenSystem.h"

namespace TarnEngine::Tweens {
namespace {
// target is only compared by address, while owner supplies the life token; they may be different
// objects, as with a Transform and its game object.
template <typename T>
std::shared_ptr<Tweener<T>> Make(std::function<T()> get, std::function<void(const T&)> set, const T& end,
                                 float d, const void* target, const Object* owner) {
    auto t = Tweener<T>::Create(std::move(get), std::move(set), end, d);
    t->SetTarget(target, owner);
    return t;
}

// Fast: each axis takes the short way (at most 180 degrees). FastBeyond360 keeps the numbers.
void RotationHook(const std::shared_ptr<Tweener<Vec3>>& t, RotateMode mode) {
    if (mode != RotateMode::Fast) return;
    t->SetStartHook([](const Vec3& start, Vec3& end) {
        // From 350 to 10 the difference is 20, so the end becomes 370 and plain interpolation
        // turns 20 degrees forward instead of 340 back. The hook runs after a relative end has
        // been added up, so a relative 270 from 0 turns into -90.
        for (int i = 0; i < 3; ++i) end[i] = start[i] + Mathf::DeltaAngle(start[i], end[i]);
    });
}

// Angles near 360 read back as small negatives' wrap; show 0..360 as read.
Vec3 Euler(const Quat& q) {
    return Quaternion::EulerAngles(q);
}
}  // namespace

// The Transform is the target and its game object the owner, so Kill must be given the Transform
// pointer; the game object's pointer does not match.
Vec3Tween ScaleTo(Transform* t, const Vec3& scale, float duration) {
    return Make<Vec3>([t] { return t->localScale(); }, [t](const Vec3& v) { t->SetLocalScale(v); }, scale,
                      duration, t, t ? t->gameObject() : nullptr);
}
Vec3Tween ScaleTo(Transform* t, float s, float duration) {
    return ScaleTo(t, Vec3(s, s, s), duration);
}

FloatTween ScaleX(Transform* t, float x, float duration) {
    return Make<float>([t] { return t->localScale().x; },
                       [t](const float& v) {
                           // The scale is read again on every step, so y and z keep what other
                           // code or a parallel ScaleY has written. ScaleTo, by contrast,
                           // overwrites all three axes.
                           Vec3 s = t->localScale();
                           t->SetLocalScale({v, s.y, s.z});
                       },
                       x, duration, t, t ? t->gameObject() : nullptr);
}
FloatTween ScaleY(Transform* t, float y, float duration) {
    return Make<float>([t] { return t->localScale().y; },
                       [t](const float& v) {
                           Vec3 s = t->localScale();
                           t->SetLocalScale({s.x, v, s.z});
                       },
                       y, duration, t, t ? t->gameObject() : nullptr);
}

// Start and end are both world positions and each step writes a world position, so a parent that
// moves meanwhile does not shift the path.
Vec3Tween MoveTo(Transform* t, const Vec3& p, float duration) {
    return Make<Vec3>([t] { return t->position(); }, [t](const Vec3& v) { t->SetPosition(v); }, p, duration,
                      t, t ? t->gameObject() : nullptr);
}
Vec3Tween LocalMoveTo(Transform* t, const Vec3& p, float duration) {
    return Make<Vec3>([t] { return t->localPosition(); }, [t](const Vec3& v) { t->SetLocalPosition(v); }, p,
                      duration, t, t ? t->gameObject() : nullptr);
}
FloatTween LocalMoveX(Transform* t, float x, float duration) {
    return Make<float>([t] { return t->localPosition().x; },
                       [t](const float& v) {
                           Vec3 p = t->localPosition();
                           t->SetLocalPosition({v, p.y, p.z});
                       },
                       x, duration, t, t ? t->gameObject() : nullptr);
}
FloatTween LocalMoveY(Transform* t, float y, float duration) {
    return Make<float>([t] { return t->localPosition().y; },
                       [t](const float& v) {
                           // Only y is replaced, so this can run beside LocalMoveX; giving the two
                           // different eases bends the path into a curve.
                           Vec3 p = t->localPosition();
                           t->SetLocalPosition({p.x, v, p.z});
                       },
                       y, duration, t, t ? t->gameObject() : nullptr);
}
Vec2Tween AnchorPosTo(RectTransform* rt, const Vec2& p, float duration) {
    // The RectTransform serves as both target and owner.
    return Make<Vec2>([rt] { return rt->anchoredPosition(); },
                      [rt](const Vec2& v) { rt->SetAnchoredPosition(v); }, p, duration, rt, rt);
}

Vec3Tween RotateTo(Transform* t, const Vec3& euler, float duration, RotateMode mode) {
    auto tw = Make<Vec3>([t] { return Euler(t->rotation()); }, [t](const Vec3& v) { t->SetEulerAngles(v); },
                         euler, duration, t, t ? t->gameObject() : nullptr);
    // Setting the hook after creation is early enough, because the tween first starts in a later
    // Animate pass. The angles are interpolated axis by axis, not as a quaternion, which is what
    // lets FastBeyond360 make full turns.
    RotationHook(tw, mode);
    return tw;
}
Vec3Tween LocalRotateTo(Transform* t, const Vec3& euler, float duration, RotateMode mode) {
    auto tw = Make<Vec3>([t] { return Euler(t->localRotation()); },
                         [t](const Vec3& v) { t->SetLocalEulerAngles(v); }, euler, duration, t,
                         t ? t->gameObject() : nullptr);
    RotationHook(tw, mode);
    return tw;
}

FloatTween Fade(Graphic* g, float alpha, float duration) {
    // Touches alpha only, leaving the colour channels to others. ColorTo writes alpha as well, so
    // if both run on one graphic, the one created later is stepped last and its alpha stays.
    return Make<float>([g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, alpha, duration,
                       g, g);
}
FloatTween Fade(CanvasGroup* g, float alpha, float duration) {
    return Make<float>([g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, alpha, duration, g,
                       g);
}
std::shared_ptr<Tweener<Vec4>> ColorTo(Graphic* g, const Color& c, float duration) {
    // The colour travels as a Vec4, with r, g, b, a in x, y, z, w, and goes through the same add,
    // subtract and scale steps as the other vector tweens.
    return Make<Vec4>([g] { return Vec4(g->color.r, g->color.g, g->color.b, g->color.a); },
                      [g](const Vec4& v) { g->color = Color(v.x, v.y, v.z, v.w); }, Vec4(c.r, c.g, c.b, c.a),
                      duration, g, g);
}

FloatTween To(std::function<float()> getter, std::function<void(const float&)> setter, float end,
              float duration) {
    // With no target, Tweens::Kill cannot find this tween, and with no owner nothing stops it when
    // captured objects die. Keep the returned pointer to kill it, or call SetTarget on it.
    return Make<float>(std::move(getter), std::move(setter), end, duration, nullptr, nullptr);
}
Vec2Tween To(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, const Vec2& end,
             float duration) {
    return Make<Vec2>(std::move(getter), std::move(setter), end, duration, nullptr, nullptr);
}
Vec3Tween To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& end,
             float duration) {
    return Make<Vec3>(std::move(getter), std::move(setter), end, duration, nullptr, nullptr);
}
FloatTween ToInt(std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
    return Make<float>([g = std::move(getter)] { return static_cast<float>(g()); },
                       [s = std::move(setter)](const float& v) { s(static_cast<int>(std::lround(v))); },
                       static_cast<float>(end), duration, nullptr, nullptr);
}

SequencePtr NewSequence() {
    return Sequence::Create();
}

SequencePtr DelayedCall(float delay, std::function<void()> fn, bool unscaledTime) {
    auto s = Sequence::Create();
    // The wait is an interval inside the timeline, and the callback sits right at its end. Killing
    // the returned sequence before then cancels the call.
    s->AppendInterval(delay)->AppendCallback(std::move(fn));
    // A separate statement because SetUpdate returns a TweenPtr, while the caller gets the
    // SequencePtr. It is set on the sequence, since that is what the system steps.
    s->SetUpdate(unscaledTime);
    return s;
}

int Kill(const void* target, bool complete) {
    TweenSystem* sys = TweenSystem::Instance();
    // Without a running system nothing can be playing, so the count is 0.
    return sys ? sys->Kill(target, complete) : 0;
}

bool IsTweening(const void* target) {
    TweenSystem* sys = TweenSystem::Instance();
    return sys && sys->IsTweening(target);
}

}  // namespace TarnEngine::Tweens
