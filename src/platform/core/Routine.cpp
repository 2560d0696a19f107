/*
 * Runs nested coroutines as an explicit stack in which only the innermost is resumed. A co_await
 * on a routine pushes it, a wait records its condition on the runner and hands control back to
 * Resume, and a finished routine is popped so its parent continues. An exception or Stop ends the
 * whole stack.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace TarnEngine {

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    RoutineRunner* runner = parent.promise().runner;
    // The runner takes over the frame, so the awaited Routine's destructor no longer destroys it.
    Handle child = Release();
    runner->Push(child);
    return child;  // the sub-routine starts at once, in this frame
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineRunner* r = h.promise().runner;
    r->waitKind = kind;
    r->waitFrame = Time::frameCount();
    r->waitPass = Runtime::Exists() ? Runtime::Get().RoutinePass() : 0;
    r->waitPredicate = std::move(until);
    if (kind == WaitKind::Seconds)
        r->waitUntilTime = Time::time() + amount;
    else if (kind == WaitKind::Realtime)
        r->waitUntilTime = Time::realtimeSinceStartup() + amount;
}

RoutineRunner::RoutineRunner(Component* owner, Routine::Handle root) : _owner(owner) {
    if (owner) _ownerToken = owner->LifeToken();
    Push(root);
}

RoutineRunner::~RoutineRunner() {
    FreeFrames();
}

void RoutineRunner::Push(Routine::Handle h) {
    h.promise().runner = this;
    _stack.push_back(h);
}

void RoutineRunner::Resume() {
    if (_stopped || _running) return;
    _running = true;
    while (!_stack.empty() && !_stopped) {
        waitKind = WaitKind::None;
        waitPredicate = nullptr;
        _stack.back().resume();
        // Read again after resuming, as a co_await may have pushed a child on top.
        Routine::Handle top = _stack.back();
        if (!top.done()) break;  // the innermost routine waits
        // Copied first because the promise lives in the frame destroyed next.
        std::exception_ptr error = top.promise().error;
        top.destroy();
        _stack.pop_back();
        if (error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error(std::string("Routine stopped by an exception: ") + e.what());
            } catch (...) {
                Log::Error("Routine stopped by an exception");
            }
            _stopped = true;
        }
        // else: the parent (if any) continues after its co_await
    }
    _running = false;
    if (_stopped) FreeFrames();
}

void RoutineRunner::Stop() {
    _stopped = true;
    waitKind = WaitKind::None;
    // A routine that stops itself is still executing in its frame, so Resume frees the stack once
    // it suspends or ends.
    if (!_running) FreeFrames();
}

void RoutineRunner::FreeFrames() {
    while (!_stack.empty()) {
        Routine::Handle h = _stack.back();
        // Popped before destroying, so a destructor in the frame that calls Stop cannot free it
        // twice.
        _stack.pop_back();
        h.destroy();
    }
}

bool RoutineHandle::IsRunning() const {
    auto r = _runner.lock();
    return r && !r->Done();
}

void RoutineHandle::Stop() {
    if (auto r = _runner.lock()) r->Stop();
}

}  // namespace TarnEngine
