// The bot's free drive headless: with free drive as the stored mode it takes the garage's
// free-drive card, lands the simple legacy car, drives it up a gear, skids it in a handbrake
// turn, sounds the horn, brakes to a stop, backs onto a yard trailer, tows it, steps the camera
// and returns to the garage; the mode's start is reported to analytics.
#include <gtest/gtest.h>

#include <regex>

#include "support/RunTarn.h"
#include "support/TestSupport.h"

using TarnTest::RunTarn;

TEST(FreeDriveAutoplay, BotDrivesTheLegacyCarThroughEveryStepAndReturns) {
    TarnTest::TempDir dir;
    const std::string data = TarnTest::DataDirOption(dir);
    ASSERT_EQ(RunTarn(data + "prefs set CurrentScene string FreeMode").exitCode, 0);
    auto run = RunTarn(data + "--headless --consent accept --autoplay --until 120");
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    // The steps in their order.
    size_t at = 0;
    for (const char* line :
         {"autoplay: drives into free drive", "autoplay: scene FreeMode", "autoplay: free drive landed",
          "autoplay: free drive horn sounded", "autoplay: free drive stopped",
          "autoplay: free drive trailer attached", "autoplay: free drive camera 1",
          "autoplay: free drive done", "autoplay: scene Garage"}) {
        const size_t found = run.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing after " << at << ": " << line << "\n" << run.out;
        at = found;
    }
    EXPECT_EQ(run.out.find("stuck"), std::string::npos) << run.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"(free drive (\d+) km/h in gear (\d+))")))
        << run.out;
    EXPECT_GE(std::stoi(m[1]), 42);
    EXPECT_GE(std::stoi(m[2]), 2);  // past 30 km/h the box is in its second gear
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"(free drive skid marks ([1-4]))"))) << run.out;
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"(free drive towed (\d+) m)"))) << run.out;
    EXPECT_GE(std::stoi(m[1]), 6);
    const std::string product = TarnTest::ReadFile(dir / "analytics/product.jsonl");
    EXPECT_NE(product.find("\"event\":\"FreeModeStarted\""), std::string::npos) << product;
}
