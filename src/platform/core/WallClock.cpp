/*
 * Converts between a count of UTC seconds and calendar text, and supplies the current count. The
 * current time comes from the system clock or, after a start, from a stored base plus the real
 * time elapsed since; the shared static fields hold that choice, and a later call can switch it
 * back. Formatting splits the count into days and a remainder and turns the days into a date.
 * Parsing checks the text field by field first, because the date arithmetic below it does no range
 * checks of its own.
 */
#include "platform/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/core/Time.h"

namespace TarnEngine {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms):
// no time zone, no locale, no 2038 limit.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years run from March here, so January and February belong to the year before and the leap
    // day falls at the very end of a year.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: y = -1
    // gives era -1 and year 399 within it, which keeps yoe in 0..399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, with 1 March as 0. For 1 January the month term is 10, (153 *
    // 10 + 2) / 5 = 306, so the result is 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 moves day 0 from 0000-03-01 to 1970-01-01. For
    // 1970-01-01: era 4, yoe 369, doe 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Inverse of DaysFromCivil: takes off the era, then the year, then the month, and moves back to
// January-based years at the end. Day counts before 1970 are negative and work the same way.
void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. On the last day of an era, doe 146096
    // becomes 146096 - 100 + 4 - 1 = 145999, which gives year 399; a plain division would give
    // 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March as 0. Day 306 gives (1530 + 2) / 153 = 10, which the next lines
    // turn into day 1 of month 1.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
}

// Reads a fixed-width number made of digits only, so signs and spaces fail. It does no bounds
// check: the caller must ensure that at + count fits in the text. After a failure, out may hold a
// partial value.
bool Digits(const std::string& t, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        out = out * 10 + (t[i] - '0');
    }
    return true;
}

}  // namespace

long long WallClock::SystemNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

long long WallClock::Now() {
    if (!_started) return SystemNow();
    const double elapsed = Time::realtimeSinceStartup() - _baseReal;
    // Whole seconds only: 2.9 s after StartAt(100) this is still 102. Rounding before the addition
    // keeps the base an exact integer.
    return _base + static_cast<long long>(std::floor(elapsed));
}

// A second call simply restarts from the new moment. Both bases must be set together, since Now()
// combines them.
void WallClock::StartAt(long long utcSeconds) {
    _started = true;
    _base = utcSeconds;
    _baseReal = Time::realtimeSinceStartup();
}

void WallClock::UseSystem() {
    // The old bases stay behind but are not read until StartAt has replaced them.
    _started = false;
}

std::string WallClock::FormatUtc(long long t) {
    long long days = t / 86400, rest = t % 86400;
    // Division truncates toward zero, so a time before 1970 leaves a negative remainder. t = -1
    // gives days 0, rest -1, corrected to day -1 and 86399, which prints as 1969-12-31T23:59:59Z.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    long long y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    char buf[40];
    // %04lld sets a minimum width, so a year above 9999 prints longer and ParseUtc then refuses
    // the text for its length.
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", y, m, d, rest / 3600,
                  rest / 60 % 60, rest % 60);
    return buf;
}

std::optional<long long> WallClock::ParseUtc(const std::string& t) {
    // YYYY-MM-DDTHH:MM:SSZ, 20 characters.
    if (t.size() != 20 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':' ||
        t[19] != 'Z')
        return std::nullopt;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!Digits(t, 0, 4, y) || !Digits(t, 5, 2, mo) || !Digits(t, 8, 2, d) || !Digits(t, 11, 2, h) ||
        !Digits(t, 14, 2, mi) || !Digits(t, 17, 2, s))
        return std::nullopt;
    // Digits never yields a negative value, so the time fields need only upper limits. A leap
    // second written as :60 is refused. The month must be checked before it indexes kDays below.
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // February counts 28 days plus one in leap years: 2028-02-29 passes, 2100-02-29 does not.
    if (d > kDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return std::nullopt;
    // DaysFromCivil returns long long, so the multiplication by 86400 is done in 64 bits and dates
    // after 2038 do not overflow.
    return DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 +
           mi * 60 + s;
}

}  // namespace TarnEngine
