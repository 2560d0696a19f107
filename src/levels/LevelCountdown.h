#pragma once
// The start countdown: _countdownFrom, ..., 1, then _readyText ("GO!"). Each step shows its
// text at _minimumSize with the group opaque, grows it to _maxTextSize over _oneCountDuration,
// then fades the group to _endFadeValue over a quarter of that: one step lasts 1.25 x
// _oneCountDuration of scaled time, so a paused game holds the countdown. CountdownFinished
// is raised at the moment the ready text appears.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/tween/Sequence.h"

namespace TarnEngine {
class Text;
class CanvasGroup;
class Transform;
}  // namespace TarnEngine

namespace TarnGame::Game {

class LevelCountdown : public TarnEngine::ComponentT<LevelCountdown> {
public:
    TarnEngine::Ref<TarnEngine::Text> _countdown;
    TarnEngine::Ref<TarnEngine::CanvasGroup> _group;
    std::string _readyText = "GO!";
    int _countdownFrom = 3;
    TarnEngine::Vec2 _maxTextSize{1.6f, 1.6f};
    TarnEngine::Vec2 _minimumSize{0.4f, 0.4f};
    float _oneCountDuration = 0.8f;  // seconds of growth per step
    float _endFadeValue = 0.2f;
    TarnEngine::Event<> CountdownFinished;

    float StepDuration() const { return _oneCountDuration * 1.25f; }
    bool IsRunning() const { return _sequence && _sequence->IsActive(); }

    void Awake() override;
    void OnDestroy() override;
    void StartCountdown();
    void ActivateCountdown() { StartCountdown(); }
    void DisplayText(const std::string& text);

private:
    void BeginStep(int i);

    TarnEngine::Transform* _countdownTransform = nullptr;
    TarnEngine::SequencePtr _sequence;
};

}  // namespace TarnGame::Game
