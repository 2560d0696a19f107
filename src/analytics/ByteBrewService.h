#pragma once
// Ad-revenue sink: every impression with revenue becomes an ad event and an "ad_impression"
// custom event of the ad-revenue analytics SDK. A persistent singleton that starts by itself:
// on start it subscribes to the impression feed and initialises its SDK.
#include <string>

#include "platform/core/Event.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/sdk/AdRevenueAnalytics.h"
#include "platform/sdk/ImpressionData.h"

namespace TarnGame::Game::Attribution {

class ByteBrewService : public TarnEngine::PersistentSingleton<ByteBrewService> {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Initialises the SDK with the settings' credentials; later calls do nothing.
    void Initialize();

    // "banner" -> Banner, "interstitial" -> Interstitial, "rewarded_video" -> Reward,
    // anything else -> Interstitial.
    static TarnEngine::AdEventType AdEventTypeFor(const std::string& adUnit);

    void OnImpression(const TarnEngine::ImpressionData& impression);

private:
    bool _initialized = false;
    TarnEngine::SubscriptionId _feed = 0;
};

}  // namespace TarnGame::Game::Attribution
