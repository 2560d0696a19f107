// The bot's city run headless: with the city as the stored mode it drives from the garage into
// the city, stops in the nearest level point, lets the offer run out, drives that city level
// into its spot and continues from the city result window with the level's pay.
#include <gtest/gtest.h>

#include <regex>

#include "support/RunTarn.h"
#include "support/TestSupport.h"

using TarnTest::RunTarn;

TEST(CityAutoplay, BotTakesALevelPointAndCompletesTheCityLevel) {
    TarnTest::TempDir dir;
    const std::string data = TarnTest::DataDirOption(dir);
    ASSERT_EQ(RunTarn(data + "prefs set CurrentScene string City").exitCode, 0);
    auto run = RunTarn(data + "--headless --consent accept --autoplay --until 120");
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    EXPECT_NE(run.out.find("autoplay: drives into the city"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("autoplay: city drives to the level point of level 1"), std::string::npos)
        << run.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        run.out, m,
        std::regex(R"(autoplay: city level 1 completed stars ([0-3]) time \d+\.\d\d dollars \+(\d+))")))
        << run.out;
    EXPECT_EQ(std::stoi(m[2]), 150);  // the first city level's pay
    // The point is stored as done, and the level under its own type.
    auto hash = RunTarn(data + "prefs get 0");
    EXPECT_NE(hash.out.find("1"), std::string::npos) << hash.out;
    auto completed = RunTarn(data + "prefs get CompletedCareer0");
    EXPECT_NE(completed.out.find("1"), std::string::npos) << completed.out << completed.err;
}
