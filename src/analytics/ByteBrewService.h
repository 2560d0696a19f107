#pragma once
// Ad-revenue sink: every impression with revenue becomes an ad event and an "ad_impression"
// custom event of the ad-revenue analytics SDK.
#include <string>

#include "analytics/RevenueSink.h"
#include "platform/sdk/AdRevenueAnalytics.h"

namespace TarnGame::Game::Attribution {

class ByteBrewService : public TarnGame::Analytics::RevenueSink<ByteBrewService> {
public:
    static constexpr const char* kSinkName = "ByteBrewService";

    // "banner" -> Banner, "interstitial" -> Interstitial, "rewarded_video" -> Reward,
    // anything else -> Interstitial.
    static TarnEngine::AdEventType AdEventTypeFor(const std::string& adUnit);

protected:
    void InitializeSdk(const TarnGame::Analytics::AnalyticsSettings& settings) override;
    void Report(const TarnEngine::ImpressionData& impression, double revenue) override;
};

}  // namespace TarnGame::Game::Attribution
