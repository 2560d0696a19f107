#pragma once
// Base of every tween: a timeline of `duration` seconds played `loops` times after `delay`
// seconds, driven by the TweenSystem every frame (after Update, before LateUpdate).
//
//   auto t = Tweens::ScaleTo(&transform, Vec3(1.2f), 0.5f);
//   t->SetEase(Ease::OutBack)->SetLoops(-1, LoopType::Yoyo)->OnComplete([] { ... });
//
// A tween plays on its own once created; it is killed when it completes (unless auto-kill is
// off), when Kill is called, or, without touching it, once its target object is destroyed.
// Scaled tweens stand still at time scale 0; SetUpdate(true) plays on the real clock.
// A killed tween is inert: every control call on it does nothing.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/tween/Ease.h"

namespace TarnEngine {

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop continues from where the previous ended (end - start added per loop)
};

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- settings (chainable; take effect for the next update) ----
    TweenPtr SetEase(Ease ease);
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
    TweenPtr SetDelay(float seconds);
    TweenPtr SetRelative(bool relative = true);  // end value = start + given value
    TweenPtr SetUpdate(bool unscaledTime);       // true: real time, ignoring the time scale
    TweenPtr SetAutoKill(bool autoKill);
    // What Kill(target) matches; lifeOwner's destruction stops the tween (null: never).
    TweenPtr SetTarget(const void* target, const Object* lifeOwner);
    TweenPtr OnStart(Callback cb);         // once, when the delay has run out
    TweenPtr OnUpdate(Callback cb);        // after every update that moved it
    TweenPtr OnStepComplete(Callback cb);  // at the end of every loop
    TweenPtr OnComplete(Callback cb);      // once, at the end of the last loop
    TweenPtr OnKill(Callback cb);          // when killed by code or by completing

    // ---- control ----
    void Play();
    void Pause();
    void TogglePause();
    // Back to the start values and playing again (the delay too when includeDelay).
    void Restart(bool includeDelay = true);
    void Rewind();    // back to the start values, paused
    void Complete();  // jump to the end (no-op for infinite loops)
    void Kill(bool complete = false);
    // Jump to a position in seconds on the whole timeline (loops included, delay excluded).
    void Goto(float position, bool andPlay = false);

    // ---- state ----
    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && _playing && !_complete; }
    bool IsComplete() const { return _complete; }
    bool IsInSequence() const { return _inSequence; }
    float Duration(bool includeLoops = true) const;  // +inf for infinite loops
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const { return _loop; }
    float Delay() const { return _delay; }
    int Loops() const { return _loops; }
    bool IsUnscaled() const { return _unscaled; }
    const void* Target() const { return _target; }
    // False once the object the tween animates has been destroyed.
    virtual bool TargetAlive() const;
    virtual bool HasTarget(const void* target) const { return _target == target; }

    // Driven by the TweenSystem (top-level tweens) or the owning sequence (nested ones).
    void Advance(float dt);
    // Nested use: place the tween at `position` (seconds, delay excluded) without auto-kill.
    void SetNestedPosition(float position);
    bool Started() const { return _started; }
    void EnsureStarted();

protected:
    explicit Tween(float duration);
    TweenPtr Self() { return shared_from_this(); }

    // Capture start values (first time the tween starts playing).
    virtual void Startup() {}
    // Show the timeline at localTime (0..duration, already mirrored for yoyo) of loop `loop`;
    // `jump` is true when a restart moves the time back without passing through it.
    virtual void Apply(float localTime, int loop, bool jump) = 0;

    float _duration;
    Ease _ease = Ease::Linear;
    LoopType _loopType = LoopType::Restart;
    bool _relative = false;

private:
    friend class Sequence;
    friend class TweenSystem;
    float LocalTime(int loop, float t) const;
    void MoveTo(float position, bool fromSystem);
    void Finish(bool callKill);

    int _loops = 1;
    float _delay = 0;
    float _delayElapsed = 0;
    float _position = 0;  // seconds on the whole timeline
    int _loop = 0;        // index of the loop the position is in (completed loops)
    bool _unscaled = false;
    bool _autoKill = true;
    bool _playing = true;
    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    bool _inSequence = false;
    const void* _target = nullptr;
    std::weak_ptr<char> _targetToken;
    bool _hasTargetToken = false;
    Callback _onStart, _onUpdate, _onStepComplete, _onComplete, _onKill;
};

namespace detail {
// Hands a new top-level tween to the running TweenSystem.
void RegisterTween(const TweenPtr& tween);
}  // namespace detail

}  // namespace TarnEngine
