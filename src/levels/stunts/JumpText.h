#pragma once
// The jump label: one grade per 10 points (colour index clamped as well), wired to the player
// car's jump detector.
#include "levels/stunts/StuntLabel.h"

namespace TarnGame::Game {

class CarBestJump;

class JumpText : public TarnEngine::ComponentT<JumpText, StuntLabel> {
public:
    TarnEngine::Ref<CarBestJump> _jump;  ///< found on the player car at start when unset
    JumpText() {
        _gradeStep = 10;
        _clampColourIndex = true;
    }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Bind(CarBestJump* jump);
    TarnEngine::Ref<CarBestJump> _bound;
    TarnEngine::SubscriptionId _changed = 0, _record = 0, _stopped = 0;
};

}  // namespace TarnGame::Game
