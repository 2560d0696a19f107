/*
 * Keeps an endless yoyo tween running while enabled: Start computes the end point once, and
 * OnDisable kills the tween so OnEnable can build a new one.
 */
#include "ads/AdArrow.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/tween/Sequence.h"
#include "platform/ui/tween/Tweens.h"

namespace TarnGame::Ads {
using namespace TarnEngine;

void AdArrow::Start() {
    const float length = glm::length(_direction);
    // (3, 4) has length 5 and becomes (0.6, 0.8); a near-zero vector must not be divided.
    _direction = length <= 1e-5f ? Vec2(0) : _direction / length;
    _duration = std::clamp(_duration, 0.2f, 1.0f);
    const Vec3 local = transform()->localPosition();
    _startingPosition = Vec2(local.x, local.y);
    const Vec2 end = _startingPosition + _direction * _offset;
    _endValue = Vec3(end.x, end.y, 0);
    _started = true;
    StartLoop();
}

void AdArrow::OnEnable() {
    // Until Start has computed _endValue, enabling leaves the first loop to Start.
    if (_started && !_activated) StartLoop();
}

void AdArrow::OnDisable() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
    _activated = false;
}

void AdArrow::StartLoop() {
    if (_activated) return;
    auto seq = Sequence::Create();
    seq->Append(Tweens::LocalMoveTo(transform(), _endValue, _duration));
    seq->SetLoops(-1, LoopType::Yoyo);
    _sequence = seq;
    _activated = true;
}

}  // namespace TarnGame::Ads
