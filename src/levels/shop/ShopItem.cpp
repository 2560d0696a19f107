/*
 * Keeps an item's lock state the same in memory, in the prefs and on screen. Initialize loads and
 * shows the stored state; later changes go through ChangeState, which stores the flag and calls
 * ApplyState. The UnlockItem overrides rely on its result to reward an item once.
 */
#include "levels/shop/ShopItem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void ShopItem::Initialize(int id) {
    _button = gameObject()->GetComponent<Button>();
    _itemId = id;
    // An item with nothing stored reads 0 and so starts locked.
    _isUnlocked = PlayerPrefs::GetInt(PrefsKeys::Indexed(ItemStatus, id), 0) != 0;
    // Raises StateChanged too, so a listener subscribed before Initialize also hears the loaded
    // state.
    ApplyState();
    if (Text* t = _rewardText.Get()) t->text = _itemData.Reward;
}

void ShopItem::UnlockItem(bool notify) {
    SetItemUnlocked(true, notify);
}

void ShopItem::LockItem() {
    SetItemUnlocked(false);
}

// The notify argument has no effect here; notices come from the UnlockItem overrides.
void ShopItem::SetItemUnlocked(bool isUnlocked, bool) {
    ChangeState(isUnlocked);
}

bool ShopItem::ChangeState(bool isUnlocked) {
    if (_itemId < 0) {
        Log::Warning("Shop item " + gameObject()->name + " is not initialised; its state stays");
        return false;
    }
    if (isUnlocked == _isUnlocked) return false;
    // Must be set before ApplyState, which reads the member.
    _isUnlocked = isUnlocked;
    PlayerPrefs::SetInt(PrefsKeys::Indexed(ItemStatus, _itemId), isUnlocked ? 1 : 0);
    ApplyState();
    return true;
}

void ShopItem::ApplyState() {
    if (Button* b = _button.Get()) b->SetInteractable(!_isUnlocked);
    if (Image* icon = _item.Get()) icon->sprite = _isUnlocked ? _itemData.UnlockedIcon : _itemData.LockedIcon;
    if (_lockedPart) _lockedPart->SetActive(!_isUnlocked);
    if (_unlockedPart) _unlockedPart->SetActive(_isUnlocked);
    StateChanged.Raise(_isUnlocked);
}

}  // namespace TarnGame::Game
