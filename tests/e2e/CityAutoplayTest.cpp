// The bot's city run headless: with the city as the stored mode it drives from the garage into
// the city, stops in the nearest level point, lets the offer run out, drives that city level
// into its spot and continues from the city result window with the level's pay; back in free
// roam it drives over the coins to a car-change point, takes the offered car after its video
// and drives on in it. The coins of that drive open the coin shop's first item, a car that
// joins the garage.
#include <gtest/gtest.h>

#include <regex>

#include "support/RunTarn.h"
#include "support/TestSupport.h"

using TarnTest::RunTarn;

TEST(CityAutoplay, BotTakesALevelPointAndCompletesTheCityLevel) {
    TarnTest::TempDir dir;
    const std::string data = TarnTest::DataDirOption(dir);
    ASSERT_EQ(RunTarn(data + "prefs set CurrentScene string City").exitCode, 0);
    auto run = RunTarn(data + "--headless --consent accept --autoplay --until 150");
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
    EXPECT_NE(run.out.find("autoplay: city drives to the car-change point of car 1"), std::string::npos)
        << run.out;
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"(autoplay: coins \+(\d+))"))) << run.out;
    EXPECT_GE(std::stoi(m[1]), 5);  // the coins on the lane to the point
    EXPECT_NE(run.out.find("autoplay: switched to car 1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("autoplay: shop item 1 unlocked"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("autoplay: shop item 2 unlocked"), std::string::npos) << run.out;
    EXPECT_NE(RunTarn(data + "prefs get ItemStatus0").out.find("ItemStatus0\tint\t1"), std::string::npos);
    EXPECT_NE(RunTarn(data + "prefs get BoughtCar5").out.find("BoughtCar5\tint\t1"), std::string::npos);
    auto car = RunTarn(data + "prefs get CarIndex");
    EXPECT_NE(car.out.find("1"), std::string::npos) << car.out;
    auto coins = RunTarn(data + "prefs get Coins");
    EXPECT_NE(coins.out.find(m[1].str()), std::string::npos) << coins.out;  // stored in the wallet
    // The point is stored as done, and the level under its own type.
    auto hash = RunTarn(data + "prefs get 0");
    EXPECT_NE(hash.out.find("1"), std::string::npos) << hash.out;
    auto completed = RunTarn(data + "prefs get CompletedCareer0");
    EXPECT_NE(completed.out.find("1"), std::string::npos) << completed.out << completed.err;
}
