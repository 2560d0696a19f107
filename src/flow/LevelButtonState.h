#pragma once
// The ad gate of the level cell the player picked last, kept across scenes: the levels window
// writes it, the level rules read it.
#include "platform/core/PersistentSingleton.h"

namespace TarnGame::Menu {

enum class ButtonStates { WatchToUnlock = 0, WatchToPlay = 1, Unlocked = 2 };

class LevelButtonState : public TarnEngine::PersistentSingleton<LevelButtonState> {
public:
    ButtonStates _buttonStates = ButtonStates::Unlocked;
    void Awake() override { RegisterSingleton(); }
};

}  // namespace TarnGame::Menu
