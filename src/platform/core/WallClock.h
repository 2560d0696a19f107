#pragma once
// Wall-clock time: whole seconds since 1970-01-01T00:00:00Z (UTC, no leap seconds). Reward
// timers that must survive restarts read it; nothing else should.
//
// By default it is the system clock. A run (--clock, $TARN_CLOCK) or a test may start it at a
// chosen moment instead; from there it moves on with the real-time clock of the frames
// (Time::realtimeSinceStartup), so on a simulated clock the wall clock and every real-time
// wait agree.
#include <optional>
#include <string>

namespace TarnEngine {

class WallClock {
public:
    static long long Now();
    // From this call on, Now() = utcSeconds + whole real seconds elapsed since the call.
    static void StartAt(long long utcSeconds);
    // Back to the system clock.
    static void UseSystem();
    static bool IsStarted() { return _started; }
    static long long SystemNow();

    // "2027-01-01T10:00:00Z": the one text form stored times use, the same in every locale.
    static std::string FormatUtc(long long utcSeconds);
    // Reads exactly the form FormatUtc writes (a date in 1970..9999, a real calendar day);
    // nothing for any other text.
    static std::optional<long long> ParseUtc(const std::string& text);

private:
    static inline bool _started = false;
    static inline long long _base = 0;   // UTC seconds at StartAt
    static inline double _baseReal = 0;  // realtimeSinceStartup at StartAt
};

}  // namespace TarnEngine
