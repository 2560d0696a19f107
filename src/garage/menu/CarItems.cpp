/*
 * Ties the entries of the garage's car list to ownership and keeps the highlight on the selected
 * one. Entries raise ItemSelected on an unlock or a click on an owned car. CarItems listens to
 * them and to ChoseUnlockedCar, and sends both through OnItemSelected, which answers by calling
 * SetItemSelected on the old and the new entry.
 */
#include "garage/menu/CarItems.h"

#include "garage/menu/CarItem.h"
#include "garage/menu/CarSelection.h"
#include "garage/menu/MenuUIEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void CarItem::Awake() {
    // An entry whose car is already owned does not subscribe, so _subscribed stays false and
    // OnDestroy has nothing to undo.
    if (CarSelection::IsCarUnlocked(_carIndex)) {
        OnCarSilentUnlocked(_carIndex);
        return;
    }
    _unlockSub = CarSelection::CarUnlocked.Subscribe([this](int i) { OnCarUnlocked(i); });
    _subscribed = true;
}

void CarItem::OnDestroy() {
    if (_subscribed) CarSelection::CarUnlocked.Unsubscribe(_unlockSub);
    _subscribed = false;
}

void CarItem::OnCarSilentUnlocked(int index) {
    if (index != _carIndex) return;
    _carSilentUnlocked.Invoke();
    ItemSelected.Raise(_carIndex);
}

void CarItem::OnCarUnlocked(int index) {
    // CarUnlocked carries whichever car was unlocked, so an entry must drop indices other than its
    // own.
    if (index != _carIndex) return;
    _carUnlocked.Invoke();
    ItemSelected.Raise(_carIndex);
}

void CarItem::OnClick() {
    if (CarSelection::IsCarUnlocked(_carIndex)) ItemSelected.Raise(_carIndex);
}

void CarItem::SetItemSelected(bool selected) {
    if (selected)
        _select.Invoke();
    else
        _deselect.Invoke();
}

void CarItems::Awake() {
    _carItems.clear();
    for (CarItem* item : gameObject()->GetComponentsInChildren<CarItem>(true)) {
        // Entries are found by their car index, so a list authored out of roster order still
        // highlights the right one; the order is still reported, it is what the player reads.
        if (item->_carIndex != static_cast<int>(_carItems.size()))
            Log::Warning("CarItems: entry " + std::to_string(_carItems.size()) + " (" +
                         item->gameObject()->name + ") stands for car " + std::to_string(item->_carIndex) +
                         "; the list is out of roster order");
        // Entry and subscription are pushed as a pair, because OnDestroy uses one index for both
        // lists.
        _carItems.emplace_back(item);
        _itemSubs.push_back(item->ItemSelected.Subscribe([this](int id) { OnItemSelected(id); }));
    }
    _shownSub = MenuUIEvents::ChoseUnlockedCar.Subscribe(
        [this](const CarEntity& e) { OnItemSelected(e.CarData.Index); });
}

void CarItems::OnDestroy() {
    // An entry destroyed before the list gives null here and is passed over.
    for (size_t i = 0; i < _carItems.size() && i < _itemSubs.size(); ++i)
        if (CarItem* item = _carItems[i].Get()) item->ItemSelected.Unsubscribe(_itemSubs[i]);
    _itemSubs.clear();
    MenuUIEvents::ChoseUnlockedCar.Unsubscribe(_shownSub);
}

// Returns the first entry with this car index, or null when the list has none for it.
CarItem* CarItems::ItemFor(int id) const {
    for (const Ref<CarItem>& r : _carItems)
        if (CarItem* item = r.Get(); item && item->_carIndex == id) return item;
    return nullptr;
}

void CarItems::OnItemSelected(int id) {
    // Off comes before on for the case where id is already highlighted: the entry ends up
    // selected, while the reverse order would leave it dark.
    if (CarItem* last = ItemFor(_lastSelectedId)) last->SetItemSelected(false);
    if (CarItem* next = ItemFor(id)) next->SetItemSelected(true);
    _lastSelectedId = id;
}

}  // namespace TarnGame::Menu
