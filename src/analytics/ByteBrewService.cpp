/*
 * Supplies the two SDK-specific steps of RevenueSink: InitializeSdk runs once from Initialize, and
 * Report runs for impressions that passed the finite-revenue check in OnImpression. Report sends
 * each impression twice, as a typed ad event and as a custom event with text properties.
 */
#include "analytics/ByteBrewService.h"

#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsProviders.h"

namespace TarnGame::Game::Attribution {
using namespace TarnEngine;

void ByteBrewService::InitializeSdk(const TarnGame::Analytics::AnalyticsSettings& settings) {
    AnalyticsProviders::AdRevenue().Init(settings.adRevenueAppId, settings.adRevenueSecret);
}

AdEventType ByteBrewService::AdEventTypeFor(const std::string& adUnit) {
    if (adUnit == "banner") return AdEventType::Banner;
    if (adUnit == "rewarded_video") return AdEventType::Reward;
    // "interstitial" has no branch of its own and lands here with unknown units; matching is
    // case-sensitive, so "Banner" would land here too.
    return AdEventType::Interstitial;
}

void ByteBrewService::Report(const ImpressionData& impression, double revenue) {
    AdEventType type = AdEventTypeFor(impression.adUnit);
    AdRevenueAnalytics& sdk = AnalyticsProviders::AdRevenue();
    sdk.TrackAdEvent(type, impression.adNetwork, impression.adUnit, impression.placement, revenue);
    // The ad event above takes the number itself, while the custom event and the log share this
    // text, such as "0.0021".
    std::string value = TarnGame::Analytics::RevenueText(revenue);  // never the device's decimal comma
    sdk.CustomEvent("ad_impression", AnalyticsProperties{{"ad_platform", "ironSource"},
                                                         {"ad_source", impression.adNetwork},
                                                         {"ad_unit_name", impression.adUnit},
                                                         {"ad_format", impression.instanceName},
                                                         {"currency", "USD"},
                                                         {"value", value}});
    Log::Info(std::string("ByteBrew ad event: type ") + ToString(type) + ", provider " +
              impression.adNetwork + ", unit " + impression.adUnit + ", location " + impression.placement +
              ", revenue " + value);
}

}  // namespace TarnGame::Game::Attribution
