// Routine waits under time scale 0 and 1, nesting, and stopping with the owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

using namespace TarnEngine;

namespace {

// Starts coroutines on a component and steps time by hand, checking when each kind of wait ends
// and what stops a routine early. The fixture owns a Runtime and one host object; a test passes a
// lambda coroutine to StartRoutine, advances with rt.Frame or Frames, and then looks at the log,
// flags or counters the coroutine changed through its captures. The first stretch of a routine
// runs inside StartRoutine itself, the rest inside later frames.
struct Host : Component {};

class Routines : public ::testing::Test {
protected:
    // Members are built in the order declared, so rt has to stay above host, whose initialiser
    // already creates an object.
    Runtime rt;
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    std::vector<std::string> log;
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) rt.Frame(dt);
    }
};

TEST_F(Routines, RunsSynchronouslyToFirstWait) {
    // A coroutine lambda reaches its captures through the lambda object, so it has to be a named
    // local that outlives the routine; a temporary would leave the resumed body with dangling
    // captures.
    auto r = [&]() -> Routine {
        log.push_back("a");
        co_await NextFrame();
        log.push_back("b");
    };
    host->StartRoutine(r());
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    rt.Frame(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Routines, ScaledWaitStandsStillAtTimeScaleZeroRealtimeDoesNot) {
    bool scaled = false, real = false;
    auto s = [&]() -> Routine {
        co_await WaitForSeconds(1.0);
        scaled = true;
    };
    auto r = [&]() -> Routine {
        co_await WaitForSecondsRealtime(1.0);
        real = true;
    };
    host->StartRoutine(s());
    host->StartRoutine(r());
    Time::SetTimeScale(0);
    Frames(20);  // 2 real seconds
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1);
    // Game time stood at 0 until now, so nine frames bring it to 0.9, short of 1.0; the two after
    // that take it to 1.1.
    Frames(9);
    EXPECT_FALSE(scaled);
    Frames(2);
    EXPECT_TRUE(scaled);
}

TEST_F(Routines, WaitForSecondsTimingTable) {
    struct Case {
        double wait, dt;
        int framesUntilDone;
    };
    // Resumes in the first frame whose start time reaches the target; a long frame counts
    // at most the maximum delta (1/3 s) of game time.
    for (Case c : {Case{0.0, 0.1, 1}, Case{0.25, 0.1, 3}, Case{1.0, 0.25, 4}, Case{0.5, 1.0, 2}}) {
        bool done = false;
        auto r = [&]() -> Routine {
            co_await WaitForSeconds(c.wait);
            done = true;
        };
        host->StartRoutine(r());
        int frames = 0;
        // The limit turns a wait that never ends into a failed count instead of a hang.
        while (!done && frames < 100) {
            rt.Frame(c.dt);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilDone) << "wait " << c.wait << " dt " << c.dt;
    }
}

TEST_F(Routines, EndOfFrameFixedStepAndWaitUntil) {
    auto r = [&]() -> Routine {
        co_await EndOfFrame();
        log.push_back("end" + std::to_string(Time::frameCount()));
        co_await NextFixedStep();
        log.push_back(std::string("fixed") + (Time::inFixedTimeStep() ? "-in" : "-out"));
        int n = 0;
        // The predicate counts its own calls: n is 1 in frame 2, 2 in frame 3 and 3 in frame 4,
        // where the routine goes on.
        co_await WaitUntil([&] { return ++n == 3; });
        log.push_back("until");
    };
    host->StartRoutine(r());
    rt.Frame(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"end1"}));
    rt.Frame(0.02);
    EXPECT_EQ(log.back(), "fixed-in");
    rt.Frame(0.02);  // the predicate was checked once in frame 2 and again now
    EXPECT_EQ(log.size(), 2u);
    rt.Frame(0.02);
    EXPECT_EQ(log.back(), "until");
}

TEST_F(Routines, NestedRoutineCompletesBeforeParentContinues) {
    auto child = [&](int id) -> Routine {
        log.push_back("child" + std::to_string(id));
        co_await NextFrame();
        log.push_back("child-done" + std::to_string(id));
    };
    auto instant = [&]() -> Routine {
        log.push_back("instant");
        // Without co_return the lambda would not be a coroutine. It finishes without suspending,
        // and the parent must then go on within the same frame.
        co_return;
    };
    auto parent = [&]() -> Routine {
        co_await child(1);
        co_await instant();
        log.push_back("parent");
    };
    host->StartRoutine(parent());
    EXPECT_EQ(log, (std::vector<std::string>{"child1"}));
    rt.Frame(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"child1", "child-done1", "instant", "parent"}));
}

TEST_F(Routines, StopOnDeactivateAndDestroyAndExplicitStop) {
    int ticks = 0;
    auto loop = [&]() -> Routine {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    };
    auto h = host->StartRoutine(loop());
    Frames(2);
    // One tick comes from the start itself and one from each of the two frames.
    EXPECT_EQ(ticks, 3);
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    Frames(2);
    EXPECT_EQ(ticks, 3);
    host->gameObject()->SetActive(true);
    auto h2 = host->StartRoutine(loop());
    h2.Stop();
    Frames(1);
    // Only the start of the second loop added a tick. Activating the object again did not bring
    // back the first loop, which would have counted here too.
    EXPECT_EQ(ticks, 4);
    auto h3 = host->StartRoutine(loop());
    // The host goes with its object, so the pointer must not be used after this.
    Destroy(host->gameObject());
    Frames(2);
    EXPECT_FALSE(h3.IsRunning());
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(rt.RoutineCount(), 0u);
}

TEST_F(Routines, RoutineThatDeactivatesItsOwnObjectStopsSafely) {
    auto r = [&]() -> Routine {
        co_await NextFrame();
        host->gameObject()->SetActive(false);
        // Stopping a routine from inside cannot interrupt the running body, so this line still
        // executes; the routine ends at its next wait.
        log.push_back("after");
        co_await NextFrame();
        log.push_back("never");
    };
    host->StartRoutine(r());
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
}

TEST_F(Routines, StartingOnInactiveObjectFailsWithMessage) {
    LogCapture cap;
    host->gameObject()->SetActive(false);
    auto r = [&]() -> Routine {
        log.push_back("ran");
        co_return;
    };
    auto h = host->StartRoutine(r());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(cap.Contains("inactive"));
}

TEST_F(Routines, ExceptionStopsRoutineWithLoggedError) {
    LogCapture cap;
    auto r = [&]() -> Routine {
        co_await NextFrame();
        // Thrown after a wait, so the exception arises inside a frame and must not escape from it
        // into the test.
        throw std::runtime_error("boom");
    };
    host->StartRoutine(r());
    Frames(2);
    EXPECT_TRUE(cap.Contains("boom"));
    EXPECT_EQ(rt.RoutineCount(), 0u);
}

}  // namespace
