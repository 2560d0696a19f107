/*
 * Passes shop happenings to AnalyticsEvents as they occur: each method makes one call with fixed
 * constants and keeps no state, so repeats are sent again. Opening has an event of its own, while
 * closing, selecting, buying and earning coins share one event and differ in the parameter key.
 */
#pragma once
// The shop: "ShopOpen", and "ShopActivity" with "EventName" = "Close", or "ItemSelected" /
// "ItemBought" = the item, or "CoinsFromAds" = the coins (as text).
#include <string>

#include "analytics/AnalyticsEvents.h"
#include "platform/core/Component.h"

namespace TarnGame::Analytics {

class ShopAnalytics : public TarnEngine::ComponentT<ShopAnalytics> {
public:
    void SendShopOpened() { AnalyticsEvents::SendSingleEventTriggered(E::ShopOpen); }
    void SendShopClosed() {
        AnalyticsEvents::SendParametrisedEventTriggered(E::ShopActivity, P::EventName, P::Close);
    }
    void SendShopItemSelected(const std::string& itemName) {
        AnalyticsEvents::SendParametrisedEventTriggered(E::ShopActivity, P::ItemSelected, itemName);
    }
    void SendShopItemBought(const std::string& itemName) {
        AnalyticsEvents::SendParametrisedEventTriggered(E::ShopActivity, P::ItemBought, itemName);
    }
    // The count travels as decimal text, so 50 is sent as "50"; zero is sent too.
    void SendShopCoinsObtained(int coinsNumber) {
        AnalyticsEvents::SendParametrisedEventTriggered(E::ShopActivity, P::CoinsFromAds,
                                                        std::to_string(coinsNumber));
    }

private:
    using E = EventButtons;
    using P = EventParametersButtons;
};

}  // namespace TarnGame::Analytics
