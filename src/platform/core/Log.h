#pragma once
// Logging with fixed texts: to stderr, to the data directory's log file, and to any capture
// a test has pushed. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace TarnEngine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines at or above this level go to stderr (tests and headless runs keep it at Warning).
    static void SetConsoleLevel(LogLevel level);
    // Also append every line to this file; empty closes it.
    static void SetFile(const std::string& path);
    // Prefix every console line with "[level]" (off for tools that print to stdout).
    static void SetQuiet(bool quiet);
};

// While alive, records every line written; nests (each capture sees the lines of its lifetime).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    bool Contains(std::string_view text) const;       // any line containing text
    bool ContainsExact(std::string_view text) const;  // a line equal to text
    int Count(std::string_view text) const;           // lines equal to text
    std::vector<std::string> Errors() const;
    void Clear() { _entries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> _entries;
};

}  // namespace TarnEngine
