#include "levels/NextLevelButton.h"

#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Game {

void NextLevelButton::IncreaseLevelIndex() {
    int next = TarnEngine::PlayerPrefs::GetInt("LevelID", DefaultLevel) + 1;
    TarnEngine::PlayerPrefs::SetInt("LevelID", next <= MaxLevels ? next : DefaultLevel);
}

}  // namespace TarnGame::Game
