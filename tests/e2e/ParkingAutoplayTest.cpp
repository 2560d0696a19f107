// The bot plays the parking levels headless, from the garage: at least the first three end
// in the spot, each with stars and pay, level 2's pay doubled by the rewarded x2 video, and
// the wallet holds the starting capital plus the sum the bot saw paid, less what it spent in
// the garage.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "support/RunTarn.h"
#include "support/TestSupport.h"

using TarnTest::RunTarn;

namespace {
// The base pay of the n-th level (1-based) of assets/levels/levels.json; -1 when unreadable.
int ShippedReward(int n) {
    auto slurp = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    const std::string dir = std::string(TARN_SOURCE_DIR) + "/assets/levels/";
    const std::string list = slurp(dir + "levels.json");
    const std::regex file(R"re("([^"]+\.json)")re");
    int i = 0;
    for (auto it = std::sregex_iterator(list.begin(), list.end(), file); it != std::sregex_iterator(); ++it)
        if (++i == n) {
            std::smatch m;
            const std::string level = slurp(dir + (*it)[1].str());
            if (std::regex_search(level, m, std::regex(R"re("reward"\s*:\s*(\d+))re")))
                return std::stoi(m[1]);
        }
    return -1;
}
}  // namespace

TEST(ParkingAutoplay, BotCompletesTheFirstLevelsAndIsPaid) {
    TarnTest::TempDir dir;
    const std::string env = "TARN_DATA_DIR='" + dir.str() + "' ";
    auto run = RunTarn("--headless --consent accept --autoplay --until 400", env);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);

    const std::regex completed(
        R"(autoplay: level (\d+) completed stars ([0-3]) time (\d+)\.(\d\d) dollars \+(\d+))");
    const std::regex failed(R"(autoplay: level (\d+) failed reason (\w+)(?: dollars \+(\d+))?)");
    // After the parking levels the bot plays the first stunt and sky track; their pay counts too.
    const std::regex track(
        R"(autoplay: (?:stunt|impossible) level \d+ (?:completed|failed) .*dollars \+(\d+).*)");
    const std::regex spent(R"(autoplay: spent (\d+) dollars)");
    // Card levels offer the reward cards after Next; a dollar card pays what it shows.
    const std::regex card(R"(autoplay: took reward card (?:\$(\d+)|NEW CAR) after level (\d+))");
    std::vector<int> cardLevels;
    std::istringstream lines(run.out);
    std::string line;
    std::vector<int> done;
    std::map<int, long long> payOf;
    long long paid = 0;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_match(line, m, completed)) {
            done.push_back(std::stoi(m[1]));
            EXPECT_GE(std::stoi(m[2]), 1) << line;  // the bot drives clean
            EXPECT_GT(std::stoi(m[5]), 0) << line;
            paid += std::stoll(m[5]);
            payOf[std::stoi(m[1])] = std::stoll(m[5]);
        } else if (std::regex_match(line, m, spent)) {
            paid -= std::stoll(m[1]);  // the garage purchases before the first level
        } else if (std::regex_match(line, m, failed)) {
            ADD_FAILURE() << line;
            if (m[3].matched) paid += std::stoll(m[3]);
        } else if (std::regex_match(line, m, card)) {
            if (m[1].matched) paid += std::stoll(m[1]);
            cardLevels.push_back(std::stoi(m[2]));
        } else if (std::regex_match(line, m, track)) {
            paid += std::stoll(m[1]);
        }
    }
    ASSERT_GE(done.size(), 3u) << run.out;
    // Level 3 is the first card level: the bot turned a card there and drove on.
    ASSERT_FALSE(cardLevels.empty()) << run.out;
    EXPECT_EQ(cardLevels[0], 3);
    EXPECT_EQ(std::vector<int>(done.begin(), done.begin() + 3), (std::vector<int>{1, 2, 3}));

    // Level 1 pays its base, level 2 twice its base after the bot took the x2 video.
    EXPECT_NE(run.out.find("autoplay: pressed Double\n"), std::string::npos) << run.out;
    ASSERT_GT(ShippedReward(2), 0);
    EXPECT_EQ(payOf[1], ShippedReward(1));
    EXPECT_EQ(payOf[2], 2LL * ShippedReward(2));
    EXPECT_EQ(payOf[3], ShippedReward(3));

    auto dollars = RunTarn("prefs get Dollars", env);
    EXPECT_EQ(dollars.out, "Dollars\tint\t" + std::to_string(4500 + paid) + "\n") << run.out;
    // The stars and the completion of level 1 are on record.
    EXPECT_NE(RunTarn("prefs get StarParking0", env).out.find("\t3"), std::string::npos);
    EXPECT_NE(RunTarn("prefs get CompletedParking0", env).out.find("\t1"), std::string::npos);
}

// After the parking levels the bot plays Stunt level 1 and Impossible level 1 to their spot,
// reporting the run's best drift and jump; both completions are on record.
TEST(TrackAutoplay, BotCompletesTheFirstStuntAndSkyTrack) {
    TarnTest::TempDir dir;
    const std::string env = "TARN_DATA_DIR='" + dir.str() + "' ";
    auto run = RunTarn("--headless --consent accept --autoplay --until 700", env);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    for (const std::string kind : {"stunt", "impossible"}) {
        const std::regex line(
            "autoplay: " + kind +
            R"( level 1 completed stars [1-3] time \d+\.\d\d dollars \+(\d+) drift (\d+) jump (\d+))");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(run.out, m, line)) << run.out;
        EXPECT_GT(std::stoi(m[1]), 0);
    }
    // The stunt level's ramp jump scored.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"(stunt level 1 completed .* jump (\d+))")));
    EXPECT_GT(std::stoi(m[1]), 0);
    EXPECT_NE(RunTarn("prefs get CompletedStunt0", env).out.find("\t1"), std::string::npos);
    EXPECT_NE(RunTarn("prefs get CompletedImpossible0", env).out.find("\t1"), std::string::npos);
}

// A phone player: with --touch the bot has no keyboard and no direct line into the car; it
// holds the on-screen gas, brake, arrow and handbrake buttons with its fingers, and the first
// level still ends in the spot.
TEST(ParkingAutoplay, FirstLevelIsFinishedWithTheTouchButtonsAlone) {
    TarnTest::TempDir dir;
    auto run =
        RunTarn(TarnTest::DataDirOption(dir) + "--headless --touch --consent accept --autoplay --until 60");
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    EXPECT_NE(run.out.find("autoplay: driving with the touch controls"), std::string::npos) << run.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"(autoplay: level 1 completed stars ([1-3]) )")))
        << run.out;
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"(autoplay: level 1 touch presses (\d+))")))
        << run.out;
    EXPECT_GT(std::stoi(m[1]), 10);  // steered and braked, not one long press
}
