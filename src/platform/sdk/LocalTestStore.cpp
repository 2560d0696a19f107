/*
 * Simulates in-app purchases with a delayed answer. Purchase takes a transaction id and posts the
 * outcome; an approved purchase joins the unconsumed list before its event is raised, and Consume
 * removes it once it is credited. The current store sits in one slot, filled on first use or by
 * Use.
 */
#include "platform/sdk/LocalTestStore.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/sdk/SdkDispatcher.h"

namespace TarnEngine {

namespace {
std::unique_ptr<Store>& Slot() {
    static std::unique_ptr<Store> provider;
    return provider;
}
}  // namespace

Store& Store::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<LocalTestStore>();
    return *slot;
}

void Store::Use(std::unique_ptr<Store> provider) {
    Slot() = provider ? std::move(provider) : std::make_unique<LocalTestStore>();
}

LocalTestStore* LocalTestStore::CurrentLocal() {
    return dynamic_cast<LocalTestStore*>(&Current());
}

void LocalTestStore::Purchase(const std::string& productId) {
    // Copied now, so changing the settings during the wait does not alter this purchase.
    const bool approve = _settings.approve;
    // A declined purchase uses up a number too: decline the first and the next is "test-2".
    const std::string transaction = "test-" + std::to_string(_next++);
    Log::Info("Test store: purchase of '" + productId + "' started (no money is taken)");
    std::weak_ptr<int> alive = _alive;
    SdkDispatcher::PostAfter(_settings.answerSeconds, [this, alive, approve, productId, transaction] {
        // Use may have destroyed this store during the wait, so the check must come before a
        // member is touched.
        if (alive.expired()) return;
        if (!approve) {
            Log::Info("Test store: purchase of '" + productId + "' declined");
            PurchaseFailed.Raise(productId, "declined by the test store");
            return;
        }
        StorePurchase p{transaction, productId};
        // Listed before the event, so a handler can Consume it at once; p is a separate copy and
        // stays valid when the entry is erased.
        _unconsumed.push_back(p);
        Log::Info("Test store: purchase of '" + productId + "' approved as " + transaction);
        PurchaseSucceeded.Raise(p);
    });
}

bool LocalTestStore::Consume(const std::string& transactionId) {
    auto it = std::find_if(_unconsumed.begin(), _unconsumed.end(),
                           [&](const StorePurchase& p) { return p.transactionId == transactionId; });
    if (it == _unconsumed.end()) return false;
    _unconsumed.erase(it);
    return true;
}

}  // namespace TarnEngine
