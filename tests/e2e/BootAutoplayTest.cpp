// The boot road as the bot plays it: consent answered or unavailable, slideshow, garage, Play,
// level scene; the router's keys in the store and the analytics lines on disk.
#include <gtest/gtest.h>

#include <fstream>

#include "support/RunTarn.h"
#include "support/TestSupport.h"

using TarnTest::RunTarn;

namespace {

class BootAutoplay : public ::testing::TestWithParam<const char*> {};

TEST_P(BootAutoplay, ReachesTheGarageAndTheFirstParkingLevel) {
    TarnTest::TempDir dir;
    std::string data = TarnTest::DataDirOption(dir);
    auto run = RunTarn(data + "--headless --consent " + std::string(GetParam()) + " --autoplay --until 120");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* line : {"autoplay: scene GameInitializer\n", "autoplay: scene Garage\n",
                             "autoplay: scene Parking level 1 type Parking\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << "missing " << line << "in\n" << run.out;
    EXPECT_LT(run.out.find("scene Garage"), run.out.find("scene Parking"));
    // The bot goes on into later levels; what the boot itself stored is checked here.

    auto dump = RunTarn(data + "prefs dump");
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    for (const char* row : {"CurrentScene\tstring\tParking\n", "LevelID\tint\t", "LevelLoadMode\tint\t0\n",
                            "LevelType\tint\t3\n", "LevelHash\tstring\t\n"})
        EXPECT_NE(dump.out.find(row), std::string::npos) << "missing " << row << "in\n" << dump.out;

    std::string product = TarnTest::ReadFile(dir / "analytics/product.jsonl");
    std::string revenue = TarnTest::ReadFile(dir / "analytics/revenue.jsonl");
    EXPECT_NE(product.find("\"call\":\"Init\""), std::string::npos) << product;
    EXPECT_NE(product.find("\"event\":\"FirstLaunch\""), std::string::npos) << product;
    // Both switches (to the garage, to the level) ask for an interstitial; the test network fills.
    EXPECT_NE(product.find("\"event\":\"Interstitial\""), std::string::npos) << product;
    EXPECT_NE(revenue.find("\"revenue\":0.0021"), std::string::npos) << revenue;
}

INSTANTIATE_TEST_SUITE_P(Consent, BootAutoplay, ::testing::Values("accept", "unavailable"));

TEST(BootTwice, SecondStartSendsNoFirstLaunchAgain) {
    TarnTest::TempDir dir;
    std::string data = TarnTest::DataDirOption(dir);
    ASSERT_EQ(RunTarn(data + "--headless --consent decline --autoplay --until 60").exitCode, 0);
    ASSERT_EQ(RunTarn(data + "--headless --consent decline --autoplay --until 60").exitCode, 0);
    std::string product = TarnTest::ReadFile(dir / "analytics/product.jsonl");
    size_t first = product.find("\"event\":\"FirstLaunch\"");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(product.find("\"event\":\"FirstLaunch\"", first + 1), std::string::npos);
    // The router counts every switch: at least garage and level in each run.
    auto count = RunTarn(data + "prefs get IsFirstLaunch");
    ASSERT_EQ(count.out.rfind("IsFirstLaunch\tint\t", 0), 0u) << count.out;
    EXPECT_GE(std::stoi(count.out.substr(std::string("IsFirstLaunch\tint\t").size())), 4) << count.out;
}

}  // namespace

// A tester's script replaces the bot: the consent, Play, the mode and the level's Play are
// clicked by path.
TEST(BootScript, ScriptedClicksReachTheLevel) {
    TarnTest::TempDir dir;
    std::string data = TarnTest::DataDirOption(dir);
    std::filesystem::path script = dir / "run.txt";
    std::ofstream(script) << "0.5 click LocalConsent/Dialog/Accept\n40 click GarageCanvas/PlayButton\n"
                             "41 click GarageCanvas/TypeOfRace/Modes/Content/PARKING\n"
                             "42 click GarageCanvas/LevelsParking/Play\n";
    auto run = RunTarn(data + "--headless --script '" + script.string() + "' --until 60");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(RunTarn(data + "prefs get CurrentScene").out, "CurrentScene\tstring\tParking\n");
    EXPECT_EQ(RunTarn(data + "prefs get LocalConsent.Choice").out, "LocalConsent.Choice\tstring\taccepted\n");

    std::ofstream(script) << "1 wiggle\n";
    auto bad = RunTarn(data + "--headless --script '" + script.string() + "' --until 1");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("run.txt:1: unknown action 'wiggle'"), std::string::npos) << bad.err;
}

namespace {

// A stored entry mode left by a session that ended inside a city level, or a damaged one,
// must not swallow the garage's Play.
TEST(BootStaleLoadMode, PlayStartsTheLevelWhateverLevelLoadModeHolds) {
    for (const char* mode : {"1", "2", "7"}) {
        TarnTest::TempDir dir;
        std::string data = TarnTest::DataDirOption(dir);
        ASSERT_EQ(RunTarn(data + "prefs set LevelLoadMode int " + mode).exitCode, 0);
        auto run = RunTarn(data + "--headless --consent accept --autoplay --until 60");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("autoplay: scene Parking level 1 type Parking\n"), std::string::npos)
            << mode << "\n"
            << run.out;
        EXPECT_NE(run.err.find(std::string("Preference \"LevelLoadMode\" holds ") + mode), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("reset to 0 (Default)"), std::string::npos) << run.err;
    }
}

}  // namespace
