#pragma once
// The jump label: one grade per 10 points (colour index clamped as well), on the player car's
// jump detector.
#include "levels/stunts/StuntLabel.h"

namespace TarnGame::Game {

class CarBestJump;

class JumpText : public TarnEngine::ComponentT<JumpText, StuntLabel> {
public:
    TarnEngine::Ref<CarBestJump> _jump;  ///< the player car's when unset
    JumpText() {
        _gradeStep = 10;
        _clampColourIndex = true;
    }

protected:
    StuntDetector* FindDetector() const override;
};

}  // namespace TarnGame::Game
