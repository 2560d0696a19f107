#pragma once
// Where a local analytics provider writes its calls: one JSON line per call,
//   {"time":"2026-12-22T23:01:19.123Z","session":"9f3c...","call":"LogEvent","payload":{...}}
// appended to <data directory>/analytics/<file>, and published to any live AnalyticsRecorder.
// A file that cannot be written is reported once (naming the path) and the game goes on.
#include <string>

#include <nlohmann/json.hpp>

namespace TarnEngine {

class AnalyticsJournal {
public:
    AnalyticsJournal(std::string provider, std::string fileName);

    // Starts a new session id (16 hex digits).
    void NewSession();
    const std::string& session() const { return _session; }

    void Write(const std::string& call, nlohmann::ordered_json payload);

    // <data directory>/analytics/<file>, resolved now (the data directory is a setting).
    std::string FilePath() const;

    // Current UTC time as "YYYY-MM-DDThh:mm:ss.fffZ".
    static std::string UtcNow();

private:
    std::string _provider;
    std::string _fileName;
    std::string _session;
    bool _failing = false;  // the last write failed and was reported
};

}  // namespace TarnEngine
