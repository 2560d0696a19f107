#pragma once
// The parking scene's screen: level clock, checkpoint counter, hit counter, start countdown,
// pause and restart with their questions; over it, the shared result and failed windows.
#include <vector>

#include "levels/LevelDefinition.h"
#include "levels/ui/ResultWindows.h"

namespace TarnGame::Game {
class CheckpointsCounterPresenter;
class LevelCountdown;
class ParkingManager;
}  // namespace TarnGame::Game

namespace TarnGame {

struct ParkingHud {
    Game::CheckpointsCounterPresenter* presenter = nullptr;
    Game::LevelCountdown* countdown = nullptr;
    Game::ResultWindows results;
};

// Builds the canvas for the level played (`def`, `levelIndex`) and hands every level's manager
// its texts, menus and the result windows; `rewards` are the base dollars per level index.
ParkingHud BuildParkingHud(const Game::LevelDefinition& def, int levelIndex, const std::vector<int>& rewards,
                           const std::vector<Game::ParkingManager*>& managers);

}  // namespace TarnGame
