#include "platform/sdk/AnalyticsJournal.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsRecorder.h"

namespace TarnEngine {

AnalyticsJournal::AnalyticsJournal(std::string provider, std::string fileName)
    : _provider(std::move(provider)), _fileName(std::move(fileName)) {
    NewSession();
}

void AnalyticsJournal::NewSession() {
    static std::mt19937_64 rng{
        std::random_device{}() ^
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count())};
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

namespace {

// Appends one whole line in a single write. A line left unterminated by an earlier failure
// (disk full, a crash) is closed first, so it never swallows this one; a write that comes up
// short is cut back off, so this call never leaves a torn line of its own.
bool AppendLine(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    std::string line;
    if (ok && st.st_size > 0) {
        const int rd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        char last = '\n';
        if (rd >= 0) {
            if (::pread(rd, &last, 1, st.st_size - 1) != 1) last = '\n';
            ::close(rd);
        }
        if (last != '\n') line = "\n";
    }
    line += text;
    line += '\n';
    if (ok) {
        const ssize_t n = ::write(fd, line.data(), line.size());
        ok = n == static_cast<ssize_t>(line.size());
        if (!ok && n > 0) {
            const int cut = ::ftruncate(fd, st.st_size);  // failing too, the next write starts a new line
            (void)cut;
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace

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
    bool ok = AppendLine(path, text);
    if (!ok && !_failing)
        Log::Warning("Analytics: cannot write " + path + "; " + _provider + " calls are not saved");
    _failing = !ok;

    AnalyticsRecorder::Publish(record);
}

}  // namespace TarnEngine
