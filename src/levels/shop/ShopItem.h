#pragma once
// One item of the coin shop: locked until the player earns it, then unlocked for good (stored
// under "ItemStatus" + id, 1 = unlocked). While locked the item's button is clickable (it
// tells the player how to earn it), the locked icon and _lockedPart show; unlocked, the
// unlocked icon and _unlockedPart. Every applied state raises StateChanged(unlocked). Setting
// the state it already has does nothing: no event, no write.
#include <string_view>

#include "flow/PrefsKeys.h"
#include "levels/rewards/ShopItemData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Game {

class ShopItem : public TarnEngine::ComponentT<ShopItem> {
public:
    static constexpr std::string_view ItemStatus = PrefsKeys::ItemStatus;

    ShopItemData _itemData;
    TarnEngine::Ref<TarnEngine::Image> _item;
    TarnEngine::Ref<TarnEngine::Text> _rewardText;
    TarnEngine::GameObject* _lockedPart = nullptr;
    TarnEngine::GameObject* _unlockedPart = nullptr;
    TarnEngine::Event<bool> StateChanged;  // unlocked

    // Reads the stored state of item `id` (its place in the shop) and shows it. The button is
    // the one on this item's object.
    void Initialize(int id);
    virtual void UnlockItem(bool notify = true);
    void LockItem();
    void SetItemUnlocked(bool isUnlocked, bool notify = true);
    bool GetItemStatus() const { return _isUnlocked; }
    int itemId() const { return _itemId; }
    TarnEngine::Button* button() const { return _button.Get(); }

protected:
    // True when the state changed (and was stored and shown).
    bool ChangeState(bool isUnlocked);

private:
    void ApplyState();

    TarnEngine::Ref<TarnEngine::Button> _button;
    bool _isUnlocked = false;
    int _itemId = -1;  // -1 until initialised: such an item cannot change state
};

}  // namespace TarnGame::Game
