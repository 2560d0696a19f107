#include "analytics/SingularService.h"

#include "analytics/AnalyticsSettings.h"
#include "analytics/RevenueFilter.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsProviders.h"
#include "platform/sdk/ImpressionFeed.h"

namespace TarnGame::Attribution {
using namespace TarnEngine;

void SingularService::Awake() { RegisterSingleton(); }

void SingularService::Start() {
    if (IsDuplicate()) return;
    _feed = ImpressionFeed::OnImpression.Subscribe([this](const ImpressionData& i) { OnImpression(i); });
    Initialize();
}

void SingularService::OnDestroy() {
    if (_feed) ImpressionFeed::OnImpression.Unsubscribe(_feed);
    _feed = 0;
}

void SingularService::Initialize() {
    if (IsDuplicate() || _initialized) return;
    _initialized = true;
    TarnGame::Analytics::AnalyticsSettings settings = TarnGame::Analytics::AnalyticsSettings::Load();
    AnalyticsProviders::Attribution().Init(settings.attributionApiKey, settings.attributionSecret);
}

void SingularService::OnImpression(const ImpressionData& impression) {
    auto revenue = TarnGame::Analytics::RevenueOf(impression, "SingularService");
    if (!revenue) return;
    AnalyticsProviders::Attribution().AdRevenue(kAdPlatform, kCurrency, *revenue);
    Log::Info(std::string("Singular ad revenue: platform ") + kAdPlatform + ", currency " + kCurrency + ", revenue " +
              TarnGame::Analytics::RevenueText(*revenue));
}

}  // namespace TarnGame::Attribution
