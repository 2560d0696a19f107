/*
 * Takes a pack from tap to credit. Buy notes the product in _pending, locks the buttons and calls
 * the store, whose answer returns through the two subscriptions to Delivered or Failed. Both
 * unlock the panel when the answer is for the pending product. Delivered also handles purchases
 * left from before, so the store's unconsumed list, not _pending, decides whether it credits.
 */
#include "garage/menu/ShopPanel.h"

#include "analytics/ShopAnalytics.h"
#include "garage/CurrencyEvents.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/sdk/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void ShopPanel::Start() {
    Store& store = Store::Current();
    _okSub = store.PurchaseSucceeded.Subscribe([this](const StorePurchase& p) { Delivered(p); });
    _failSub = store.PurchaseFailed.Subscribe(
        [this](const std::string& id, const std::string& why) { Failed(id, why); });
    // The shorter list sets the limit, so a button without an item gets no listener from here.
    for (size_t i = 0; i < buyButtons.size() && i < items.size(); ++i)
        if (Button* b = buyButtons[i].Get()) b->onClick.AddListener([this, i] { Buy(static_cast<int>(i)); });
    // Comes after the subscriptions, so no approval can slip in between this pass and the
    // listening.
    for (const StorePurchase& p : store.Unconsumed()) Delivered(p);
}

void ShopPanel::OnDestroy() {
    Store& store = Store::Current();
    store.PurchaseSucceeded.Unsubscribe(_okSub);
    store.PurchaseFailed.Unsubscribe(_failSub);
}

const ShopItem* ShopPanel::Find(const std::string& productId) const {
    for (const ShopItem& item : items)
        if (item.id == productId) return &item;
    return nullptr;
}

void ShopPanel::SetButtonsInteractable(bool on) {
    for (const auto& b : buyButtons)
        if (Button* button = b.Get()) button->SetInteractable(on);
}

void ShopPanel::Status(const std::string& text) {
    if (Text* t = statusText.Get()) t->text = text;
}

void ShopPanel::Buy(int index) {
    if (index < 0 || index >= static_cast<int>(items.size()) || Busy()) return;
    const ShopItem& item = items[static_cast<size_t>(index)];
    if (auto* a = _analytics.Get()) a->SendShopItemSelected(item.id);
    // Set before Purchase, so an answer raised inside that call already finds its product pending.
    _pending = item.id;
    SetButtonsInteractable(false);
    Status("Buying " + item.title + "...");
    Store::Current().Purchase(item.id);
}

void ShopPanel::Delivered(const StorePurchase& p) {
    // Done before the lookup, so an unknown product frees the buttons too. A leftover of another
    // product leaves the running purchase locked.
    if (p.productId == _pending) {
        _pending.clear();
        SetButtonsInteractable(true);
    }
    const ShopItem* item = Find(p.productId);
    if (!item) {
        // Left unconsumed: a shop that sells it (a later version) credits it.
        Log::Warning("Shop: purchase " + p.transactionId + " of unknown product '" + p.productId +
                     "' is kept for later");
        return;
    }
    Store& store = Store::Current();
    bool listed = false;
    for (const StorePurchase& u : store.Unconsumed()) listed = listed || u.transactionId == p.transactionId;
    if (!listed) return;  // credited already
    if (item->currency == ShopItem::Currency::Dollars)
        CurrencyEvents::SendDollarsAdded(item->amount);
    else
        CurrencyEvents::SendCoinsAdded(item->amount);
    // Takes the transaction off the list checked above, so a repeated delivery of it stops there.
    store.Consume(p.transactionId);
    if (auto* a = _analytics.Get()) a->SendShopItemBought(item->id);
    Status(Format("+{0} {1}", FormatNumber(item->amount, "#,###"),
                  item->currency == ShopItem::Currency::Dollars ? "dollars" : "coins"));
}

void ShopPanel::CoinsFromVideo(int coins) {
    if (coins <= 0) return;
    CurrencyEvents::SendCoinsAdded(coins);
    if (auto* a = _analytics.Get()) a->SendShopCoinsObtained(coins);
    Status(Format("+{0} coins", coins));
}

void ShopPanel::Failed(const std::string& productId, const std::string& reason) {
    // A failure of another product must not unlock the panel while the pending one still runs.
    if (productId != _pending) return;
    _pending.clear();
    SetButtonsInteractable(true);
    Status("Purchase failed: " + reason);
}

}  // namespace TarnGame::Menu
