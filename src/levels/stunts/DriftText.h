#pragma once
// The drift label: one grade per 20 points, on the player car's drift detector.
#include "levels/stunts/StuntLabel.h"

namespace TarnGame::Game {

class CarBestDrift;

class DriftText : public TarnEngine::ComponentT<DriftText, StuntLabel> {
public:
    TarnEngine::Ref<CarBestDrift> _drift;  ///< the player car's when unset
    DriftText() { _gradeStep = 20; }

protected:
    StuntDetector* FindDetector() const override;
};

}  // namespace TarnGame::Game
