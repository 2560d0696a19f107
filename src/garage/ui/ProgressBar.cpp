/*
 * Init starts a coroutine that moves the slider a step per frame and, once the delay has elapsed,
 * hands control back through the stored callback.
 */
#include "garage/ui/ProgressBar.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/Slider.h"

namespace TarnGame::UI {

using namespace TarnEngine;

void ProgressBar::Init(std::function<void()> callback, float delay) {
    _callback = std::move(callback);
    _delay = delay;
    _routine.Stop();
    _routine = StartRoutine(Fill());
}

Routine ProgressBar::Fill() {
    float elapsed = 0;
    while (elapsed < _delay) {
        elapsed += Time::deltaTime();
        _value = StartValue + (EndValue - StartValue) * std::clamp(elapsed / _delay, 0.0f, 1.0f);
        if (_progressBar) _progressBar->SetValue(_value);
        co_await NextFrame();
    }
    // Emptying the member before the call lets the callback run Init again without its new
    // callback being cleared afterwards.
    auto cb = std::move(_callback);
    _callback = nullptr;
    if (cb) cb();
}

}  // namespace TarnGame::UI
