#pragma once
// Routines: C++20 coroutines started on a component. A routine runs synchronously up to its
// first wait; it stops when its component's object is deactivated or destroyed.
//
//   Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds(0.5f); } }
//   StartRoutine(Blink());
//
// Waits: WaitForSeconds (scaled time, stands still at timeScale 0), WaitForSecondsRealtime,
// NextFrame (after the next frame's Update), EndOfFrame (after this frame's render),
// NextFixedStep (after the next physics step), WaitUntil(pred) (checked each frame after
// Update), and co_await of another Routine (runs it to completion as a sub-routine).
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace TarnEngine {

class Component;
class RoutineRunner;

enum class WaitKind { None, Frame, Seconds, Realtime, EndOfFrame, FixedStep, Until };

class Routine {
public:
    struct promise_type {
        RoutineRunner* runner = nullptr;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = o._h;
            o._h = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }
    Handle Release() {
        Handle h = _h;
        _h = nullptr;
        return h;
    }
    bool Valid() const { return static_cast<bool>(_h); }

    // co_await on a routine inside another one runs it as a sub-routine.
    bool await_ready() const noexcept { return !_h; }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle _h;
};

// Handle to a started routine, for StopRoutine and for checking whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineRunner> r) : _runner(std::move(r)) {}
    bool IsRunning() const;
    void Stop();
    bool operator==(const RoutineHandle& o) const { return _runner.lock() == o._runner.lock(); }

private:
    std::weak_ptr<RoutineRunner> _runner;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {WaitKind::Seconds, seconds, {}};
}
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {WaitKind::Realtime, seconds, {}};
}
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::Frame, 0, {}};
}
inline detail::WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
inline detail::WaitAwaiter NextFixedStep() {
    return {WaitKind::FixedStep, 0, {}};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
    return {WaitKind::Until, 0, std::move(pred)};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> pred) {
    return {WaitKind::Until, 0, [p = std::move(pred)] { return !p(); }};
}

// Internal: the running state of one started routine (its stack of nested coroutines and the
// wait of the innermost one). Owned by the scheduler in the Runtime.
class RoutineRunner {
public:
    RoutineRunner(Component* owner, Routine::Handle root);
    ~RoutineRunner();

    void Resume();  // runs until the innermost routine waits or everything completes
    void Stop();    // frees the coroutine frames (deferred if called from inside the routine)
    bool Done() const { return _stack.empty() || _stopped; }
    Component* Owner() const { return _owner; }

    WaitKind waitKind = WaitKind::None;
    double waitUntilTime = 0;         // scaled or real seconds, by kind
    long long waitFrame = 0;          // frame in which the wait began
    unsigned long long waitPass = 0;  // scheduler pass in which the wait began
    std::function<bool()> waitPredicate;

private:
    friend class Routine;
    friend struct detail::WaitAwaiter;
    void Push(Routine::Handle h);
    void FreeFrames();

    Component* _owner;
    std::weak_ptr<char> _ownerToken;
    std::vector<Routine::Handle> _stack;
    bool _running = false;
    bool _stopped = false;
};

}  // namespace TarnEngine
