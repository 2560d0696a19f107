#pragma once
// The coin shop: its items, each initialised on start with its place in the list as its id
// (the id keys the stored state, so the list is never reordered). UnlockItemAt is what a coin
// milestone calls: milestone k unlocks item k.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnGame::Game {

class ShopItem;

class Shop : public TarnEngine::ComponentT<Shop> {
public:
    std::vector<TarnEngine::Ref<ShopItem>> _shopItems;

    void Start() override;
    // Unlocks (and notifies) item `index`; an index the shop does not have is logged.
    void UnlockItemAt(int index);
    int UnlockedCount() const;

private:
    bool _initialized = false;
    void Initialize();
};

}  // namespace TarnGame::Game
