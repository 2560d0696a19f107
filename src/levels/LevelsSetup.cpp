/*
 * Runs once, in Awake, and leaves early when the scene serves another state. The stored index then
 * picks a level, whose spawn point and tow car file go to the spawner before SpawnCar uses them.
 * _activeLevel carries the choice from the first half to the second, where the car is wired in.
 */
#include "levels/LevelsSetup.h"

#include <string>

#include "analytics/LevelStartEvent.h"
#include "flow/LevelUtils.h"
#include "flow/StateManagementHelper.h"
#include "levels/InstantiateCar.h"
#include "levels/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Game {
using namespace TarnEngine;

bool LevelsSetup::IsLevelsMode() {
    return PlayerPrefs::GetString(ModeName, "").find("Levels") != std::string::npos;
}

void LevelsSetup::Awake() {
    // Without a StateSetter on the object there is nothing to compare, so setup goes ahead.
    if (auto* setter = gameObject()->GetComponent<StateSetter>()) {
        // No helper yet: the game never left the state it starts in.
        StateManagementHelper* helper = StateManagementHelper::instance();
        const GameStates current = helper ? helper->gameState : GameStates::InitializerScreen;
        Log::Info("State setter is not null");
        Log::Info(GameStateName(current));
        if (setter->sceneState != current) return;
    }

    const int index = LevelUtils::GetCurrentLevelIndex();
    const int count = static_cast<int>(_levels.size());
    // The null test matters as much as the range: a slot inside _levels may be empty. With 3
    // slots, index 3 or an empty slot 1 both end in the error branch.
    if (index >= 0 && index < count && _levels[static_cast<size_t>(index)]) {
        Level* level = _levels[static_cast<size_t>(index)].Get();
        if (InstantiateCar* spawner = _carSpawner.Get()) {
            spawner->SetSpawnTransform(level->CarSpawnPoint());
            spawner->towCarFile = level->_towCarFile;
        }
        level->gameObject()->SetActive(true);
        _activeLevel = level;
        if (Analytics::LevelStartEvent* start = _levelStart.Get())
            start->SendLevelStartEventAfterDelay(index + 1);
    } else {
        Log::Error(std::string(LevelUtils::CurrentLevelIndexKey) + " " + std::to_string(index) +
                   " has no level among the " + std::to_string(count) + " of " + gameObject()->name +
                   "; no level is activated");
    }

    InstantiateCar* spawner = _carSpawner.Get();
    if (!spawner) {
        Log::Error("LevelsSetup on " + gameObject()->name + " has no car spawner; no car is spawned");
        return;
    }
    // With no active level, only a transform already set on the spawner allows a car.
    if (!_activeLevel && !spawner->_spawnTransform) return;  // nowhere to put a car
    Tarn_CarController* car = spawner->SpawnCar();
    if (Level* level = _activeLevel.Get()) {
        // The level gets its car before Initialize runs, so Initialize can already find it.
        level->SetSpawnedCar(car);
        level->Initialize(_checkpointsPresenter.Get(), _startingCountdown.Get());
    }
}

}  // namespace TarnGame::Game
