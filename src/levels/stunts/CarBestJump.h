#pragma once
// Scores jumps of the player car: while no ground lies within _distToGround below the car the
// jump score grows (10 a second); half a second on the ground ends the jump, and a score above
// the car's best is stored under "BestJump" + car index. A drift in progress blocks a jump.
#include "flow/PrefsKeys.h"
#include "levels/stunts/StuntDetector.h"
#include "platform/core/Object.h"

namespace TarnGame::Game {

class CarBestDrift;

class CarBestJump : public TarnEngine::ComponentT<CarBestJump, StuntDetector> {
public:
    static constexpr std::string_view BestJumpKey = PrefsKeys::BestJump;

    float _distToGround = 1;    ///< m below the car's origin that still counts as ground
    float _bestGainSpeed = 10;  ///< score per second in the air
    float _jumpDelay = 0.5f;    ///< s on the ground that ends a jump

    TarnEngine::Event<float>& OnJumpChanged = scoreChanged;
    TarnEngine::Event<bool>& BeatedBestJump = bestBeaten;
    TarnEngine::Event<>& OnJumpStopped = stuntStopped;

    bool IsInAir() const { return InProgress(); }
    bool IsGrounded() const;

    void Awake() override;
    void Update() override;
    void Tick(bool airborne, float dt);

private:
    TarnEngine::Ref<CarBestDrift> _drift;
};

}  // namespace TarnGame::Game
