#pragma once
// The shop's packs: each row buys one product from the current store (the local test store
// unless a real one is installed) and, once the store approves, credits its dollars or coins
// through the wallet. A purchase is credited once: only while the store still lists it as
// unconsumed, and it is consumed right after. Purchases approved while no shop listened are
// credited when the next shop starts. While a purchase runs, the packs take no taps.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Button;
class Text;
struct StorePurchase;
}  // namespace TarnEngine
namespace TarnGame::Analytics {
class ShopAnalytics;
}

namespace TarnGame::Menu {

struct ShopItem {
    enum class Currency { Dollars, Coins };
    std::string id;     // the store's product id, also the analytics item name
    std::string title;  // shown on the row
    Currency currency = Currency::Dollars;
    int amount = 0;     // credited on purchase, > 0
    std::string price;  // shown as the store would price it, e.g. "$0.99"
};

class ShopPanel : public TarnEngine::ComponentT<ShopPanel> {
public:
    std::vector<ShopItem> items;                                  // authored (assets/store.json)
    std::vector<TarnEngine::Ref<TarnEngine::Button>> buyButtons;  // one per item, same order
    TarnEngine::Ref<TarnEngine::Text> statusText;                 // what the last purchase did
    TarnEngine::Ref<Analytics::ShopAnalytics> _analytics;

    void Start() override;
    void OnDestroy() override;
    void Buy(int index);
    // A rewarded video watched to its end in the shop: its coins, reported as coins from ads.
    void CoinsFromVideo(int coins);
    bool Busy() const { return !_pending.empty(); }

private:
    void Delivered(const TarnEngine::StorePurchase& p);
    void Failed(const std::string& productId, const std::string& reason);
    const ShopItem* Find(const std::string& productId) const;
    void SetButtonsInteractable(bool on);
    void Status(const std::string& text);

    std::string _pending;  // product id of the running purchase
    TarnEngine::SubscriptionId _okSub = 0, _failSub = 0;
};

}  // namespace TarnGame::Menu
