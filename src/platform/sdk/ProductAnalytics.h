#pragma once
// Product analytics as the game calls it: configure, initialise with an API key, then log
// named events with optional properties. The SDK may track the start and end of each period
// of use by itself (TrackSessionEvents); the host forwards application pause and quit.
#include <string>

#include "platform/sdk/AnalyticsProperties.h"

namespace TarnEngine {

class ProductAnalytics {
public:
    virtual ~ProductAnalytics() = default;

    virtual void SetServerUrl(const std::string& url) = 0;  // a setting; never logged
    virtual void SetLogging(bool enabled) = 0;
    virtual void TrackSessionEvents(bool enabled) = 0;
    virtual void Init(const std::string& apiKey) = 0;  // a setting; never logged
    virtual bool IsInitialized() const = 0;

    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsProperties& properties) = 0;

    // Application went to the background (true) or came back (false).
    virtual void ApplicationPaused(bool paused) = 0;
    // The run ends: close the current period of use and flush.
    virtual void Shutdown() = 0;
};

}  // namespace TarnEngine
