// The --script format: what a tester writes, what it turns into, and the message for each
// kind of mistake.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/app/CommandLine.h"
#include "platform/app/InputScript.h"

using namespace TarnEngine;

TEST(InputScript, ParsesStepsInTimeOrderWithCommentsAndBlanks) {
    std::string error;
    auto s = InputScript::Parse(
        "# a run\n\n9 key Left Shift up\n2.5 click GarageCanvas/PlayButton   # play\n"
        "6 key W down\n6 tap Space\n12 press Canvas/Gas Pedal\n",
        "run.txt", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->steps().size(), 5u);
    using K = InputScriptStep::Kind;
    EXPECT_EQ(s->steps()[0].kind, K::Click);
    EXPECT_EQ(s->steps()[0].target, "GarageCanvas/PlayButton");
    EXPECT_DOUBLE_EQ(s->steps()[0].atSeconds, 2.5);
    EXPECT_EQ(s->steps()[1].kind, K::KeyDown);  // same time as the tap: file order kept
    EXPECT_EQ(s->steps()[2].kind, K::Tap);
    EXPECT_EQ(s->steps()[3].kind, K::KeyUp);
    EXPECT_EQ(s->steps()[3].target, "Left Shift");
    EXPECT_EQ(s->steps()[3].line, 3);
    EXPECT_EQ(s->steps()[4].target, "Canvas/Gas Pedal");
}

TEST(InputScript, BadLinesNameFileLineAndProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (Case c :
         {Case{"abc click X", "run.txt:1: 'abc' is not a time"}, Case{"-1 click X", "run.txt:1: '-1'"},
          Case{"\n3", "run.txt:2: an action is missing"}, Case{"1 click", "run.txt:1: click needs"},
          Case{"1 key W sideways", "run.txt:1: key needs"},
          Case{"1 tap NoSuchKey", "unknown key 'NoSuchKey'"},
          Case{"1 jump", "run.txt:1: unknown action 'jump'"}}) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "run.txt", error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(InputScript::Load("/no/such/script.txt", error));
    EXPECT_NE(error.find("/no/such/script.txt"), std::string::npos);
}

// A script replays the same frames wherever it runs: on the simulated clock headless, without
// a display and on a real display too (where the frames are paced to the wall clock), so the
// same script gives the same run in a window as headless.
TEST(InputScript, AScriptRunsOnTheSimulatedClockEverywhere) {
    const std::string file = testing::TempDir() + "clock-script.txt";
    {
        FILE* f = std::fopen(file.c_str(), "w");
        std::fputs("1 key W down\n", f);
        std::fclose(f);
    }
    struct Case {
        const char* driver;  // SDL_VIDEODRIVER, or "" for a real display
        bool headless, script, simulated, paced;
    };
    const Case cases[] = {{"", false, false, false, false},
                          {"", false, true, true, true},
                          {"", true, true, true, false},
                          {"offscreen", false, true, true, false},
                          {"offscreen", false, false, true, false}};
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    const std::string keep = saved ? saved : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + (c.headless ? " headless" : "") + (c.script ? " script" : ""));
        if (*c.driver)
            setenv("SDL_VIDEODRIVER", c.driver, 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        std::vector<std::string> args{"tarn", "--assets", TARN_SOURCE_DIR "/assets"};
        if (c.headless) args.push_back("--headless");
        if (c.script) {
            args.push_back("--script");
            args.push_back(file);
        }
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        AppOptions o;
        int exitCode = 0;
        ASSERT_TRUE(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o, exitCode));
        EXPECT_EQ(o.simulatedClock, c.simulated);
        EXPECT_EQ(o.paceToWallClock, c.paced);
    }
    if (saved)
        setenv("SDL_VIDEODRIVER", keep.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}
