// The level's pause menu from the garage -> Play road, as the bot answers it, and the pay of a
// result window that the game never got to claim (killed on it) credited at the next start.
#include <gtest/gtest.h>

#include "support/RunTarn.h"
#include "support/TestSupport.h"

using TarnTest::RunCommand;
using TarnTest::RunTarn;

namespace {

struct PauseCase {
    const char* plan;
    const char* answer;  // the bot's line after it answered
    const char* after;   // a line that must follow the answer
};

class PauseFromPlay : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseFromPlay, TheAnswerDoesWhatItSaysAndTheLevelIsPlayedOn) {
    const PauseCase& c = GetParam();
    TarnTest::TempDir dir;
    auto run = RunTarn(TarnTest::DataDirOption(dir) +
                       "--headless --consent accept --autoplay --autoplay-pause " + c.plan + " --until 60");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("terminate called"), std::string::npos) << run.err;
    const size_t play = run.out.find("autoplay: pressed Play\n");
    const size_t paused = run.out.find("autoplay: paused time scale 0\n");
    const size_t answered = run.out.find(std::string("autoplay: ") + c.answer + "\n");
    ASSERT_NE(play, std::string::npos) << run.out;
    ASSERT_NE(paused, std::string::npos) << run.out;
    ASSERT_NE(answered, std::string::npos) << run.out;
    EXPECT_LT(play, paused);
    EXPECT_LT(paused, answered);
    const size_t after = run.out.find(c.after, answered);
    EXPECT_NE(after, std::string::npos) << run.out;
    if (std::string(c.plan) == "leave")  // and Play again from the garage
        EXPECT_NE(run.out.find("autoplay: pressed Play\n", after), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("autoplay: level 1 completed", answered), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Answers, PauseFromPlay,
                         ::testing::Values(PauseCase{"resume", "resumed time scale 1", "level 1 completed"},
                                           PauseCase{"restart", "restarted the level", "level 1 completed"},
                                           PauseCase{"leave", "left for the garage",
                                                     "autoplay: scene Garage\n"}),
                         [](const auto& info) { return std::string(info.param.plan); });

std::string Pref(const std::string& data, const std::string& key) {
    auto r = RunTarn(data + "prefs get " + key);
    const std::string prefix = key + "\tint\t";
    return r.out.rfind(prefix, 0) == 0 ? r.out.substr(prefix.size(), r.out.find('\n') - prefix.size()) : "";
}

TEST(UnclaimedPay, AKillOnTheResultWindowIsPaidAtTheNextStart) {
    TarnTest::TempDir dir;
    const std::string data = TarnTest::DataDirOption(dir);
    const std::string out = (dir / "bot.out").string();
    // The bot stops on the first result window; the shell kills the game there (SIGKILL, no
    // chance to save or claim anything).
    const std::string game = "'" + TarnTest::TarnBinary() + "' " + data +
                             "--headless --scene Parking --autoplay --autoplay-levels 1 --until 300";
    auto kill =
        RunCommand(game + " > '" + out + "' 2>/dev/null & p=$!; i=0; until grep -q 'holding on' '" + out +
                   "'; do sleep 0.05; i=$((i+1)); [ $i -gt 1200 ] && break; done; kill -9 $p; wait $p; "
                   "echo rc=$?; cat '" +
                   out + "'");
    ASSERT_NE(kill.out.find("rc=137"), std::string::npos) << kill.out;
    const std::string hold = "holding on the result window of level 1 pay ";
    const size_t at = kill.out.find(hold);
    ASSERT_NE(at, std::string::npos) << kill.out;
    const int pay = std::stoi(kill.out.substr(at + hold.size()));
    ASSERT_GT(pay, 0);
    EXPECT_EQ(Pref(data, "PendingDollars"), std::to_string(pay));
    const std::string before = Pref(data, "Dollars");
    const int balance = before.empty() ? 4500 : std::stoi(before);  // a new player's dollars

    auto next = RunTarn(data + "--headless --consent accept --until 3");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(Pref(data, "Dollars"), std::to_string(balance + pay));
    const std::string left = Pref(data, "PendingDollars");
    EXPECT_TRUE(left.empty() || left == "0") << "still pending: " << left;
    auto again = RunTarn(data + "--headless --consent accept --until 3");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(Pref(data, "Dollars"), std::to_string(balance + pay)) << "not paid twice";
}

}  // namespace
