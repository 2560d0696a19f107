#pragma once
// Scores drifts of the player car: while a wheel skids and the car is not in the air, the drift
// score grows (10 a second); half a second without skidding ends the drift, and a score above
// the car's best is stored under "BestDrift" + car index. A jump in progress blocks a drift.
#include "levels/stunts/StuntRun.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnGame::Game {

class CarBestJump;
class ISkidSource;

class CarBestDrift : public TarnEngine::ComponentT<CarBestDrift> {
public:
    static constexpr const char* BestDriftKey = "BestDrift";

    float _bestGainSpeed = 10;  ///< score per second of drifting
    float _driftDelay = 0.5f;   ///< s without skidding that ends a drift
    int carIndex = -1;          ///< key suffix; -1: the stored "CarIndex" (the car spawned)

    TarnEngine::Event<float> OnDriftChanged;   // current score, every frame of a drift
    TarnEngine::Event<bool> BeatedBestDrift;   // true once the best is passed; false at the end
    TarnEngine::Event<> OnDriftStopped;

    bool IsDrifting() const { return _run.inProgress; }
    float AllTimeBest() const { return _run.allTimeBest; }
    float CurrentScore() const { return _run.score; }
    // The best score that ended since the last reset (what a run's report shows).
    float BestThisRun() const { return _bestThisRun; }

    void Awake() override;
    void Update() override;
    // One frame of detection with the skid state given (tests; Update reads the car).
    void Tick(bool skidding, float dt);

private:
    StuntRun _run;
    float _bestThisRun = 0;
    ISkidSource* _skid = nullptr;
    TarnEngine::Ref<CarBestJump> _jump;
};

}  // namespace TarnGame::Game
