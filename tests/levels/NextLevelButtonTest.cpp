// The older scenes' next-level button: one up from the stored level, wrapping after 20.
#include <gtest/gtest.h>

#include "levels/NextLevelButton.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace TarnEngine;

TEST(NextLevelButton, CountsUpToTwentyThenWrapsToOne) {
    PlayerPrefs::Use(nullptr);
    struct Case {
        int stored;  // -1: no key
        int next;
    };
    for (Case c : {Case{-1, 2}, Case{1, 2}, Case{5, 6}, Case{19, 20}, Case{20, 1}, Case{35, 1}}) {
        PlayerPrefs::DeleteAll();
        if (c.stored >= 0) PlayerPrefs::SetInt("LevelID", c.stored);
        TarnGame::Game::NextLevelButton button;
        button.IncreaseLevelIndex();
        EXPECT_EQ(PlayerPrefs::GetInt("LevelID", -99), c.next) << c.stored;
    }
}
