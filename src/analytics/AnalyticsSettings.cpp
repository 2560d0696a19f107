/*
 * Fills AnalyticsSettings from two sources driven by one table, the JSON file first and the
 * environment second, so the environment wins. Load only resolves the asset path and hands over to
 * LoadFrom. A file that cannot be loaded or holds no object does not stop the environment pass.
 */
#include "analytics/AnalyticsSettings.h"

#include <cstdlib>

#include "platform/core/Application.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace TarnGame::Analytics {
namespace {
struct Field {
    const char* name;
    const char* env;
    std::string AnalyticsSettings::*member;
};
// Both passes walk this table, so a new setting needs a row here to be read at all.
constexpr Field kFields[] = {
    {"productApiKey", "TARN_PRODUCT_ANALYTICS_API_KEY", &AnalyticsSettings::productApiKey},
    {"productServerUrl", "TARN_PRODUCT_ANALYTICS_SERVER_URL", &AnalyticsSettings::productServerUrl},
    {"adRevenueAppId", "TARN_AD_REVENUE_APP_ID", &AnalyticsSettings::adRevenueAppId},
    {"adRevenueSecret", "TARN_AD_REVENUE_SECRET", &AnalyticsSettings::adRevenueSecret},
    {"attributionApiKey", "TARN_ATTRIBUTION_API_KEY", &AnalyticsSettings::attributionApiKey},
    {"attributionSecret", "TARN_ATTRIBUTION_SECRET", &AnalyticsSettings::attributionSecret},
};
}  // namespace

AnalyticsSettings AnalyticsSettings::Load() {
    return LoadFrom(TarnEngine::Application::AssetPath(kRelativePath));
}

AnalyticsSettings AnalyticsSettings::LoadFrom(const std::string& path) {
    AnalyticsSettings s;
    if (auto json = TarnEngine::LoadJsonFile(path)) {
        if (!json->is_object())
            TarnEngine::Log::Error(path + ": must hold a JSON object; analytics keys stay empty");
        else
            for (const Field& f : kFields)
                s.*f.member = TarnEngine::JsonString(*json, f.name, "", path, false);
    }
    // An empty variable counts as unset: it keeps the file's value and cannot be used to clear it.
    for (const Field& f : kFields)
        if (const char* v = std::getenv(f.env); v && *v) s.*f.member = v;
    return s;
}

}  // namespace TarnGame::Analytics
