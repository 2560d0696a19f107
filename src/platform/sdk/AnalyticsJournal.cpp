#include "platform/sdk/AnalyticsJournal.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsRecorder.h"

namespace TarnEngine {

AnalyticsJournal::AnalyticsJournal(std::string provider, std::string fileName)
    : _provider(std::move(provider)), _fileName(std::move(fileName)) {
    NewSession();
}

void AnalyticsJournal::NewSession() {
    static std::mt19937_64 rng{std::random_device{}() ^
                               static_cast<unsigned long long>(
                                   std::chrono::steady_clock::now().time_since_epoch().count())};
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(rng()));
    _session = buf;
}

std::string AnalyticsJournal::FilePath() const {
    return (std::filesystem::path(Application::dataPath()) / "analytics" / _fileName).string();
}

std::string AnalyticsJournal::UtcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    long long ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    if (ms < 0) ms += 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[96];  // room for any int the compiler cannot rule out
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03lldZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}

void AnalyticsJournal::Write(const std::string& call, nlohmann::ordered_json payload) {
    AnalyticsRecord record{_provider, UtcNow(), _session, call, std::move(payload)};
    nlohmann::ordered_json line;
    line["time"] = record.time;
    line["session"] = record.session;
    line["call"] = record.call;
    line["payload"] = record.payload;
    // Invalid UTF-8 in authored names is replaced rather than failing the whole line.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    std::string path = FilePath();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << text << '\n';
    bool ok = out && out.flush();
    if (!ok && !_failing)
        Log::Warning("Analytics: cannot write " + path + "; " + _provider + " calls are not saved");
    _failing = !ok;

    AnalyticsRecorder::Publish(record);
}

}  // namespace TarnEngine
