/*
 * Fills in the two RevenueSink hooks by forwarding to the attribution provider, first the key and
 * secret from the settings, then revenue amounts.
 */
#include "analytics/SingularService.h"

#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsProviders.h"

namespace TarnGame::Attribution {
using namespace TarnEngine;

void SingularService::InitializeSdk(const TarnGame::Analytics::AnalyticsSettings& settings) {
    AnalyticsProviders::Attribution().Init(settings.attributionApiKey, settings.attributionSecret);
}

// The impression is unnamed because only the amount is used; platform and currency are the class
// constants.
void SingularService::Report(const ImpressionData&, double revenue) {
    AnalyticsProviders::Attribution().AdRevenue(kAdPlatform, kCurrency, revenue);
    Log::Info(std::string("Singular ad revenue: platform ") + kAdPlatform + ", currency " + kCurrency +
              ", revenue " + TarnGame::Analytics::RevenueText(revenue));
}

}  // namespace TarnGame::Attribution
