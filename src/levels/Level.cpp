/*
 * Chains three events: the car lands, the countdown runs, the parking manager starts the level.
 * SetSpawnedCar arms the first link and Initialize the second, and each handler drops its own
 * subscription once it has fired. Release drops whatever is still armed when the car changes or
 * the level is destroyed.
 */
#include "levels/Level.h"

#include "levels/CheckpointManager.h"
#include "levels/CheckpointsCounterPresenter.h"
#include "levels/LevelCountdown.h"
#include "levels/ParkingManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void Level::SetSpawnedCar(Tarn_CarController* car) {
    // Release also drops the countdown subscription, which is why Initialize has to come after
    // this call.
    Release();
    _car = car;
    if (car) _landSub = car->LandedOnGround.Subscribe([this] { OnLanded(); });
}

void Level::Initialize(CheckpointsCounterPresenter* counterPresenter, LevelCountdown* countdown) {
    _countdown = countdown;
    if (ParkingManager* m = _parkingManager.Get())
        m->Initialize(_levelData);
    else
        Log::Error("Level " + gameObject()->name + " has no ParkingManager");
    if (counterPresenter) counterPresenter->Init(_checkpointManager.Get());
    // Must precede the grounded-car check below: a countdown from 0 raises its event inside
    // StartCountdown, and a later subscriber would miss it.
    if (countdown) _countdownSub = countdown->CountdownFinished.Subscribe([this] { OnCountdownFinished(); });
    // A car that was already standing when the level was wired has had its landing.
    if (Tarn_CarController* car = _car.Get(); car && car->isGrounded && !_countdownStarted) OnLanded();
}

void Level::OnLanded() {
    if (Tarn_CarController* car = _car.Get(); car && _landSub) car->LandedOnGround.Unsubscribe(_landSub);
    _landSub = 0;
    // Keeps it to one countdown per level, even if another car is set and lands.
    if (_countdownStarted) return;
    _countdownStarted = true;
    if (LevelCountdown* c = _countdown.Get())
        c->StartCountdown();
    else
        OnCountdownFinished();  // no countdown in this scene: start at once
}

void Level::OnCountdownFinished() {
    if (LevelCountdown* c = _countdown.Get(); c && _countdownSub)
        c->CountdownFinished.Unsubscribe(_countdownSub);
    _countdownSub = 0;
    if (ParkingManager* m = _parkingManager.Get()) m->StartLevel();
}

void Level::Release() {
    if (Tarn_CarController* car = _car.Get(); car && _landSub) car->LandedOnGround.Unsubscribe(_landSub);
    if (LevelCountdown* c = _countdown.Get(); c && _countdownSub)
        c->CountdownFinished.Unsubscribe(_countdownSub);
    // Zero stands for no subscription, so releasing twice does nothing more.
    _landSub = _countdownSub = 0;
}

void Level::OnDestroy() {
    Release();
}

}  // namespace TarnGame::Game
