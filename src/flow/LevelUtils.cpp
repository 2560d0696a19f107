/*
 * Keeps the player's place and completed levels as integers in PlayerPrefs, with no copy held
 * here, so each getter reads the store afresh. The current type and index sit under two keys that
 * together name one level. Completion goes through SetLevelCompleted, which the current and
 * previous variants call with the stored type and index.
 */
#include "flow/LevelUtils.h"

#include "flow/InterstitialAds.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Game {
using TarnEngine::PlayerPrefs;

int LevelUtils::GetCurrentLevelIndex() {
    return PlayerPrefs::GetInt(CurrentLevelIndexKey, 0);
}
void LevelUtils::SetCurrentLevelIndex(int index) {
    PlayerPrefs::SetInt(CurrentLevelIndexKey, index);
}

LevelType LevelUtils::GetCurrentLevelType() {
    // An unknown stored number passes through the cast; LevelTypeName then writes it as digits.
    return static_cast<LevelType>(PlayerPrefs::GetInt(LevelTypeKey, static_cast<int>(DefaultLevelType)));
}

void LevelUtils::SetCurrentLevelWithType(LevelType type, int index) {
    PlayerPrefs::SetInt(LevelTypeKey, static_cast<int>(type));
    PlayerPrefs::SetInt(CurrentLevelIndexKey, index);
}

std::string LevelUtils::BuildCompletedLevelKey(LevelType type, int index) {
    return std::string(CompletedKey) + LevelTypeName(type) + std::to_string(index);
}

bool LevelUtils::IsLevelCompleted(LevelType type, int index) {
    return PlayerPrefs::GetInt(BuildCompletedLevelKey(type, index), 0) != 0;
}

void LevelUtils::SetLevelCompleted(LevelType type, int index) {
    if (index < 0) return;  // no level before the first: no key, no event, no second interstitial
    // Stored before the event, so a listener that asks IsLevelCompleted already gets true.
    PlayerPrefs::SetInt(BuildCompletedLevelKey(type, index), 1);
    LevelCompleted.Raise(type, index);
    if (auto* ads = Scenes::InterstitialAds::Current()) ads->OnLevelCompleted();
}

void LevelUtils::SetCurrentLevelCompleted() {
    LevelType type = GetCurrentLevelType();
    int index = GetCurrentLevelIndex();
    SetLevelCompleted(type, index);
    TarnEngine::Log::Info("level type " + LevelTypeName(type) + " " + std::to_string(index));
}

void LevelUtils::SetPreviousLevelCompleted() {
    SetLevelCompleted(GetCurrentLevelType(), GetCurrentLevelIndex() - 1);
}

void LevelUtils::IterateCurrentLevel() {
    // Stops at the last level: from 18 the next is 19, and from 19 the clamp turns 20 back into
    // 19.
    int next = TarnEngine::Mathf::Clamp(GetCurrentLevelIndex() + 1, FirstLevelIndex, MaxLevelsAmount - 1);
    SetCurrentLevelIndex(next);
    TarnEngine::Log::Info("Iterate current level " + std::to_string(next));
}

}  // namespace TarnGame::Game
