/*
 * Lays out the whole countdown in advance as one tween sequence, with a growing and a fading tween
 * for each step. StartCountdown shows step 0 directly, and timed callbacks switch the text for the
 * later steps. Listeners of CountdownFinished run while the ready text still has its animation
 * ahead of it. A restart or the component's destruction kills a sequence that is still active.
 */
#include "levels/LevelCountdown.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/tween/Tweens.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void LevelCountdown::Awake() {
    if (Text* t = _countdown.Get()) {
        _countdownTransform = t->transform();
        t->text.clear();
    }
}

void LevelCountdown::DisplayText(const std::string& text) {
    if (Text* t = _countdown.Get()) t->text = text;
}

void LevelCountdown::BeginStep(int i) {
    // Scale and opacity are reset along with the text, so a new number does not appear large and
    // faded like the last one.
    if (_countdownTransform) _countdownTransform->SetLocalScale(Vec3(_minimumSize.x, _minimumSize.y, 0));
    if (CanvasGroup* g = _group.Get()) g->alpha = 1;
    // Counting from 3, steps 0, 1 and 2 show 3, 2 and 1, and step 3 shows the ready text.
    DisplayText(i < _countdownFrom ? std::to_string(_countdownFrom - i) : _readyText);
}

void LevelCountdown::StartCountdown() {
    // An old sequence left running would animate the same text and raise the event a second time.
    if (_sequence && _sequence->IsActive()) _sequence->Kill();
    if (_countdownFrom < 0) {
        Log::Warning("LevelCountdown on " + gameObject()->name + ": _countdownFrom " +
                     std::to_string(_countdownFrom) + " is below 0; counting from 0");
        _countdownFrom = 0;
    }
    // Covers a text that was assigned after Awake.
    if (!_countdownTransform && _countdown) _countdownTransform = _countdown->transform();
    if (_countdown) _countdown->gameObject()->SetActive(true);
    // The callbacks test this reference before touching members, because the component may be gone
    // when they run.
    Ref<LevelCountdown> self = this;
    _sequence = Tweens::NewSequence();
    const float step = StepDuration();
    // The bound is inclusive because the ready text has a step of its own. Counting from 3 with
    // 0.8 s of growth, the steps begin at 0, 1, 2 and 3 s.
    for (int i = 0; i <= _countdownFrom; ++i) {
        const float at = step * static_cast<float>(i);
        if (i > 0) {
            if (i == _countdownFrom)
                _sequence->InsertCallback(at, [self] {
                    if (self) self->CountdownFinished.Raise();
                });
            _sequence->InsertCallback(at, [self, i] {
                if (self) self->BeginStep(i);
            });
        }
        // Progress tweens from 0 to 1, so each step starts from its own values whatever the
        // order in which the sequence starts its pieces at the same moment.
        _sequence->Insert(at, Tweens::To([] { return 0.0f; },
                                         [self](const float& f) {
                                             if (self && self->_countdownTransform) {
                                                 Vec2 s = glm::mix(self->_minimumSize, self->_maxTextSize, f);
                                                 self->_countdownTransform->SetLocalScale(Vec3(s.x, s.y, 0));
                                             }
                                         },
                                         1.0f, _oneCountDuration));
        // The fade begins where the growth ends and fills the rest of the step: 0.8 s plus 0.2 s
        // makes 1 s.
        _sequence->Insert(at + _oneCountDuration, Tweens::To([] { return 0.0f; },
                                                             [self](const float& f) {
                                                                 if (self && self->_group)
                                                                     self->_group->alpha = glm::mix(
                                                                         1.0f, self->_endFadeValue, f);
                                                             },
                                                             1.0f, 0.25f * _oneCountDuration));
    }
    // One full step after the ready text appears, when its fade is over: 4 s in the same example.
    _sequence->InsertCallback(step * static_cast<float>(_countdownFrom + 1), [self] {
        if (!self) return;
        if (self->_countdown) self->_countdown->gameObject()->SetActive(false);
    });
    _sequence->SetTarget(this, this);
    // The first step shows at once; with nothing to count the level starts at once too.
    if (_countdownFrom == 0) CountdownFinished.Raise();
    // A listener of the event just raised may have destroyed this component, hence the test.
    if (self) BeginStep(0);
}

void LevelCountdown::OnDestroy() {
    if (_sequence && _sequence->IsActive()) _sequence->Kill();
}

}  // namespace TarnGame::Game
