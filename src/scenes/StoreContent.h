#pragma once
// assets/settings/store.json: the game's package identifier (its store page), the free
// reward's dollars and the shop's packs. A bad file is reported field by field and the game
// plays on with the defaults below and no packs.
#include <string>
#include <vector>

#include "garage/menu/ShopPanel.h"

namespace TarnGame::StoreContent {

struct Content {
    std::string packageId = "com.tarn.game";
    int freeRewardDollars = 500;
    int freeCoins = 25;  // the shop's rewarded video
    std::vector<Menu::ShopItem> packs;
    bool ok = true;  // false: the file was refused and these are the defaults
};

Content Parse(const std::string& jsonText, const std::string& file);
// The shipped file, loaded once per process.
const Content& Get();

}  // namespace TarnGame::StoreContent
