#pragma once
// Ad-revenue analytics as the game calls it: ad events with their revenue, and custom events
// with text parameters.
#include <string>

#include "platform/sdk/AnalyticsProperties.h"

namespace TarnEngine {

enum class AdEventType { Banner, Interstitial, Reward };
const char* ToString(AdEventType type);  // "Banner", "Interstitial", "Reward"

class AdRevenueAnalytics {
public:
    virtual ~AdRevenueAnalytics() = default;

    // appId and secret are settings; never logged.
    virtual void Init(const std::string& appId, const std::string& secret) = 0;
    virtual bool IsInitialized() const = 0;

    // revenue in US dollars
    virtual void TrackAdEvent(AdEventType type, const std::string& provider, const std::string& unit,
                              const std::string& location, double revenue) = 0;
    virtual void CustomEvent(const std::string& name, const AnalyticsProperties& parameters) = 0;
};

}  // namespace TarnEngine
