#pragma once
// A pointer that slides back and forth (yoyo) from its local start position along _direction
// (normalised; a length of 1e-5 or less does not move) by _offset units, _duration seconds each
// way. Disabling kills the loop; enabling again restarts it; only one loop runs at a time.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/tween/Tween.h"

namespace TarnGame::Ads {

class AdArrow : public TarnEngine::ComponentT<AdArrow> {
public:
    TarnEngine::Vec2 _direction{0, 1};
    float _offset = 30;      // units
    float _duration = 0.5f;  // s, 0.2 .. 1.0

    bool activated() const { return _activated; }
    TarnEngine::Vec3 endValue() const { return _endValue; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartLoop();
    TarnEngine::Vec2 _startingPosition{0};
    TarnEngine::Vec3 _endValue{0};
    TarnEngine::TweenPtr _sequence;
    bool _activated = false;
    bool _started = false;
};

}  // namespace TarnGame::Ads
