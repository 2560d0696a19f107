#pragma once
// Local ad-revenue analytics: writes every call to analytics/revenue.jsonl in the data
// directory. Calls before Init are dropped with a warning. Credentials are never written.
#include "platform/sdk/AdRevenueAnalytics.h"
#include "platform/sdk/AnalyticsJournal.h"

namespace TarnEngine {

class LocalAdRevenueAnalytics : public AdRevenueAnalytics {
public:
    static constexpr const char* kFileName = "revenue.jsonl";

    LocalAdRevenueAnalytics();

    void Init(const std::string& appId, const std::string& secret) override;
    bool IsInitialized() const override { return _initialized; }
    void TrackAdEvent(AdEventType type, const std::string& provider, const std::string& unit,
                      const std::string& location, double revenue) override;
    void CustomEvent(const std::string& name, const AnalyticsProperties& parameters) override;

    const AnalyticsJournal& journal() const { return _journal; }

private:
    bool Ready(const char* call);

    AnalyticsJournal _journal;
    bool _initialized = false;
};

}  // namespace TarnEngine
