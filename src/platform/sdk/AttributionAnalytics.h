#pragma once
// Install attribution as the game calls it: initialise, then report ad revenue.
#include <string>

namespace TarnEngine {

class AttributionAnalytics {
public:
    virtual ~AttributionAnalytics() = default;

    // apiKey and secret are settings; never logged.
    virtual void Init(const std::string& apiKey, const std::string& secret) = 0;
    virtual bool IsInitialized() const = 0;

    // revenue in units of currency (an ISO 4217 code, e.g. "USD")
    virtual void AdRevenue(const std::string& platform, const std::string& currency, double revenue) = 0;
};

}  // namespace TarnEngine
