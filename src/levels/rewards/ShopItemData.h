#pragma once
// What a reward card (or shop item) shows: its face-down and face-up icons and the reward text.
#include <string>

#include "platform/ui/Sprite.h"

namespace TarnGame {

struct ShopItemData {
    TarnEngine::SpritePtr LockedIcon;
    TarnEngine::SpritePtr UnlockedIcon;
    std::string Reward;  // shown on the card's face, e.g. "$500" or a car's name
};

}  // namespace TarnGame
