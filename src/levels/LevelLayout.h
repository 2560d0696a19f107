#pragma once
// Kept on a level's root: the authored layout it was built from and its index in the level
// list, for whoever needs the route (the bot) or the reward list.
#include "levels/LevelDefinition.h"
#include "platform/core/Component.h"

namespace TarnGame::Game {

class LevelLayout : public TarnEngine::ComponentT<LevelLayout> {
public:
    LevelDefinition definition;
    int index = 0;       // "LevelID" the scene was built for
    int levelCount = 0;  // parking levels in the list
};

}  // namespace TarnGame::Game
