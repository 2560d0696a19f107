#pragma once
// A countdown in real seconds, run as a routine on a caller component (so it stops when the
// caller is disabled, and ignores the pause time scale): n = seconds; while n > 0 wait one
// real second, n -= 1, callback(n); then finished().
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace TarnGame::Scenes {

class PromptCountdown {
public:
    TarnEngine::RoutineHandle StartCountdown(TarnEngine::Component* caller, int seconds,
                                             std::function<void(int)> callback,
                                             std::function<void()> finished) {
        return caller->StartRoutine(Run(seconds, std::move(callback), std::move(finished)));
    }

private:
    static TarnEngine::Routine Run(int n, std::function<void(int)> callback, std::function<void()> finished) {
        while (n > 0) {
            co_await TarnEngine::WaitForSecondsRealtime(1.0);
            --n;
            if (callback) callback(n);
        }
        if (finished) finished();
    }
};

}  // namespace TarnGame::Scenes
