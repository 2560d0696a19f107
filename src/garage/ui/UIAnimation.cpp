#include "garage/ui/UIAnimation.h"

#include "platform/core/Transform.h"
#include "platform/ui/tween/Tweens.h"

namespace TarnGame::UI {
using namespace TarnEngine;

void UIAnimation::Awake() {
    _startSize = transform()->localScale();
}

void UIAnimation::OnEnable() {
    if (_enableCount++ == 0) return;
    transform()->SetLocalScale(_startSize);
    if (_onStartAnimation == UIAnimations::Bounce) BounceSize();
}

void UIAnimation::BounceSize() {
    // A bounce left from an earlier showing would fight this one over the scale.
    StopAnimation();
    transform()->SetLocalScale(_startSize);
    _sequence = Tweens::ScaleTo(transform(), _scaleTo, _bounceScaleDuration / 2)
                    ->SetEase(Ease::InOutSine)
                    ->SetLoops(-1, LoopType::Yoyo);
}

void UIAnimation::StopAnimation() {
    Tweens::Kill(transform());
}

}  // namespace TarnGame::UI
