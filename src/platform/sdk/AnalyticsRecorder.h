#pragma once
// In-memory record of analytics calls. While a recorder is alive, every call a local
// analytics provider handles is appended to it (recorders nest, like LogCapture).
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace TarnEngine {

struct AnalyticsRecord {
    std::string provider;  // "product", "revenue" or "attribution"
    std::string time;      // UTC, ISO-8601 with milliseconds
    std::string session;
    std::string call;  // "LogEvent", "TrackAdEvent", ...
    nlohmann::ordered_json payload;
};

class AnalyticsRecorder {
public:
    AnalyticsRecorder();
    ~AnalyticsRecorder();
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    const std::vector<AnalyticsRecord>& Records() const { return _records; }
    // The records of one provider's call, in order.
    std::vector<AnalyticsRecord> Calls(std::string_view provider, std::string_view call) const;
    void Clear() { _records.clear(); }

    // Called by the providers' journals.
    static void Publish(const AnalyticsRecord& record);

private:
    std::vector<AnalyticsRecord> _records;
};

}  // namespace TarnEngine
