#pragma once
// Hands SDK callbacks to the game on the main thread, always in a later frame than the call
// that caused them, so no callback ever re-enters its caller. A persistent pump component
// (created on the first post) drains the queue once per frame, after pending starts and
// before the frame's routines. When the runtime goes away the queue is dropped with it.
//
// Posting is thread-safe; the pump itself is created on the main thread, so a real SDK that
// calls back from its own threads needs one main-thread post (or EnsurePump) first.
#include <cstddef>
#include <functional>

namespace TarnEngine {

class SdkDispatcher {
public:
    // Runs fn in a later frame, on the main thread.
    static void Post(std::function<void()> fn);
    // Runs fn in a later frame once delaySeconds of real (unscaled) time have passed.
    static void PostAfter(double delaySeconds, std::function<void()> fn);

    static void EnsurePump();
    // Runs every item due now that was posted before this frame. Called by the pump.
    static void Drain();
    static std::size_t Pending();
    static void Clear();
};

}  // namespace TarnEngine
