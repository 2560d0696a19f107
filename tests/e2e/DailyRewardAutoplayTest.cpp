// Eight days of the garage on a stepped clock: the bot claims each day once (a second visit the
// same day finds nothing to claim), the calendar starts again at day 1 after the car of day 7,
// each day's free spin pays a prize, and the fifth counted spin gives the first wheel car; a
// time-zone and locale change between days changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/WallClock.h"
#include "support/RunTarn.h"
#include "support/TestSupport.h"

using TarnTest::RunTarn;

namespace {
std::string Pref(const std::string& data, const std::string& key) {
    return RunTarn(data + "prefs get " + key).out;
}
}  // namespace

TEST(DailyRewardAutoplay, EightDaysPayEachDayOnceAndWrapToDayOne) {
    TarnTest::TempDir dir;
    const std::string data = TarnTest::DataDirOption(dir);
    // A returning player: the second launch hands out day 1 at once.
    ASSERT_EQ(RunTarn(data + "prefs set LaunchCount int 1").exitCode, 0);
    const long long t0 = *TarnEngine::WallClock::ParseUtc("2027-01-01T10:00:00Z");
    const long long day = 24 * 3600 + 600;  // a day and ten minutes apart
    const char* paid[] = {"500 dollars",  "5 coins",  "1000 dollars", "10 coins",
                          "2000 dollars", "20 coins", "car 6",        "500 dollars"};
    for (int k = 0; k < 8; ++k) {
        const std::string clock = TarnEngine::WallClock::FormatUtc(t0 + k * day);
        // Every other day from another time zone and locale: stored times are UTC text either way.
        const std::string env = k % 2 ? "TZ=Pacific/Kiritimati LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 " : "";
        auto r = RunTarn(data + "--headless --scene Garage --autoplay --until 22 --clock " + clock, env);
        ASSERT_EQ(r.exitCode, 0) << clock << "\n" << r.err;
        const std::string line = "autoplay: daily reward day " + std::to_string(k % 7 + 1) + " +" + paid[k];
        EXPECT_NE(r.out.find(line), std::string::npos) << clock << "\n" << r.out;
        EXPECT_NE(r.out.find("autoplay: spin prize "), std::string::npos) << clock << "\n" << r.out;
        if (k == 0) {
            // The same day again, an hour later: nothing more to claim.
            auto again = RunTarn(data + "--headless --scene Garage --autoplay --until 8 --clock " +
                                 TarnEngine::WallClock::FormatUtc(t0 + 3600));
            // About 23 hours left of the countdown the claim started.
            EXPECT_TRUE(
                again.out.find("autoplay: daily reward not ready, next in 23:00:") != std::string::npos ||
                again.out.find("autoplay: daily reward not ready, next in 22:59:") != std::string::npos)
                << again.out;
            EXPECT_EQ(Pref(data, "DailyRewardStreak"), "DailyRewardStreak\tint\t1\n");
        }
        if (k == 4) EXPECT_EQ(Pref(data, "BoughtCar5"), "BoughtCar5\tint\t1\n");
    }
    EXPECT_EQ(Pref(data, "DailyRewardStreak"), "DailyRewardStreak\tint\t8\n");
    EXPECT_EQ(Pref(data, "BoughtCar6"), "BoughtCar6\tint\t1\n");
    EXPECT_NE(Pref(data, "LastSavedTime").find("string\t2027-01-08T"), std::string::npos);
}

TEST(DailyRewardAutoplay, AKillRightAfterTheClaimKeepsTheCountdown) {
    TarnTest::TempDir dir;
    const std::string data = TarnTest::DataDirOption(dir);
    ASSERT_EQ(RunTarn(data + "prefs set LaunchCount int 1").exitCode, 0);
    // Killed (SIGKILL) as soon as the day is paid: nothing gets to save on the way out.
    const std::string out = (dir / "out.txt").string();
    const std::filesystem::path script = dir / "kill.sh";
    std::ofstream(script)
        << TarnTest::TarnBinary() << " " << data
        << "--headless --scene Garage --autoplay --until 60 --clock 2027-01-01T10:00:00Z > '" << out
        << "' 2>/dev/null &\n"
        << "pid=$!\nfor i in $(seq 1 600); do grep -q 'daily reward day 1' '" << out
        << "' && break; sleep 0.05; done\nkill -9 $pid\nwait $pid\ncat '" << out << "'\n";
    auto run = TarnTest::RunCommand("bash '" + script.string() + "'");
    ASSERT_NE(run.out.find("autoplay: daily reward day 1 +500 dollars"), std::string::npos) << run.out;
    // An hour later the next day is still about 23 hours away; a day later it is there.
    auto soon = RunTarn(data + "--headless --scene Garage --autoplay --until 4 --clock 2027-01-01T11:00:00Z");
    // (A lost countdown would start again at 23:59:5x.)
    EXPECT_TRUE(soon.out.find("autoplay: daily reward not ready, next in 23:00:") != std::string::npos ||
                soon.out.find("autoplay: daily reward not ready, next in 22:59:") != std::string::npos)
        << soon.out;
    auto later =
        RunTarn(data + "--headless --scene Garage --autoplay --until 4 --clock 2027-01-02T10:05:00Z");
    EXPECT_NE(later.out.find("autoplay: daily reward day 2 +5 coins"), std::string::npos) << later.out;
}
