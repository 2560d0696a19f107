#pragma once
// Level bookkeeping in the preference store: current index and type, completion keys.
#include <string>

#include "flow/LevelType.h"
#include "flow/PrefsKeys.h"
#include "platform/core/Event.h"

namespace TarnGame::Game {

class LevelUtils {
public:
    static constexpr int FirstLevelIndex = 0;
    static constexpr int MaxLevelsAmount = 20;
    static constexpr const char* CurrentLevelIndexKey = PrefsKeys::LevelID.data();
    static constexpr const char* LevelTypeKey = PrefsKeys::LevelTypeKey.data();
    static constexpr LevelType DefaultLevelType = LevelType::Stunt;
    static constexpr const char* CompletedKey = PrefsKeys::Completed.data();

    static inline TarnEngine::Event<LevelType, int> LevelCompleted;

    static int GetCurrentLevelIndex();
    static void SetCurrentLevelIndex(int index);
    static LevelType GetCurrentLevelType();
    static void SetCurrentLevelWithType(LevelType type, int index);
    static std::string BuildCompletedLevelKey(LevelType type, int index);
    static bool IsLevelCompleted(LevelType type, int index);
    // Stores the completion, raises LevelCompleted, then forces an interstitial. An index
    // below 0 (the previous level of the first) writes nothing.
    static void SetLevelCompleted(LevelType type, int index);
    static void SetCurrentLevelCompleted();
    static void SetPreviousLevelCompleted();
    // "LevelID" = clamp(current + 1, 0, MaxLevelsAmount - 1).
    static void IterateCurrentLevel();
};

}  // namespace TarnGame::Game
