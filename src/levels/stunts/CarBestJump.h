#pragma once
// Scores jumps of the player car: while no ground lies within _distToGround below the car the
// jump score grows (10 a second); half a second on the ground ends the jump, and a score above
// the car's best is stored under "BestJump" + car index. A drift in progress blocks a jump.
#include "levels/stunts/StuntRun.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnGame::Game {

class CarBestDrift;

class CarBestJump : public TarnEngine::ComponentT<CarBestJump> {
public:
    static constexpr const char* BestJumpKey = "BestJump";

    float _distToGround = 1;    ///< m below the car's origin that still counts as ground
    float _bestGainSpeed = 10;  ///< score per second in the air
    float _jumpDelay = 0.5f;    ///< s on the ground that ends a jump
    int carIndex = -1;          ///< key suffix; -1: the stored "CarIndex"

    TarnEngine::Event<float> OnJumpChanged;
    TarnEngine::Event<bool> BeatedBestJump;
    TarnEngine::Event<> OnJumpStopped;

    bool IsInAir() const { return _run.inProgress; }
    bool IsGrounded() const;
    float AllTimeBest() const { return _run.allTimeBest; }
    float CurrentScore() const { return _run.score; }
    float BestThisRun() const { return _bestThisRun; }

    void Awake() override;
    void Update() override;
    void Tick(bool airborne, float dt);

private:
    StuntRun _run;
    float _bestThisRun = 0;
    TarnEngine::Ref<CarBestDrift> _drift;
};

}  // namespace TarnGame::Game
