/*
 * Runs the dollar popup in two phases: a timed display, then a fly-off with a fade. SetCollectible
 * resets the panel and starts ShowThenFly, which raises _playAnimation when the display time is
 * over; Update moves and fades the panel while that flag is set, then clears it.
 */
#include "levels/pickups/CollectibleText.h"

#include <algorithm>

#include "levels/GameplayEvents.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void CollectibleText::Start() {
    // Read before anything moves the panel, since later resets return to this position.
    if (RectTransform* panel = _valuePanel.Get()) _startPosition = panel->anchoredPosition();
    if (GameplayEvents* hub = GameplayEvents::Instance()) {
        _sub = hub->DollarsCollected.Subscribe([this](int amount) { SetCollectible(amount); });
        _hub = hub;
    }
    if (_mainPanel) _mainPanel->SetActive(false);
    if (RectTransform* panel = _valuePanel.Get()) panel->gameObject()->SetActive(false);
}

void CollectibleText::OnDestroy() {
    if (GameplayEvents* hub = _hub.Get()) hub->DollarsCollected.Unsubscribe(_sub);
    _sub = 0;
}

void CollectibleText::SetCollectible(int amount) {
    if (Text* t = _valueText.Get()) t->text = Format(_valueTemplate, amount);
    // Stops a fly-off still under way, so the new amount starts opaque and at the start position.
    _playAnimation = false;
    if (RectTransform* panel = _valuePanel.Get()) {
        panel->SetAnchoredPosition(_startPosition);
        panel->gameObject()->SetActive(true);
    }
    if (CanvasGroup* g = _valueGroup.Get()) g->alpha = 1;
    StartRoutine(ShowThenFly());
}

Routine CollectibleText::ShowThenFly() {
    if (_mainPanel) _mainPanel->SetActive(true);
    co_await WaitForSeconds(_textScreenTime);
    if (_mainPanel) _mainPanel->SetActive(false);
    _playAnimation = true;
}

void CollectibleText::Update() {
    if (!_playAnimation) return;
    RectTransform* panel = _valuePanel.Get();
    CanvasGroup* group = _valueGroup.Get();
    const float dt = Time::deltaTime();
    if (panel) {
        const Vec2 at = panel->anchoredPosition();
        const Vec2 to = _endPosition - at;
        const float step = 500 * dt;  // canvas units a second
        const float left = glm::length(to);
        // At dt = 0.02 a frame moves 10 units. The left <= step case prevents overshoot and also a
        // division by zero once the panel has arrived.
        panel->SetAnchoredPosition(left <= step ? _endPosition : at + to / left * step);
    }
    // Without a group, alpha counts as 0 and the fly-off ends in its first frame. With one, dt =
    // 0.02 takes off 0.04 a frame, so it lasts about 23 frames.
    float alpha = group ? group->alpha : 0;
    alpha = std::max(0.0f, alpha - std::min(1.0f, 2 * dt));
    if (group) group->alpha = alpha;
    if (alpha > 0.1f) return;
    _playAnimation = false;
    if (group) group->alpha = 1;
    if (panel) {
        panel->SetAnchoredPosition(_startPosition);
        panel->gameObject()->SetActive(false);
    }
}

}  // namespace TarnGame::Game
