/*
 * Steps the stored level and writes it back: 19 becomes 20, while 20 gives 21 and wraps to 1.
 */
#include "levels/NextLevelButton.h"

#include "flow/PrefsKeys.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Game {

void NextLevelButton::IncreaseLevelIndex() {
    int next = TarnEngine::PlayerPrefs::GetInt(std::string(PrefsKeys::LevelID), DefaultLevel) + 1;
    TarnEngine::PlayerPrefs::SetInt(std::string(PrefsKeys::LevelID), next <= MaxLevels ? next : DefaultLevel);
}

}  // namespace TarnGame::Game
