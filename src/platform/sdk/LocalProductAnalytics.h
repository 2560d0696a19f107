#pragma once
// Local product analytics: writes every call to analytics/product.jsonl in the data
// directory. With session tracking on, "SessionStart" and "SessionEnd" lines mark each period
// of use (Init and resume start one; pause and Shutdown end it). Events logged before Init
// are dropped, as the real SDK would. The key and the server address are never written.
#include <string>

#include "platform/sdk/AnalyticsJournal.h"
#include "platform/sdk/ProductAnalytics.h"

namespace TarnEngine {

class LocalProductAnalytics : public ProductAnalytics {
public:
    static constexpr const char* kFileName = "product.jsonl";

    LocalProductAnalytics();

    void SetServerUrl(const std::string& url) override;
    void SetLogging(bool enabled) override;
    void TrackSessionEvents(bool enabled) override;
    void Init(const std::string& apiKey) override;
    bool IsInitialized() const override { return _initialized; }

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const AnalyticsProperties& properties) override;

    void ApplicationPaused(bool paused) override;
    void Shutdown() override;

    bool InSession() const { return _inSession; }
    const AnalyticsJournal& journal() const { return _journal; }

private:
    void Log(const std::string& name, const AnalyticsProperties* properties);
    void StartSession();
    void EndSession();

    AnalyticsJournal _journal;
    bool _serverUrlSet = false;
    bool _logging = false;
    bool _trackSessions = false;
    bool _initialized = false;
    bool _inSession = false;
    bool _shutDown = false;
};

}  // namespace TarnEngine
