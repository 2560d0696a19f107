#pragma once
// The parking scene's screen: level clock, checkpoint counter, hit counter, start countdown,
// pause and restart with their questions, the failed menu and the result window.
#include <vector>

#include "levels/LevelDefinition.h"

namespace TarnGame::Game {
class CheckpointsCounterPresenter;
class LevelCountdown;
class ParkingManager;
}  // namespace TarnGame::Game

namespace TarnGame {

struct ParkingHud {
    Game::CheckpointsCounterPresenter* presenter = nullptr;
    Game::LevelCountdown* countdown = nullptr;
};

// Builds the canvas and hands the manager its texts, menus and result window.
ParkingHud BuildParkingHud(const Game::LevelDefinition& def, int levelIndex, int levelCount, const std::vector<int>& rewards,
                           Game::ParkingManager* manager);

}  // namespace TarnGame
