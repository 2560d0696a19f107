#pragma once
// Activates the level a level scene was entered for. The scene holds the level as an inactive
// root (its position in _levels is its index; the slots of levels not built are null); on creation this
// component reads "LevelID", activates that level, places the car spawner on the level's CarSpawnPoint, asks
// for the level-start analytics (level number = index + 1), spawns the stored car and wires it
// into the level with the scene's checkpoint counter and start countdown.
//
// A StateSetter on the same object whose state is not the current game state means the scene
// serves another mode: nothing happens. An index outside _levels activates nothing (logged); a
// car is still spawned when the spawner has a spawn transform of its own.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnGame::Analytics {
class LevelStartEvent;
}

namespace TarnGame::Game {

class CheckpointsCounterPresenter;
class Level;
class LevelCountdown;
class InstantiateCar;

class LevelsSetup : public TarnEngine::ComponentT<LevelsSetup> {
public:
    static constexpr const char* ModeName = "CurrentScene";

    TarnEngine::Ref<Analytics::LevelStartEvent> _levelStart;
    TarnEngine::Ref<LevelCountdown> _startingCountdown;
    std::vector<TarnEngine::Ref<Level>> _levels;  // position = level index
    TarnEngine::Ref<InstantiateCar> _carSpawner;
    TarnEngine::Ref<CheckpointsCounterPresenter> _checkpointsPresenter;

    Level* ActiveLevel() const { return _activeLevel.Get(); }
    // Whether the scene was entered in a levels mode ("CurrentScene" contains "Levels").
    static bool IsLevelsMode();

    void Awake() override;

private:
    TarnEngine::Ref<Level> _activeLevel;
};

}  // namespace TarnGame::Game
