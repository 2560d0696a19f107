// The wall clock's UTC text: what reads, what is refused, and the round trip; a started clock
// moves with the frames' real time.
#include <gtest/gtest.h>

#include "platform/core/WallClock.h"

using namespace TarnEngine;

TEST(WallClock, ReadsOnlyRealUtcTimes) {
    struct Case {
        const char* text;
        long long expected;  // -1: refused
    } cases[] = {
        {"1970-01-01T00:00:00Z", 0},          {"2027-01-01T10:00:00Z", 1798797600},
        {"2028-02-29T23:59:59Z", 1835481599},  // leap day
        {"2027-02-29T00:00:00Z", -1},          // no leap day that year
        {"2100-02-29T00:00:00Z", -1},          // century, not a leap year
        {"2027-13-01T00:00:00Z", -1},         {"2027-01-01T24:00:00Z", -1},
        {"2027-01-01T10:00:00", -1},        // no zone: local time is never stored
        {"2027-01-01T10:00:00+02:00", -1},  // offsets are not the stored form
        {"1/1/2027 10:00:00 AM", -1},       // a culture's general format
        {"1969-12-31T23:59:59Z", -1},         {"2027-01-01 10:00:00Z", -1},
        {"２027-01-01T10:00:00Z", -1},        {"", -1},
    };
    for (const Case& c : cases) {
        auto t = WallClock::ParseUtc(c.text);
        if (c.expected < 0) {
            EXPECT_FALSE(t) << c.text;
        } else {
            ASSERT_TRUE(t) << c.text;
            EXPECT_EQ(*t, c.expected) << c.text;
            EXPECT_EQ(WallClock::FormatUtc(*t), c.text);
        }
    }
}

TEST(WallClock, StartedClockStaysPutWithoutFrames) {
    WallClock::StartAt(1798797600);
    EXPECT_EQ(WallClock::Now(), 1798797600);
    EXPECT_TRUE(WallClock::IsStarted());
    WallClock::UseSystem();
    EXPECT_FALSE(WallClock::IsStarted());
    EXPECT_GT(WallClock::Now(), 1700000000);
}
