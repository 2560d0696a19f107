#pragma once
// A filled image that animates its fill amount: to a target (0..1), or up by steps out of a
// maximum. Each raise animates from the current fill over _fillDuration scaled seconds and
// replaces a raise still running.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace TarnEngine {
class Image;
}

namespace TarnGame::UI {

class ScaleBar : public TarnEngine::ComponentT<ScaleBar> {
public:
    TarnEngine::Ref<TarnEngine::Image> _scaleFillImage;  // authored, a Filled image
    float _fillDuration = 0.5f;                          // seconds
    int _maxFillValue = 0;
    int _currentFill = 0;

    void Initialize(int maxFillValue) { _maxFillValue = maxFillValue; }
    void SetFill(float fill);
    void RaiseFill(float target, std::function<void()> onCompleted = nullptr);
    void RaiseFillBy(int by, std::function<void()> onCompleted = nullptr);
    float fill() const;

private:
    TarnEngine::Routine FillRoutine(float target, std::function<void()> onCompleted);
    TarnEngine::RoutineHandle _running;
};

}  // namespace TarnGame::UI
