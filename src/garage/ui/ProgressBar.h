#pragma once
// The loading bar of a scene transition: fills its slider from StartValue to EndValue over a
// delay (scaled seconds), then calls back once.
#include <functional>

#include "platform/core/Component.h"

namespace TarnEngine {
class Slider;
}

namespace TarnGame::UI {

class ProgressBar : public TarnEngine::ComponentT<ProgressBar> {
public:
    static constexpr float StartValue = 0.0f;
    static constexpr float EndValue = 1.0f;

    TarnEngine::Ref<TarnEngine::Slider> _progressBar;  // authored
    float _delay = 0.5f;                               // seconds

    // A delay of 0 or less calls back at once without moving the bar.
    void Init(std::function<void()> callback, float delay);
    float value() const { return _value; }

private:
    TarnEngine::Routine Fill();

    std::function<void()> _callback;
    float _value = StartValue;
    TarnEngine::RoutineHandle _routine;
};

}  // namespace TarnGame::UI
