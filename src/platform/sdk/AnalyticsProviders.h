#pragma once
// Which analytics SDKs the game talks to. The local providers (JSON lines in the data
// directory's analytics/ folder) serve until the app, a real adapter or a test installs
// another; installing null goes back to a fresh local provider.
#include <memory>

#include "platform/sdk/AdRevenueAnalytics.h"
#include "platform/sdk/AttributionAnalytics.h"
#include "platform/sdk/ProductAnalytics.h"

namespace TarnEngine {

class AnalyticsProviders {
public:
    static ProductAnalytics& Product();
    static AdRevenueAnalytics& AdRevenue();
    static AttributionAnalytics& Attribution();

    static void SetProductAnalytics(std::unique_ptr<ProductAnalytics> provider);
    static void SetAdRevenueAnalytics(std::unique_ptr<AdRevenueAnalytics> provider);
    static void SetAttribution(std::unique_ptr<AttributionAnalytics> provider);

    // Fresh local providers for all three (tests start from here).
    static void ResetToLocal();
};

}  // namespace TarnEngine
