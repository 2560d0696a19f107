#pragma once
// The pieces every level scene is built from (the parking scene, the city in its levels mode):
// the authored level list with the stored index clamped into it, an inactive root for the level
// played (its layout, roads, spawn point, checkpoint chain ending in the spot, obstacles and
// rules), and the LevelsSetup that activates it and spawns the stored car on it.
#include <string>
#include <vector>

#include "levels/LevelDefinition.h"
#include "scenes/ParkingHud.h"

namespace TarnGame::Game {
class Level;
class LevelsSetup;
class ParkingManager;
}  // namespace TarnGame::Game

namespace TarnGame::Scenes {

struct LevelSet {
    std::vector<Game::LevelDefinition> defs;
    bool carPark =
        false;      // build a car park (kerbs, bays, fence, scenery) round each level without track pieces
    int index = 0;  // the stored level, clamped into the list (and stored back)
    const Game::LevelDefinition& played() const { return defs[static_cast<size_t>(index)]; }
};

// `kind` names the list in messages ("parking", "city").
LevelSet LoadLevelSet(const std::string& levelsDir, const std::string& kind);
// One inactive root "Level<n>".
Game::Level* BuildLevel(const Game::LevelDefinition& def, int index, int levelCount, bool carPark = false);
// One slot per level of the list (position = level index), built only for the level played:
// a scene plays one level and reloads for another, so the rest (their parked cars, track
// pieces and sounds) would only be built to be thrown away. The other slots are null;
// `managers` holds the built levels' managers, `rewards` every level's reward.
std::vector<Game::Level*> BuildLevels(const LevelSet& set, std::vector<Game::ParkingManager*>& managers,
                                      std::vector<int>& rewards);
// Made last in a scene, so every other object is awake when it activates the level.
Game::LevelsSetup* BuildLevelsSetup(const std::vector<Game::Level*>& levels, const ParkingHud& hud);

}  // namespace TarnGame::Scenes
