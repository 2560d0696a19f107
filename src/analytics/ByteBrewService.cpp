#include "analytics/ByteBrewService.h"

#include "analytics/AnalyticsSettings.h"
#include "analytics/RevenueFilter.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsProviders.h"
#include "platform/sdk/ImpressionFeed.h"

namespace TarnGame::Game::Attribution {
using namespace TarnEngine;

void ByteBrewService::Awake() { RegisterSingleton(); }

void ByteBrewService::Start() {
    if (IsDuplicate()) return;
    _feed = ImpressionFeed::OnImpression.Subscribe([this](const ImpressionData& i) { OnImpression(i); });
    Initialize();
}

void ByteBrewService::OnDestroy() {
    if (_feed) ImpressionFeed::OnImpression.Unsubscribe(_feed);
    _feed = 0;
}

void ByteBrewService::Initialize() {
    if (IsDuplicate() || _initialized) return;
    _initialized = true;
    TarnGame::Analytics::AnalyticsSettings settings = TarnGame::Analytics::AnalyticsSettings::Load();
    AnalyticsProviders::AdRevenue().Init(settings.adRevenueAppId, settings.adRevenueSecret);
}

AdEventType ByteBrewService::AdEventTypeFor(const std::string& adUnit) {
    if (adUnit == "banner") return AdEventType::Banner;
    if (adUnit == "rewarded_video") return AdEventType::Reward;
    return AdEventType::Interstitial;
}

void ByteBrewService::OnImpression(const ImpressionData& impression) {
    auto revenue = TarnGame::Analytics::RevenueOf(impression, "ByteBrewService");
    if (!revenue) return;
    AdEventType type = AdEventTypeFor(impression.adUnit);
    AdRevenueAnalytics& sdk = AnalyticsProviders::AdRevenue();
    sdk.TrackAdEvent(type, impression.adNetwork, impression.adUnit, impression.placement, *revenue);
    std::string value = TarnGame::Analytics::RevenueText(*revenue);  // never the device's decimal comma
    sdk.CustomEvent("ad_impression", AnalyticsProperties{{"ad_platform", "ironSource"},
                                                         {"ad_source", impression.adNetwork},
                                                         {"ad_unit_name", impression.adUnit},
                                                         {"ad_format", impression.instanceName},
                                                         {"currency", "USD"},
                                                         {"value", value}});
    Log::Info(std::string("ByteBrew ad event: type ") + ToString(type) + ", provider " + impression.adNetwork +
              ", unit " + impression.adUnit + ", location " + impression.placement + ", revenue " + value);
}

}  // namespace TarnGame::Game::Attribution
