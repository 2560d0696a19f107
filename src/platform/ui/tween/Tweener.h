#pragma once
// A tween of one value (float, Vec2, Vec3, Vec4) through a getter and a setter. The start
// value is read when the tween starts (after its delay), unless From() fixed it.
#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/ui/tween/Tween.h"

namespace TarnEngine {

template <typename T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    static std::shared_ptr<Tweener> Create(Getter getter, Setter setter, const T& end, float duration) {
        auto t = std::shared_ptr<Tweener>(new Tweener(std::move(getter), std::move(setter), end, duration));
        detail::RegisterTween(t);
        return t;
    }

    // Play from this value to the current one instead (read at start).
    std::shared_ptr<Tweener> From(const T& from) {
        _hasFrom = true;
        _from = from;
        return std::static_pointer_cast<Tweener>(Self());
    }
    // Called once at start with (start, end) to adjust the end value (rotation modes use it).
    void SetStartHook(std::function<void(const T& start, T& end)> hook) { _startHook = std::move(hook); }

    T startValue() const { return _start; }
    T endValue() const { return _end; }

protected:
    Tweener(Getter g, Setter s, const T& end, float duration)
        : Tween(duration), _getter(std::move(g)), _setter(std::move(s)), _end(end) {}

    void Startup() override {
        T current = _getter ? _getter() : T{};
        if (_hasFrom) {
            _start = _relative ? current + _from : _from;
            _end = current;
        } else {
            _start = current;
            if (_relative) _end = current + _end;
        }
        if (_startHook) _startHook(_start, _end);
    }

    void Apply(float localTime, int loop, bool) override {
        float e = _duration > 0 ? EvaluateEase(_ease, localTime / _duration) : 1.0f;
        T delta = _end - _start;
        T value = _start + delta * e;
        if (_loopType == LoopType::Incremental) value = value + delta * static_cast<float>(loop);
        if (_setter) _setter(value);
    }

private:
    Getter _getter;
    Setter _setter;
    T _start{};
    T _end;
    T _from{};
    bool _hasFrom = false;
    std::function<void(const T&, T&)> _startHook;
};

}  // namespace TarnEngine
