#pragma once
// One level inside a level scene: ties the spawned car, the parking rules, the checkpoint
// chain with its counter and the start countdown together. The car stays locked until the
// countdown shows its ready text; the countdown starts when the car first lands.
#include <string>

#include "levels/LevelParkingData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Transform;
}
namespace TarnGame {
class Tarn_CarController;
}

namespace TarnGame::Game {

class CheckpointManager;
class CheckpointsCounterPresenter;
class LevelCountdown;
class ParkingManager;

class Level : public TarnEngine::ComponentT<Level> {
public:
    TarnEngine::Ref<ParkingManager> _parkingManager;
    TarnEngine::Ref<CheckpointManager> _checkpointManager;
    TarnEngine::Transform* _carSpawnPoint = nullptr;
    std::string _towCarFile;  // a trailer level's car for players whose car cannot tow (a path)
    LevelParkingData _levelData;

    TarnEngine::Transform* CarSpawnPoint() const { return _carSpawnPoint; }
    bool CountdownStarted() const { return _countdownStarted; }

    // In this order: SetSpawnedCar, then Initialize.
    void SetSpawnedCar(Tarn_CarController* car);
    void Initialize(CheckpointsCounterPresenter* counterPresenter, LevelCountdown* countdown);
    void OnDestroy() override;

private:
    void OnLanded();
    void OnCountdownFinished();
    void Release();

    TarnEngine::Ref<LevelCountdown> _countdown;
    TarnEngine::Ref<Tarn_CarController> _car;
    TarnEngine::SubscriptionId _landSub = 0, _countdownSub = 0;
    bool _countdownStarted = false;
};

}  // namespace TarnGame::Game
