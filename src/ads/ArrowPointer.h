#pragma once
// Draws the eye to a target: bobs Amp units up and down about its start position (Freq radians
// a second) and turns 0.5 degrees about its own y axis every frame (a per-frame turn: the spin
// speed follows the frame rate, as authored).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace TarnGame::Ads {

class ArrowPointer : public TarnEngine::ComponentT<ArrowPointer> {
public:
    float t = 0;        // s elapsed
    float Amp = 0.25f;  // units
    float Freq = 2;     // radians a second
    float Offset = 0;   // units, the current bob
    TarnEngine::Vec3 StartPos{0};

    void Start() override;
    void Update() override;
};

}  // namespace TarnGame::Ads
