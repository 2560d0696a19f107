#pragma once
// The older level scenes' "next level" button: counts the stored level up to 20, then wraps
// to the first. The parking scene's result window moves on through the router instead.
#include "platform/core/Component.h"

namespace TarnGame::Game {

class NextLevelButton : public TarnEngine::ComponentT<NextLevelButton> {
public:
    static constexpr int DefaultLevel = 1;
    static constexpr int MaxLevels = 20;

    // "LevelID" (default 1) + 1 while that is at most 20, else 1.
    void IncreaseLevelIndex();
};

}  // namespace TarnGame::Game
