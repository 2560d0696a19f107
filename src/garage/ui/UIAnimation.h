#pragma once
// An element that bounces each time it is shown again: the first enable only counts; every
// later one restores the scale it was created with and, with Bounce, scales to _scaleTo and
// back forever (half of _bounceScaleDuration each way, in-out sine).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/tween/Tween.h"

namespace TarnGame::UI {

enum class UIAnimations { None = 0, Bounce = 1 };

class UIAnimation : public TarnEngine::ComponentT<UIAnimation> {
public:
    float _scaleTo = 1.1f;
    float _bounceScaleDuration = 1;
    UIAnimations _onStartAnimation = UIAnimations::None;
    TarnEngine::TweenPtr _sequence;
    TarnEngine::Vec3 _startSize{1, 1, 1};
    int _enableCount = 0;

    void Awake() override;
    void OnEnable() override;
    void BounceSize();
    void StopAnimation();
};

}  // namespace TarnGame::UI
