// The second garage visit asks for a rating once: the bot closes the rate-us panel ("NoThanks")
// and plays on; the visit count stops at 2, so a third visit asks nothing.
#include <gtest/gtest.h>

#include "support/RunTarn.h"
#include "support/TestSupport.h"

using TarnTest::RunTarn;

TEST(RateUsAutoplay, TheBotClosesThePanelOnTheSecondVisitAndItNeverAsksAgain) {
    TarnTest::TempDir dir;
    const std::string data = TarnTest::DataDirOption(dir);
    ASSERT_EQ(RunTarn(data + "prefs set GarageVisits int 1").exitCode, 0);  // one visit behind
    auto run = RunTarn(data + "--headless --consent accept --autoplay --until 30");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const size_t closed = run.out.find("autoplay: closed the rate-us popup\n");
    ASSERT_NE(closed, std::string::npos) << run.out;
    EXPECT_LT(run.out.find("autoplay: scene Garage\n"), closed);
    EXPECT_LT(closed, run.out.find("autoplay: bought car 1\n")) << run.out;
    EXPECT_EQ(RunTarn(data + "prefs get GarageVisits").out, "GarageVisits\tint\t2\n");
    EXPECT_NE(TarnTest::ReadFile(dir / "analytics/product.jsonl")
                  .find(R"("event":"RateWindow","properties":{"ButtonName":"NoThanks"})"),
              std::string::npos);

    auto again = RunTarn(data + "--headless --consent accept --autoplay --until 20");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out.find("rate-us"), std::string::npos) << again.out;
    EXPECT_EQ(RunTarn(data + "prefs get GarageVisits").out, "GarageVisits\tint\t2\n");
}
