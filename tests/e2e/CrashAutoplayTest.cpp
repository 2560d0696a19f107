// The bot's crash test headless: after its test drive on the test track it hits the wall at
// 60 km/h, reports what came loose and off, backs into the repair station and reports the car
// whole again.
#include <gtest/gtest.h>

#include <regex>

#include "support/RunTarn.h"
#include "support/TestSupport.h"

using TarnTest::RunTarn;

TEST(CrashAutoplay, TheWallCrashDamagesTheCarAndTheStationRepairsIt) {
    TarnTest::TempDir dir;
    auto run = RunTarn(TarnTest::DataDirOption(dir) + "--headless --scene TestTrack --autoplay --until 110");
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(run.out, m, std::regex(R"(autoplay: damage parts loose (\d+) detached (\d+))")))
        << run.out;
    // A 60 km/h hit leaves the front bumper at least hanging.
    EXPECT_GE(std::stoi(m[1]) + std::stoi(m[2]), 1) << run.out;
    const size_t damaged = run.out.find("autoplay: damage parts");
    const size_t repaired = run.out.find("autoplay: repaired");
    ASSERT_NE(repaired, std::string::npos) << run.out;
    EXPECT_GT(repaired, damaged);
}
