// A scripted player (the bot) buys the cheapest car it can afford and paints it; the game is
// then killed mid-level, and the next start still has the car owned, chosen and painted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunTarn.h"
#include "support/TestSupport.h"

using TarnTest::RunTarn;

TEST(GarageAutoplay, BoughtAndPaintedCarSurvivesAKillAndARestart) {
    TarnTest::TempDir dir;
    const std::string data = TarnTest::DataDirOption(dir);
    // Killed (SIGKILL) as soon as it drives off to the level: nothing gets to close the store. The
    // headless game runs ~200x real time, so the line is looked for every 10 ms: polled every
    // 100 ms, a loaded machine let it finish the level first (its reward then paid at the restart).
    const std::string out = (dir / "out.txt").string();
    const std::filesystem::path script = dir / "kill.sh";
    std::ofstream(script) << TarnTest::TarnBinary() << " " << data
                          << "--headless --consent accept --autoplay --until 400 > '" << out
                          << "' 2>/dev/null &\n"
                          << "pid=$!\nfor i in $(seq 1 12000); do grep -q 'pressed Play' '" << out
                          << "' && break; sleep 0.01; done\nkill -9 $pid\nwait $pid\ncat '" << out << "'\n";
    auto run = TarnTest::RunCommand("bash '" + script.string() + "'");
    EXPECT_NE(run.out.find("autoplay: bought car 1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("autoplay: painted car 1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("autoplay: chose level 1 type Parking\n"), std::string::npos) << run.out;

    EXPECT_EQ(RunTarn(data + "prefs get BoughtCar1").out, "BoughtCar1\tint\t1\n");
    EXPECT_EQ(RunTarn(data + "prefs get CarIndex").out, "CarIndex\tint\t1\n");
    EXPECT_EQ(RunTarn(data + "prefs get H1").exitCode, 0);  // the bought paint
    const std::string dollars = RunTarn(data + "prefs get Dollars").out;

    // A restart opens the garage on car 0 (the garage always does) with car 1 still owned, and
    // the car the level spawns stays the bought one.
    auto again = RunTarn(data + "--headless --scene Garage --until 2");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(RunTarn(data + "prefs get BoughtCar1").out, "BoughtCar1\tint\t1\n");
    EXPECT_EQ(RunTarn(data + "prefs get H1").exitCode, 0);
    EXPECT_EQ(RunTarn(data + "prefs get Dollars").out, dollars);
}
