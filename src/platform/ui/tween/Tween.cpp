/*
 * Turns elapsed seconds into a shown value for one tween and fires its callbacks along the way.
 * Advance uses up the delay, lets EnsureStarted capture the start values once, then gives a
 * timeline position to MoveTo, which splits it into a loop index and a time within that loop and
 * shows it through the virtual Apply. Complete, Goto and SetNestedPosition end in the same MoveTo,
 * while Restart resets the state and calls Apply itself. User callbacks may kill the tween
 * halfway, hence the repeated _killed checks.
 */
#include "platform/ui/tween/Tween.h"

#include <cmath>

#include "platform/ui/tween/TweenSystem.h"

namespace TarnEngine {
namespace {
constexpr int kMaxLoopsPerUpdate = 10000;  // a huge delta on a short loop skips ahead instead
}

// Negative and NaN durations fail the comparison and become 0, which MoveTo plays as an instant
// tween.
Tween::Tween(float duration) : _duration(duration > 0 ? duration : 0) {}

TweenPtr Tween::SetEase(Ease ease) {
    _ease = ease;
    return Self();
}
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // -5 becomes -1 and 0 becomes 1, so _loops is never 0 and a negative value can only mean
    // endless.
    _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _loopType = type;
    return Self();
}
TweenPtr Tween::SetDelay(float seconds) {
    _delay = seconds > 0 ? seconds : 0;
    return Self();
}
TweenPtr Tween::SetRelative(bool relative) {
    _relative = relative;
    return Self();
}
TweenPtr Tween::SetUpdate(bool unscaledTime) {
    _unscaled = unscaledTime;
    return Self();
}
TweenPtr Tween::SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return Self();
}
TweenPtr Tween::SetTarget(const void* target, const Object* lifeOwner) {
    _target = target;
    // The flag is needed because an empty weak_ptr also reports expired: without it, a tween that
    // has no owner would look dead.
    _hasTargetToken = lifeOwner != nullptr;
    _targetToken = lifeOwner ? lifeOwner->LifeToken() : std::weak_ptr<char>();
    return Self();
}
TweenPtr Tween::OnStart(Callback cb) {
    _onStart = std::move(cb);
    return Self();
}
TweenPtr Tween::OnUpdate(Callback cb) {
    _onUpdate = std::move(cb);
    return Self();
}
TweenPtr Tween::OnStepComplete(Callback cb) {
    _onStepComplete = std::move(cb);
    return Self();
}
TweenPtr Tween::OnComplete(Callback cb) {
    _onComplete = std::move(cb);
    return Self();
}
TweenPtr Tween::OnKill(Callback cb) {
    _onKill = std::move(cb);
    return Self();
}

void Tween::Play() {
    if (!_killed) _playing = true;
}
void Tween::Pause() {
    if (!_killed) _playing = false;
}
void Tween::TogglePause() {
    if (!_killed) _playing = !_playing;
}

void Tween::Restart(bool includeDelay) {
    if (_killed) return;
    _position = 0;
    _loop = 0;
    _complete = false;
    if (includeDelay) _delayElapsed = 0;
    // Before the first start no start values exist to show. _started stays true, so a restart
    // reuses the captured values and does not fire OnStart again.
    if (_started && TargetAlive()) Apply(LocalTime(0, 0), 0, true);
    _playing = true;
}

void Tween::Rewind() {
    Restart(true);
    _playing = false;
}

void Tween::Complete() {
    if (_killed || _loops < 0 || _complete) return;
    if (!TargetAlive()) return;
    _delayElapsed = _delay;
    EnsureStarted();
    // A top-level tween may auto-kill here; a nested one stays alive so its sequence can play it
    // again.
    if (!_killed) MoveTo(Duration(true), !_inSequence);
}

void Tween::Kill(bool complete) {
    if (_killed) return;
    if (complete) {
        Complete();
        // Complete may already have auto-killed the tween and called OnKill; this check keeps it
        // from running twice.
        if (_killed) return;
    }
    Finish(true);
}

void Tween::Goto(float position, bool andPlay) {
    if (_killed || !TargetAlive()) return;
    _delayElapsed = _delay;
    EnsureStarted();
    if (_killed) return;
    MoveTo(position, !_inSequence);
    if (!_killed) _playing = andPlay;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return _duration;
    if (_loops < 0) return std::numeric_limits<float>::infinity();
    return _duration * static_cast<float>(_loops);
}

