// The emitters that wait one second of scaled time before sending.
#include "AnalyticsFixture.h"
#include "analytics/FirstLaunchAnalyticsEvent.h"
#include "analytics/FreeModeStartedEvent.h"
#include "analytics/LevelStartEvent.h"

using namespace TarnGame::Analytics;
using TarnEngine::GameObject;
using TarnEngine::PlayerPrefs;

namespace {

// Tests step the runtime frame by frame to pin down when the delayed emitters send. A component or
// scene is created, frames run, and the recorder is read on both sides of the one-second mark:
// frame 58 lies just before it and frame 62 just after. Some cases change the stored launch count,
// the scene or the time scale in between. PlayerPrefs and the time scale outlive a case, so each
// loop sets what it depends on.
class TimedEmitters : public TarnTest::AnalyticsFixture {};

struct FirstLaunchCase {
    const char* what;
    int storedBefore;    // "IsFirstLaunch" when the scene starts
    int countedAtFrame;  // frame at which the router counts the launch (-1: never)
    int expected;
};

// The launch count matters at the end of the wait as well as at the start: set to 1 at frame 30 it
// suppresses the event, while at frame 80 the event is already out.
TEST_F(TimedEmitters, FirstLaunchGoesOutAfterOneSecondOnlyWhileTheLaunchIsUncounted) {
    const FirstLaunchCase cases[] = {
        {"fresh install", 0, -1, 1},
        {"later launch", 3, -1, 0},
        {"router counts after the second", 0, 80, 1},
        {"router counts within the second", 0, 30, 0},
    };
    StartProductSink();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::SetInt("IsFirstLaunch", c.storedBefore);
        recorder.Clear();
        GameObject* go = GameObject::Create("Boot");
        go->AddComponent<FirstLaunchAnalyticsEvent>();
        int sentBeforeOneSecond = 0;
        for (int frame = 1; frame <= 120; ++frame) {
            // Written before the frame runs, so the emitter sees the new count within that same
            // frame.
            if (frame == c.countedAtFrame) PlayerPrefs::SetInt("IsFirstLaunch", c.storedBefore + 1);
            Frames(1);
            if (frame == 58) sentBeforeOneSecond = CountEvent("FirstLaunch");
        }
        EXPECT_EQ(sentBeforeOneSecond, 0);
        EXPECT_EQ(CountEvent("FirstLaunch"), c.expected);
        // Removes this case's emitter before the next case writes a new launch count.
        TarnEngine::Destroy(go);
        Frames(1);
    }
}

// The level set-up asks for the start event when the level scene is created.
struct LevelSetupProbe : TarnEngine::Component {
    void Awake() override { gameObject()->GetComponent<LevelStartEvent>()->SendLevelStartEventAfterDelay(3); }
};

struct LevelStartCase {
    const char* what;
    int leaveAtFrame;  // frame at which the garage is loaded (-1: stay)
    float timeScale;
    int expected;
};

TEST_F(TimedEmitters, LevelStartedGoesOutOneScaledSecondAfterTheLevelIsCreated) {
    const LevelStartCase cases[] = {
        {"stays", -1, 1.0f, 1},
        {"leaves within the first second", 40, 1.0f, 0},
        {"leaves after the first second", 70, 1.0f, 1},
        {"paused from the start", -1, 0.0f, 0},
    };
    StartProductSink();
    rt.RegisterScene("Level", [](TarnEngine::SceneBuild&) {
        GameObject* setup = GameObject::Create("LevelsSetup");
        setup->AddComponent<LevelStartEvent>();
        // The probe's Awake looks up LevelStartEvent on the same object and uses the result at
        // once, so that component has to be added first.
        setup->AddComponent<LevelSetupProbe>();
    });
    rt.RegisterScene("Garage", [](TarnEngine::SceneBuild&) { GameObject::Create("Garage"); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.Clear();
        TarnEngine::Time::SetTimeScale(c.timeScale);
        rt.LoadSceneNow("Level");
        int atFrame58 = 0;
        for (int frame = 1; frame <= 120; ++frame) {
            // Leaving the level drops a pending wait: loading the garage at frame 40 gives no
            // event, while at frame 70 the event has already been sent.
            if (frame == c.leaveAtFrame) TarnEngine::SceneManager::LoadScene("Garage");
            Frames(1);
            if (frame == 58) atFrame58 = CountEvent("LevelStarted");
        }
        // The last case leaves the time scale at 0, which would stop scaled time for whatever runs
        // next.
        TarnEngine::Time::SetTimeScale(1.0f);
        EXPECT_EQ(atFrame58, 0);
        EXPECT_EQ(CountEvent("LevelStarted"), c.expected);
        if (c.expected) {
            EXPECT_EQ(Events().back(),
                      R"({"event":"LevelStarted","properties":{"LevelName":"3","LevelType":"Career"}})");
        }
    }
}

TEST_F(TimedEmitters, FreeModeStartedGoesOutOneSecondAfterStart) {
    StartProductSink();
    GameObject::Create("City")->AddComponent<FreeModeStartedEvent>();
    Frames(58);
    EXPECT_EQ(CountEvent("FreeModeStarted"), 0);
    Frames(4);
    EXPECT_EQ(Events(), std::vector<std::string>{R"({"event":"FreeModeStarted"})"});
    // Runs well past a second and a third delay, to show that the event does not repeat.
    Frames(120);
    EXPECT_EQ(CountEvent("FreeModeStarted"), 1);
}

}  // namespace
