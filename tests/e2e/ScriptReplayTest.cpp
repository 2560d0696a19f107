// A tester's script gives the same run headless and in a real GL window: the same obstacle
// hits in the same order and the same end of the level. The script weaves down the first
// parking level's aisle through its cones and into a parked car.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/RunTarn.h"
#include "support/TestSupport.h"

using namespace TarnTest;

namespace {

// The log lines that tell the run: hits, failure, the end of the level.
std::string Story(const std::string& log) {
    std::istringstream in(log);
    std::string line, story;
    for (; std::getline(in, line);)
        for (const char* mark : {"Obstacle hit ", "Level ended: ", "Level failed: "})
            if (auto at = line.find(mark); at != std::string::npos) story += line.substr(at) + "\n";
    return story;
}

TEST(ScriptReplay, TheSameScriptGivesTheSameRunHeadlessAndWindowed) {
    TempDir dir;
    const std::filesystem::path script = dir / "drive.txt";
    std::ofstream(script) << "1 key W down\n4 key A down\n4.25 key A up\n5 key D down\n5.25 key D up\n"
                             "12 key W up\n13 key Space down\n";
    const std::string args =
        "--scene Parking --window 320x180 --msaa 0 --script '" + script.string() + "' --until 11";
    // One run in its own data folder; the story is read from the run's log there.
    auto once = [&](const std::string& sub, bool headless, const std::string& env, RunResult& run) {
        const std::filesystem::path data = dir / sub;
        std::filesystem::create_directories(data);
        run = RunTarn("--data-dir '" + data.string() + "' " + (headless ? "--headless " : "") + args, env);
        std::ifstream log(data / "tarn.log");
        return Story(std::string(std::istreambuf_iterator<char>(log), {}));
    };
    RunResult run;
    const std::string story = once("headless", true, "", run);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_NE(story.find("Obstacle hit 2: "), std::string::npos) << story;
    EXPECT_EQ(once("again", true, "", run), story);
    // In a real GL window under the offscreen driver, drawing every frame.
    const std::string windowed = once("windowed", false, "SDL_VIDEODRIVER=offscreen ", run);
    if (run.exitCode != 0 &&
        (run.err.find("GL") != std::string::npos || run.err.find("window") != std::string::npos))
        GTEST_SKIP() << "no GL window on this machine: " << run.err.substr(0, 300);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(windowed, story);
}

}  // namespace
