// The persistent countdown: restoring saved times (elapsed, clock turned back, garbage), the
// tick on the real clock at time scale 0, saving on pause and the background time on resume.
#include <gtest/gtest.h>

#include "flow/PrefsKeys.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "rewards/RewardCountdown.h"

using namespace TarnEngine;
using TarnGame::Menu::DailyReward::RewardCountdown;
namespace Keys = TarnGame::PrefsKeys;

namespace {
constexpr long long kT0 = 1798797600;  // 2027-01-01T10:00:00Z
const std::string kTime(Keys::LastSavedTime);
const std::string kLeft(Keys::LastSavedCountdown);

struct Fixture {
    HeadlessHarness h;
    RewardCountdown* countdown = nullptr;
    int readies = 0;
    explicit Fixture(int hours) {
        h.LoadScene("Empty");
        WallClock::StartAt(kT0);
        GameObject* go = GameObject::Create("Countdown");
        countdown = go->AddComponent<RewardCountdown>();
        countdown->_countdownHours = hours;
        countdown->RewardReady.Subscribe([this] { ++readies; });
    }
};
}  // namespace

TEST(RewardCountdown, RestoreTable) {
    struct Case {
        const char* name;
        int hours;           // countdown length
        const char* saved;   // stored time text
        long long left;      // stored seconds left
        long long nowDelta;  // now - kT0, seconds
        long long expected;  // seconds left after the restore; 0 = ready
    } cases[] = {
        {"ready after more than what was left", 24, "2027-01-01T10:00:00Z", 3 * 3600, 5 * 3600, 0},
        {"an hour off three", 24, "2027-01-01T10:00:00Z", 3 * 3600, 3600, 2 * 3600},
        {"long countdown", 30, "2027-01-01T10:00:00Z", 29 * 3600, 60, 29 * 3600 - 60},
        {"clock turned back", 24, "2027-01-01T10:00:00Z", 3 * 3600, -10 * 3600, 3 * 3600},
        {"garbage text", 24, "1/1/2027 10:00 AM", 60, 0, 24 * 3600},
        {"seconds beyond the length", 24, "2027-01-01T10:00:00Z", 90 * 3600, 0, 24 * 3600},
        {"negative seconds", 24, "2027-01-01T10:00:00Z", -5, 0, 24 * 3600},
    };
    for (const Case& c : cases) {
        Fixture f(c.hours);
        PlayerPrefs::SetString(kTime, c.saved);
        PlayerPrefs::SetInt(kLeft, static_cast<int>(c.left));
        WallClock::StartAt(kT0 + c.nowDelta);
        f.countdown->UpdateCurrentTime();
        EXPECT_EQ(f.countdown->SecondsLeft(), c.expected) << c.name;
        EXPECT_EQ(f.countdown->IsRewardReady(), c.expected == 0) << c.name;
        EXPECT_EQ(f.readies, c.expected == 0 ? 1 : 0) << c.name;
        // What is stored never lies in the future, and reads back.
        auto stored = WallClock::ParseUtc(PlayerPrefs::GetString(kTime, ""));
        ASSERT_TRUE(stored) << c.name;
        EXPECT_LE(*stored, WallClock::Now()) << c.name;
    }
}

TEST(RewardCountdown, TicksOnTheRealClockWhilePausedAndStoresAtOnce) {
    Fixture f(0);
    f.countdown->_countdownSeconds = 3;
    f.countdown->UpdateCurrentTime();  // nothing stored: a full countdown, stored at once
    EXPECT_EQ(PlayerPrefs::GetInt(kLeft, -1), 3);
    EXPECT_EQ(PlayerPrefs::GetString(kTime, ""), "2027-01-01T10:00:00Z");
    Time::SetTimeScale(0);
    f.h.RunFor(1.5);
    EXPECT_EQ(f.countdown->SecondsLeft(), 2);
    f.h.RunFor(2.0);
    EXPECT_TRUE(f.countdown->IsRewardReady());
    EXPECT_EQ(f.readies, 1);
    Time::SetTimeScale(1);
}

TEST(RewardCountdown, BackgroundTimeCountsAfterResume) {
    Fixture f(24);
    f.countdown->UpdateCurrentTime();
    f.h.runtime().SendApplicationPause(true);
    EXPECT_EQ(PlayerPrefs::GetInt(kLeft, -1), 24 * 3600);
    // Two hours in the background: the frames stand still, the wall clock does not.
    WallClock::StartAt(kT0 + 2 * 3600);
    f.h.runtime().SendApplicationPause(false);
    EXPECT_EQ(f.countdown->SecondsLeft(), 22 * 3600);
    // Leaving now saves what is left after the background time, not before it.
    Destroy(f.countdown->gameObject());
    f.h.RunFrames(2);
    EXPECT_EQ(PlayerPrefs::GetInt(kLeft, -1), 22 * 3600);
}

TEST(RewardCountdown, SpanTextKeepsTotalHours) {
    EXPECT_EQ(RewardCountdown::FormatSpan(0), "0:00:00");
    EXPECT_EQ(RewardCountdown::FormatSpan(47 * 3600 + 59 * 60 + 59), "47:59:59");
    EXPECT_EQ(RewardCountdown::FormatSpan(-4), "0:00:00");
}
