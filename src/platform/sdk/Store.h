#pragma once
// The app store's in-app purchases as the game calls them: buy a product by id, hear how it
// went in a later frame, and consume a delivered purchase once its goods are credited.
// A purchase stays unconsumed until Consume, so goods whose answer arrived while no shop was
// listening are delivered by the next shop (Unconsumed) and never twice.
//
// One provider is current per process: the local test store (no money, marked as a test)
// unless a test or a real adapter installs another with Use().
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace TarnEngine {

struct StorePurchase {
    std::string transactionId;  // unique per purchase
    std::string productId;
};

class Store {
public:
    virtual ~Store() = default;

    static Store& Current();
    // Replaces the current provider; null goes back to a fresh local test store.
    static void Use(std::unique_ptr<Store> provider);

    // True for a stand-in that takes no money: the shop says so on screen.
    virtual bool IsTestStore() const = 0;
    // Starts a purchase; PurchaseSucceeded or PurchaseFailed follows in a later frame.
    virtual void Purchase(const std::string& productId) = 0;
    // Marks a delivered purchase as credited; false for an unknown or already consumed one.
    virtual bool Consume(const std::string& transactionId) = 0;
    virtual std::vector<StorePurchase> Unconsumed() const = 0;

    Event<const StorePurchase&> PurchaseSucceeded;
    Event<const std::string&, const std::string&> PurchaseFailed;  // product id, reason
};

}  // namespace TarnEngine
