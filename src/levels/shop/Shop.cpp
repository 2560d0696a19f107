/*
 * Gives the shop's items their ids and unlocks them by list position. Start and UnlockItemAt both
 * go through Initialize, and its flag lets the work run once, whichever comes first.
 */
#include "levels/shop/Shop.h"

#include <string>

#include "levels/shop/ShopItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void Shop::Start() {
    Initialize();
}

void Shop::Initialize() {
    if (_initialized) return;
    _initialized = true;
    // An empty slot is skipped but keeps its index, so the ids and stored states of later items do
    // not shift.
    for (size_t i = 0; i < _shopItems.size(); ++i)
        if (ShopItem* item = _shopItems[i].Get()) item->Initialize(static_cast<int>(i));
}

void Shop::UnlockItemAt(int index) {
    // Without an id, ChangeState would refuse the unlock.
    Initialize();  // a milestone can come before the shop's first frame
    ShopItem* item = index >= 0 && index < static_cast<int>(_shopItems.size())
                         ? _shopItems[static_cast<size_t>(index)].Get()
                         : nullptr;
    if (!item) {
        Log::Warning("Shop on " + gameObject()->name + ": no item " + std::to_string(index) + " to unlock");
        return;
    }
    item->UnlockItem(true);
}

int Shop::UnlockedCount() const {
    int n = 0;
    for (const Ref<ShopItem>& r : _shopItems)
        if (const ShopItem* item = r.Get(); item && item->GetItemStatus()) ++n;
    return n;
}

}  // namespace TarnGame::Game
