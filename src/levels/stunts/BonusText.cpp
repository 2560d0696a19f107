/*
 * Turns the scoring time of drifts and jumps into dollars and animates the label that shows them.
 * Update calls Bind until the player car has both detectors; their score events then grow the
 * bonus in SetBonus, and their stop events start the flight through PlayAnim. Disable ends the
 * flight by paying, clearing the bonus and hiding the label. Scoring again in mid-flight cancels
 * the animation and adds to the same unpaid bonus.
 */
#include "levels/stunts/BonusText.h"

#include <algorithm>

#include "garage/CurrencyEvents.h"
#include "levels/stunts/CarBestDrift.h"
#include "levels/stunts/CarBestJump.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace TarnGame::Game {
using namespace TarnEngine;

namespace {
constexpr float ReferenceFramesPerSecond = 30;  // bonus counts scoring time in 30 fps frames
}

void BonusText::Start() {
    // The authored position is taken before any flight moves the label, because SetBonus returns
    // it there.
    if (Text* t = _text.Get())
        if (RectTransform* r = t->rectTransform()) _startPos = r->anchoredPosition();
    Disable();
}

void BonusText::Bind() {
    GameObject* player = Runtime::Get().FindWithTag("Player");
    if (!player) return;
    CarBestDrift* d = player->GetComponentInParent<CarBestDrift>();
    CarBestJump* j = player->GetComponentInParent<CarBestJump>();
    // Both detectors are required before subscribing, so a failed attempt leaves no subscription
    // behind and Update can try again.
    if (!d || !j) return;
    _drift = d;
    _jump = j;
    _driftScore = d->OnDriftChanged.Subscribe([this](float s) { SetBonus(s, Time::deltaTime()); });
    _jumpScore = j->OnJumpChanged.Subscribe([this](float s) { SetBonus(s, Time::deltaTime()); });
    _driftStop = d->OnDriftStopped.Subscribe([this] { PlayAnim(); });
    _jumpStop = j->OnJumpStopped.Subscribe([this] { PlayAnim(); });
}

void BonusText::OnDestroy() {
    if (CarBestDrift* d = _drift.Get()) {
        d->OnDriftChanged.Unsubscribe(_driftScore);
        d->OnDriftStopped.Unsubscribe(_driftStop);
    }
    if (CarBestJump* j = _jump.Get()) {
        j->OnJumpChanged.Unsubscribe(_jumpScore);
        j->OnJumpStopped.Unsubscribe(_jumpStop);
    }
}

void BonusText::SetBonus(float score, float dt) {
    // A score of exactly 10 adds nothing; at the default gain of 10 a second, that is about the
    // first second of a stunt.
    if (score <= MinimumScore) return;
    _isPlayingAnim = false;
    if (Text* t = _text.Get()) {
        if (GameObject* parent = t->transform()->parent() ? t->transform()->parent()->gameObject() : nullptr)
            parent->SetActive(true);
        if (RectTransform* r = t->rectTransform()) r->SetAnchoredPosition(_startPos);
    }
    if (CanvasGroup* g = _group.Get()) g->alpha = 1;
    // A frame adds 1 at 30 fps and 0.5 at 60 fps, so two seconds give about 60 either way, or some
    // 30 dollars.
    bonus += dt * ReferenceFramesPerSecond;
    if (Text* t = _text.Get()) t->text = "+" + std::to_string(Dollars());
}

void BonusText::PlayAnim() {
    // A stunt that never passed the minimum score has no bonus and starts no flight.
    if (bonus > 0) _isPlayingAnim = true;
}

void BonusText::Update() {
    if (!_drift || !_jump) Bind();
    if (!_isPlayingAnim) return;
    const float dt = Time::deltaTime();
    if (Text* t = _text.Get())
        if (RectTransform* r = t->rectTransform()) {
            const Vec2 target(_moveTo.x, _moveTo.y);
            const Vec2 at = r->anchoredPosition();
            const Vec2 d = target - at;
            const float step = FlySpeed * dt, len = glm::length(d);
            // Landing on the target when it is within one step prevents overshoot, and also avoids
            // dividing by a zero length.
            r->SetAnchoredPosition(len <= step ? target : at + d / len * step);
        }
    CanvasGroup* g = _group.Get();
    // The fade is proportional, taking about 2.3 s to fall from 1 to 0.1. The clamp covers a frame
    // longer than a second, where the factor turns negative. Without a group alpha is 0, so the
    // bonus is paid on the first frame.
    const float alpha = g ? std::clamp(g->alpha * (1 - dt), 0.0f, 1.0f) : 0.0f;
    if (g) g->alpha = alpha;
    if (alpha <= 0.1f) {
        _isPlayingAnim = false;
        Disable();
    }
}

void BonusText::Disable() {
    // Read before bonus is cleared, since Dollars is computed from it.
    const int dollars = Dollars();
    if (dollars > 0) Menu::CurrencyEvents::SendDollarsAdded(dollars);
    bonus = 0;
    if (Text* t = _text.Get())
        if (Transform* p = t->transform()->parent()) p->gameObject()->SetActive(false);
}

}  // namespace TarnGame::Game
