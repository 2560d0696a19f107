#pragma once
// The builder shared by the level scenes: every level of one list (assets/<levelsDir>/levels.json)
// as an inactive root, the HUD, the result windows and the LevelsSetup that activates the level
// stored as "LevelID".
#include <string>

namespace TarnGame::Scenes {

enum class LevelEnvironment {
    Ground,  // a grass field the levels are laid on
    Sky,     // no ground: tracks in the air over a void; falling ends in a death zone
};

struct LevelSceneOptions {
    std::string sceneName;  // stored as "CurrentScene", so restart comes back here
    std::string levelsDir;  // folder under assets/ holding levels.json and the level files
    LevelEnvironment environment = LevelEnvironment::Ground;
    bool stunts = false;  // drift and jump scoring with its labels and bonus
};

void BuildLevelScene(const LevelSceneOptions& options);

}  // namespace TarnGame::Scenes
