/*
 * Sends each line through Write to three places: the live captures, stderr if the level is high
 * enough, and the log file if one is open. The settings and the capture list are shared by the
 * whole process without locking.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace TarnEngine {
namespace {
LogLevel g_consoleLevel = LogLevel::Warning;  // the app raises it for windowed runs
bool g_quiet = false;
std::ofstream g_file;
// A function-local static is built on first use, so a capture created during static initialisation
// still finds a ready list.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    // Captures record before the console filter, so they also see lines too low for stderr.
    for (LogCapture* c : Captures()) c->_entries.push_back({level, std::string(text)});
    // Quiet drops only the level prefix; the line is still printed.
    if (level >= g_consoleLevel) {
        if (g_quiet)
            std::cerr << text << '\n';
        else
            std::cerr << '[' << LevelName(level) << "] " << text << '\n';
    }
    if (g_file.is_open()) {
        g_file << '[' << LevelName(level) << "] " << text << '\n';
        // Flushed line by line, so that a later crash does not lose what was logged.
        g_file.flush();
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    g_consoleLevel = level;
}
void Log::SetQuiet(bool quiet) {
    g_quiet = quiet;
}

void Log::SetFile(const std::string& path) {
    // An open stream cannot be opened again, so the old file is closed first.
    if (g_file.is_open()) g_file.close();
    if (!path.empty()) {
        g_file.open(path, std::ios::app);
        if (!g_file.is_open()) std::cerr << "[warning] cannot open log file " << path << '\n';
    }
}

LogCapture::LogCapture() {
    Captures().push_back(this);
}
// Removes itself by address, so captures may end in any order.
LogCapture::~LogCapture() {
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const LogEntry& e) { return e.text.find(text) != std::string::npos; });
}
bool LogCapture::ContainsExact(std::string_view text) const {
    return Count(text) > 0;
}
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.text == text; }));
}
std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (const auto& e : _entries)
        if (e.level == LogLevel::Error) out.push_back(e.text);
    return out;
}

}  // namespace TarnEngine
