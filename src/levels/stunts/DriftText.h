#pragma once
// The drift label: one grade per 20 points, wired to the player car's drift detector.
#include "levels/stunts/StuntLabel.h"

namespace TarnGame::Game {

class CarBestDrift;

class DriftText : public TarnEngine::ComponentT<DriftText, StuntLabel> {
public:
    TarnEngine::Ref<CarBestDrift> _drift;  ///< found on the player car at start when unset
    DriftText() { _gradeStep = 20; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Bind(CarBestDrift* drift);
    TarnEngine::Ref<CarBestDrift> _bound;
    TarnEngine::SubscriptionId _changed = 0, _record = 0, _stopped = 0;
};

}  // namespace TarnGame::Game
