#pragma once
// Keys and server address of the analytics SDKs. They come from assets/settings/analytics.json,
// overridden by environment variables, and are never logged:
//   productApiKey      TARN_PRODUCT_ANALYTICS_API_KEY
//   productServerUrl   TARN_PRODUCT_ANALYTICS_SERVER_URL   (empty: the SDK's own default)
//   adRevenueAppId     TARN_AD_REVENUE_APP_ID
//   adRevenueSecret    TARN_AD_REVENUE_SECRET
//   attributionApiKey  TARN_ATTRIBUTION_API_KEY
//   attributionSecret  TARN_ATTRIBUTION_SECRET
// Every field is optional; a field of the wrong type is reported (file and field) and empty.
#include <string>

namespace TarnGame::Analytics {

struct AnalyticsSettings {
    std::string productApiKey;
    std::string productServerUrl;
    std::string adRevenueAppId;
    std::string adRevenueSecret;
    std::string attributionApiKey;
    std::string attributionSecret;

    static constexpr const char* kRelativePath = "settings/analytics.json";

    // The content folder's file, then the environment.
    static AnalyticsSettings Load();
    // This file (a missing file is reported and leaves every field empty), then the environment.
    static AnalyticsSettings LoadFrom(const std::string& path);
};

}  // namespace TarnGame::Analytics
