// The bot plays the parking levels headless, from the garage: at least the first three end
// in the spot, each with stars and pay, and the wallet holds the starting capital plus the
// sum the bot saw paid.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "support/RunTarn.h"
#include "support/TestSupport.h"

using TarnTest::RunTarn;

TEST(ParkingAutoplay, BotCompletesTheFirstLevelsAndIsPaid) {
    TarnTest::TempDir dir;
    const std::string env = "TARN_DATA_DIR='" + dir.str() + "' ";
    auto run = RunTarn("--headless --consent accept --autoplay --until 400", env);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);

    const std::regex completed(R"(autoplay: level (\d+) completed stars ([0-3]) time (\d+)\.(\d\d) dollars \+(\d+))");
    const std::regex failed(R"(autoplay: level (\d+) failed reason (\w+)(?: dollars \+(\d+))?)");
    std::istringstream lines(run.out);
    std::string line;
    std::vector<int> done;
    long long paid = 0;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_match(line, m, completed)) {
            done.push_back(std::stoi(m[1]));
            EXPECT_GE(std::stoi(m[2]), 1) << line;  // the bot drives clean
            EXPECT_GT(std::stoi(m[5]), 0) << line;
            paid += std::stoll(m[5]);
        } else if (std::regex_match(line, m, failed)) {
            ADD_FAILURE() << line;
            if (m[3].matched) paid += std::stoll(m[3]);
        }
    }
    ASSERT_GE(done.size(), 3u) << run.out;
    EXPECT_EQ(std::vector<int>(done.begin(), done.begin() + 3), (std::vector<int>{1, 2, 3}));

    auto dollars = RunTarn("prefs get Dollars", env);
    EXPECT_EQ(dollars.out, "Dollars\tint\t" + std::to_string(4500 + paid) + "\n") << run.out;
    // The stars and the completion of level 1 are on record.
    EXPECT_NE(RunTarn("prefs get StarParking0", env).out.find("\t3"), std::string::npos);
    EXPECT_NE(RunTarn("prefs get CompletedParking0", env).out.find("\t1"), std::string::npos);
}
