#pragma once
// Local attribution: writes every call to analytics/attribution.jsonl in the data directory.
// Calls before Init are dropped with a warning. Credentials are never written.
#include "platform/sdk/AnalyticsJournal.h"
#include "platform/sdk/AttributionAnalytics.h"

namespace TarnEngine {

class LocalAttributionAnalytics : public AttributionAnalytics {
public:
    static constexpr const char* kFileName = "attribution.jsonl";

    LocalAttributionAnalytics();

    void Init(const std::string& apiKey, const std::string& secret) override;
    bool IsInitialized() const override { return _initialized; }
    void AdRevenue(const std::string& platform, const std::string& currency, double revenue) override;

    const AnalyticsJournal& journal() const { return _journal; }

private:
    AnalyticsJournal _journal;
    bool _initialized = false;
};

}  // namespace TarnEngine
