/*
 * Animates an image's fill with one coroutine at a time. RaiseFillBy turns counted steps into a
 * fraction and passes it to RaiseFill, which replaces the running routine; FillRoutine then writes
 * the fill each frame and reports completion.
 */
#include "garage/ui/ScaleBar.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace TarnGame::UI {
using namespace TarnEngine;

void ScaleBar::SetFill(float f) {
    if (Image* img = _scaleFillImage.Get()) img->SetFillAmount(f);
}

float ScaleBar::fill() const {
    Image* img = _scaleFillImage.Get();
    return img ? img->fillAmount() : 0;
}

void ScaleBar::RaiseFill(float target, std::function<void()> onCompleted) {
    _running.Stop();
    _running = StartRoutine(FillRoutine(target, std::move(onCompleted)));
}

void ScaleBar::RaiseFillBy(int by, std::function<void()> onCompleted) {
    _currentFill += by;
    float target = 0;
    if (_maxFillValue > 0) {
        // Both sides are cast because integer division would drop the fraction: 3 of 4 must give
        // 0.75, not 0.
        target = static_cast<float>(_currentFill) / static_cast<float>(_maxFillValue);
    } else {
        Log::Error("ScaleBar on '" + name() + "': the maximum fill value is " +
                   std::to_string(_maxFillValue) + "; the bar stays empty");
    }
    RaiseFill(target, std::move(onCompleted));
}

Routine ScaleBar::FillRoutine(float target, std::function<void()> onCompleted) {
    const float start = fill();
    float elapsed = 0;
    // Set, then advance: the first frame shows the start fill.
    while (elapsed < _fillDuration) {
        // From 0.2 to 0.8 over 0.5 s, the fill at 0.25 s is 0.2 + 0.5 * 0.6 = 0.5.
        SetFill(start + Mathf::Clamp01(elapsed / _fillDuration) * (target - start));
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
    // Lands exactly on the target, which the loop stops short of; with a duration of 0 the loop is
    // skipped and the bar jumps here.
    SetFill(target);
    if (onCompleted) onCompleted();
}

}  // namespace TarnGame::UI
