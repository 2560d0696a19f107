#pragma once
// Scores drifts of the player car: while a wheel skids and the car is not in the air, the drift
// score grows (10 a second); half a second without skidding ends the drift, and a score above
// the car's best is stored under "BestDrift" + car index. A jump in progress blocks a drift.
#include "flow/PrefsKeys.h"
#include "levels/stunts/StuntDetector.h"
#include "platform/core/Object.h"

namespace TarnGame::Game {

class CarBestJump;
class ISkidSource;

class CarBestDrift : public TarnEngine::ComponentT<CarBestDrift, StuntDetector> {
public:
    static constexpr std::string_view BestDriftKey = PrefsKeys::BestDrift;

    float _bestGainSpeed = 10;  ///< score per second of drifting
    float _driftDelay = 0.5f;   ///< s without skidding that ends a drift

    TarnEngine::Event<float>& OnDriftChanged = scoreChanged;
    TarnEngine::Event<bool>& BeatedBestDrift = bestBeaten;
    TarnEngine::Event<>& OnDriftStopped = stuntStopped;

    bool IsDrifting() const { return InProgress(); }

    void Awake() override;
    void Update() override;
    // One frame of detection with the skid state given (tests; Update reads the car).
    void Tick(bool skidding, float dt);

private:
    ISkidSource* _skid = nullptr;  // on this car
    TarnEngine::Ref<CarBestJump> _jump;
};

}  // namespace TarnGame::Game
