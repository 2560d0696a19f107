#pragma once
// The city's offer and result screens and its level points:
//   "PromptCanvas/LevelPrompt"   the timed level offer (LevelPopUpPrompt): caption, reward,
//                                 fuel gauge with its value, the warning line, "NO THANKS";
//   "CarSwitchCanvas/CarSwitchPrompt" the timed car offer (CarSwitchPrompt): the same panel
//                                 with its rewarded gate and the "Switching" overlay;
//   "CityResultCanvas/CityResult" the city level's result (CityLevelStatusPopUp with a
//                                 LevelRewardScript): caption, pay, CONTINUE (pays, marks the
//                                 point done and drives on in free roam) and GARAGE;
//   "LevelPoints/Point<i>/Trigger" one LevelPoint per authored point, its car pose the level's start.
#include <vector>

namespace TarnEngine {
class GameObject;
}
namespace TarnGame::Game {
struct CityMap;
struct LevelDefinition;
class ParkingManager;
}  // namespace TarnGame::Game
namespace TarnGame::Scenes {
class CarSwitchPrompt;
class LevelPopUpPrompt;

LevelPopUpPrompt* BuildLevelPrompt();
CarSwitchPrompt* BuildCarSwitchPrompt();
void BuildLevelPoints(const Game::CityMap& map, const std::vector<Game::LevelDefinition>& levels,
                      TarnEngine::GameObject* parent);
// Puts the city result window in front of the managers' own result window.
void BuildCityResult(const std::vector<int>& rewards, const std::vector<Game::ParkingManager*>& managers);

}  // namespace TarnGame::Scenes
