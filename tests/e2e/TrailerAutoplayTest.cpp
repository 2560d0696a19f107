// The bot on the trailer levels, headless: with a car that cannot tow (the first car) the level
// lends the pickup; the bot backs up onto the trailer, hitches it, tows it through the gates and
// parks car and trailer in the long spot, on both trailer levels, and Next after the last level
// of the list returns to the garage.
#include <gtest/gtest.h>

#include <regex>

#include "support/RunTarn.h"
#include "support/TestSupport.h"

using TarnTest::RunTarn;

namespace {

TEST(TrailerAutoplay, HitchesTheTrailerAndParksItOnBothTrailerLevels) {
    TarnTest::TempDir dir;
    const std::string data = TarnTest::DataDirOption(dir);
    ASSERT_EQ(RunTarn(data + "prefs set LevelID int 10").exitCode, 0);
    ASSERT_EQ(RunTarn(data + "prefs set LevelType int 3").exitCode, 0);  // parking
    auto run = RunTarn(data + "--headless --scene Parking --autoplay --until 120");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (int level : {11, 12}) {
        const std::regex done("autoplay: trailer attached\nautoplay: level " + std::to_string(level) +
                              R"( completed stars ([1-3]) time \d+\.\d\d dollars \+(\d+))");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(run.out, m, done)) << run.out;
        EXPECT_GT(std::stoi(m[2]), 0);
    }
    EXPECT_NE(run.out.find("autoplay: all 12 levels played\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("autoplay: scene Garage\n"), std::string::npos) << run.out;
    for (const char* key : {"CompletedParking10", "CompletedParking11"})
        EXPECT_NE(RunTarn(data + "prefs get " + key).out.find("\t1"), std::string::npos) << key;
}

}  // namespace