float Tween::Elapsed(bool includeLoops) const {
    // With a duration of 2 and position 5, _loop is 2 and the time within the loop is 1.
    return includeLoops ? _position : _position - static_cast<float>(_loop) * _duration;
}

bool Tween::TargetAlive() const {
    return !_hasTargetToken || !_targetToken.expired();
}

void Tween::EnsureStarted() {
    if (_started) return;
    // Set before the callback, so an OnStart that calls Goto or Complete does not start the tween
    // again.
    _started = true;
    Startup();
    if (_onStart) _onStart();
}

void Tween::Advance(float dt) {
    if (_killed || !_playing || _complete) return;
    if (!TargetAlive()) {
        _killed = true;  // stop without calling back into a dead target's owner
        return;
    }
    if (_delayElapsed < _delay) {
        _delayElapsed += dt;
        if (_delayElapsed < _delay) return;
        // Time left over from the delay goes into the motion: delay 0.5, elapsed 0.4 and dt 0.2
        // give a first step of 0.1.
        dt = _delayElapsed - _delay;
        _delayElapsed = _delay;
    }
    EnsureStarted();
    if (_killed) return;
    MoveTo(_position + dt, true);
}

void Tween::SetNestedPosition(float position) {
    if (_killed) return;
    EnsureStarted();
    MoveTo(position, false);
}

float Tween::LocalTime(int loop, float t) const {
    // Odd loops are mirrored: with duration 2, t = 0.5 in loop 1 shows 1.5.
    if (_loopType == LoopType::Yoyo && loop % 2 == 1) return _duration - t;
    return t;
}

void Tween::MoveTo(float position, bool fromSystem) {
    const float total = Duration(true);
    // Written as a negation so that NaN also becomes 0.
    if (!(position > 0)) position = 0;
    if (position > total) position = total;
    const bool wasComplete = _complete;

    if (_duration <= 0) {
        // Instant: show the end at once (an endless instant tween ends after one pass).
        _loop = _loops > 0 ? _loops - 1 : 0;
        _position = 0;
        Apply(LocalTime(_loop, 0), _loop, false);
        if (_onUpdate) _onUpdate();
        if (_killed) return;
        _complete = true;
    } else {
        const int lastLoop = _loops < 0 ? std::numeric_limits<int>::max() : _loops - 1;
        double loopOf = std::floor(static_cast<double>(position) / _duration);
        // The clamp keeps the exact end inside the last loop: duration 2, 3 loops and position 6
        // give floor 3, clamped to 2, so t is 2 and the end value shows.
        int newLoop = loopOf >= lastLoop ? lastLoop : static_cast<int>(loopOf);
        if (newLoop < _loop) {
            _loop = newLoop;  // moving backwards (a yoyo sequence or Goto)
        } else {
            int crossed = 0;
            while (_loop < newLoop) {
                Apply(LocalTime(_loop, _duration), _loop, false);
                if (_onStepComplete) _onStepComplete();
                if (_killed) return;
                if (++crossed > kMaxLoopsPerUpdate) _loop = newLoop - 1;
                ++_loop;
                // Yoyo loops meet at the same value, so only the other loop types report a jump.
                Apply(LocalTime(_loop, 0), _loop, _loopType != LoopType::Yoyo);
            }
        }
        _position = position;
        float t = position - static_cast<float>(_loop) * _duration;
        if (t > _duration) t = _duration;
        Apply(LocalTime(_loop, t), _loop, false);
        if (_onUpdate) _onUpdate();
        if (_killed) return;
        _complete = position >= total;
    }

    if (_complete && !wasComplete) {
        // The loop above covers only inner boundaries, so the last loop reports here: 3 loops give
        // 2 + 1 step callbacks.
        if (_onStepComplete) _onStepComplete();
        if (_killed) return;
        if (_onComplete) _onComplete();
        if (_killed) return;
        if (fromSystem && _autoKill) Finish(true);
    }
}

void Tween::Finish(bool callKill) {
    // Flags change before the callback, so a Kill made inside OnKill returns at once.
    _killed = true;
    _playing = false;
    if (callKill && _onKill) _onKill();
}

}  // namespace TarnEngine
