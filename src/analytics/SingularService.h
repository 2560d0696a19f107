#pragma once
// Attribution sink: every impression with revenue is reported as ad revenue to the
// attribution SDK.
#include "analytics/RevenueSink.h"

namespace TarnGame::Attribution {

class SingularService : public TarnGame::Analytics::RevenueSink<SingularService> {
public:
    static constexpr const char* kSinkName = "SingularService";
    static constexpr const char* kAdPlatform = "IronSource";
    static constexpr const char* kCurrency = "USD";

protected:
    void InitializeSdk(const TarnGame::Analytics::AnalyticsSettings& settings) override;
    void Report(const TarnEngine::ImpressionData& impression, double revenue) override;
};

}  // namespace TarnGame::Attribution
