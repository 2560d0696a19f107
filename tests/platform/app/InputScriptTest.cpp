// The --script format: what a tester writes, what it turns into, and the message for each
// kind of mistake.
#include <gtest/gtest.h>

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
    for (Case c : {Case{"abc click X", "run.txt:1: 'abc' is not a time"}, Case{"-1 click X", "run.txt:1: '-1'"},
                   Case{"\n3", "run.txt:2: an action is missing"}, Case{"1 click", "run.txt:1: click needs"},
                   Case{"1 key W sideways", "run.txt:1: key needs"}, Case{"1 tap NoSuchKey", "unknown key 'NoSuchKey'"},
                   Case{"1 jump", "run.txt:1: unknown action 'jump'"}}) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "run.txt", error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(InputScript::Load("/no/such/script.txt", error));
    EXPECT_NE(error.find("/no/such/script.txt"), std::string::npos);
}
