// The start countdown, the level's start on the first landing, and the pause bus.
#include <gtest/gtest.h>

#include "levels/CheckpointManager.h"
#include "levels/GameUIEvents.h"
#include "levels/Level.h"
#include "levels/LevelCountdown.h"
#include "levels/LevelFixture.h"
#include "levels/LevelPopups.h"
#include "levels/ParkingManager.h"
#include "platform/core/Application.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "vehicle/CarFactory.h"
#include "vehicle/Settings.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Game;

namespace {

// Make has to run before Step, because Step reads the text that Make creates. The finish times and
// the texts seen collect in the fixture for the tests to compare.
class Countdown : public TarnTest::LevelFixture {
protected:
    LevelCountdown* Make(int from, float duration = 0.8f) {
        GameObject* go = GameObject::Create("Countdown");
        group = go->AddComponent<CanvasGroup>();
        text = GameObject::Create("Number", go)->AddComponent<Text>();
        auto* c = go->AddComponent<LevelCountdown>();
        c->_countdown = text;
        c->_group = group;
        c->_countdownFrom = from;
        c->_oneCountDuration = duration;
        c->Awake();  // the fields were set after the component woke
        // Step advances its clock after the frame, so a finish raised inside a frame is stamped
        // with the time before it, up to 0.02 s early.
        c->CountdownFinished.Subscribe([this] { finishedAt.push_back(runtime_seconds); });
        return c;
    }
    // Runs frames of 0.02 s, rounding to the nearest count: Step(1.7) is 85 frames. Adding 0.5
    // keeps a product just under a whole number from losing a frame.
    void Step(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 50 + 0.5); i < n; ++i) {
            runtime.Frame(0.02);
            runtime_seconds += 0.02;
            // Stores changes only, so a number shown for 50 frames gives one entry.
            if (texts.empty() || texts.back() != text->text) texts.push_back(text->text);
        }
    }
    Text* text = nullptr;
    CanvasGroup* group = nullptr;
    std::vector<double> finishedAt;
    std::vector<std::string> texts;
    // Counts frame time whatever the time scale is, so it also advances while the game is paused.
    double runtime_seconds = 0;
};

// Each step lasts 1.25 x its growth (grow, then a quarter-length fade); "GO!" and the finish
// come together after three steps.
TEST_F(Countdown, ThreeTwoOneGoAndFinishWithTheReadyText) {
    LevelCountdown* c = Make(3, 0.8f);
    c->StartCountdown();
    // Taken before any frame runs: StartCountdown itself must already have put up the "3".
    texts.push_back(text->text);
    Step(5);
    EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1", "GO!"}));
    ASSERT_EQ(finishedAt.size(), 1u);
    // One step is 0.8 s of growth plus 0.2 s of fade, so three end at 3.0 s. The tolerance covers
    // two and a half frames.
    EXPECT_NEAR(finishedAt[0], 3 * 1.0, 0.05);
    EXPECT_FALSE(text->gameObject()->activeSelf());  // hidden after the last step
}

// With no number to show, the finish is raised inside StartCountdown, so no frame is run here.
// Make has subscribed by then and records it.
TEST_F(Countdown, FromZeroShowsOnlyGoAndFinishesAtOnce) {
    LevelCountdown* c = Make(0);
    c->StartCountdown();
    EXPECT_EQ(text->text, "GO!");
    EXPECT_EQ(finishedAt.size(), 1u);
}

TEST_F(Countdown, PausedGameHoldsTheCountdown) {
    LevelCountdown* c = Make(3, 0.8f);
    c->StartCountdown();
    Step(0.5);
    Time::SetTimeScale(0);
    // Longer than the whole 3 s countdown, so one that ignored the time scale would have finished
    // here. About 2.5 s remain afterwards, which Step(3) covers.
    Step(10);
    EXPECT_EQ(text->text, "3");
    EXPECT_TRUE(finishedAt.empty());
    Time::SetTimeScale(1);
    Step(3);
    EXPECT_EQ(finishedAt.size(), 1u);
}

// A car that lands twice starts the countdown once, and stays locked until "GO!".
TEST_F(Countdown, FirstLandingStartsTheCountdownOnceAndGoUnlocksTheCar) {
    // The assets path comes first, since the settings and the car file are both looked up through
    // it.
    Application::SetAssetsPath(std::string(TARN_SOURCE_DIR) + "/assets");
    Settings::SetInstance(std::make_unique<Settings>(
        Settings::LoadFromFile(Application::AssetPath("settings/vehicle_settings.json"))));
    Tarn_CarController* car = CarFactory::BuildFromFile(Application::AssetPath("vehicles/hatchback.json"),
                                                        Vec3(0, 30, 0), Quat(1, 0, 0, 0));
    car->gameObject()->tag = "Player";
    GameObject* root = GameObject::Create("Level");
    auto* level = root->AddComponent<Level>();
    auto* chain = GameObject::Create("Checkpoints", root)->AddComponent<CheckpointManager>();
    chain->_checkpoints.push_back(
        GameObject::Create("Spot", chain->gameObject())->AddComponent<TarnTest::ManualCheckpoint>());
    auto* manager = GameObject::Create("Manager", root)->AddComponent<ParkingManager>();
    level->_parkingManager = manager;
    level->_checkpointManager = chain;
    // A timed level, so that the running clock at the end can show that the level has started.
    level->_levelData.TimeLimited = true;
    level->_levelData.Minutes = 1;
    level->_levelData.CheckpointsHandler = chain;
    LevelCountdown* countdown = Make(3, 0.8f);
    level->SetSpawnedCar(car);
    level->Initialize(nullptr, countdown);
    // The lock must hold as soon as Initialize returns, before a single frame has run.
    EXPECT_FALSE(car->canControl);
    Step(0.5);
    EXPECT_FALSE(level->CountdownStarted());  // still in the air
    // The landing is raised by hand, which fixes the moment the 3 s are counted from.
    car->LandedOnGround.Raise();
    Step(1.2);
    // This comes 1.2 s into the countdown. If it started the count again, "GO!" would move to 4.2
    // s and the checks at 3.1 s would fail.
    car->LandedOnGround.Raise();  // a bounce
    EXPECT_TRUE(level->CountdownStarted());
    EXPECT_FALSE(car->canControl);
    Step(1.7);  // 2.9 s after the landing: "1" is still up
    EXPECT_TRUE(finishedAt.empty());
    EXPECT_FALSE(car->canControl);
    Step(0.2);  // GO! at 3.0 s
    EXPECT_EQ(finishedAt.size(), 1u);
    Step(0.1);  // the level starts 0.03 s later
    EXPECT_TRUE(car->canControl);
    EXPECT_TRUE(manager->ClockRunning());
    // The settings instance and the input feed belong to no object of this test, so they are reset
    // by hand to keep them from reaching the next one.
    Settings::SetInstance(nullptr);
    Tarn_InputFeed::Reset();
}

class PauseBus : public TarnTest::LevelFixture {};

// Leave and restart questions freeze time; their cancels resume it.
TEST_F(PauseBus, QuestionsSetAndCancelsRestoreTheTimeScale) {
    auto* pauseButton = GameObject::Create("PauseButton")->AddComponent<PauseButton>();
    auto* restartButton = GameObject::Create("RestartButton")->AddComponent<RestartButton>();
    GameObject* leaveGo = GameObject::Create("Leave");
    leaveGo->AddComponent<LeaveLevelPopup>();
    GameObject* againGo = GameObject::Create("Again");
    againGo->AddComponent<RestartLevelPopup>();
    // The popups hide themselves by the end of their first frame, and the cases below rely on
    // that.
    Frames(1);
    EXPECT_FALSE(leaveGo->activeSelf());
    EXPECT_FALSE(againGo->activeSelf());
    // The cancel buttons are plain objects with no link to the popups, so hiding has to reach the
    // popups through shared events.
    LeaveCancelButton leaveCancel;
    RestartCancelButton restartCancel;
    struct Case {
        std::vector<char> clicks;  // L leave, l cancel leave, R restart, r cancel restart
        float scale;
        bool leaveShown, againShown;
    };
    // The doubled 'L' checks that a second click on an open question leaves it shown and time
    // stopped. In {'R', 'r'} the scale goes to 0 and back to 1, and both popups end hidden.
    for (const Case& c : {Case{{'L', 'L'}, 0, true, false}, Case{{'L', 'l'}, 1, false, false},
                          Case{{'R', 'r'}, 1, false, false}, Case{{'R'}, 0, false, true}}) {
        // A case may end with time stopped and a popup open, as the first one does, so each starts
        // from running time and hidden popups.
        Time::SetTimeScale(1);
        leaveCancel.HidePopUp();
        restartCancel.HidePopUp();
        for (char k : c.clicks) {
            if (k == 'L') pauseButton->ShowPopUp();
            if (k == 'l') leaveCancel.HidePopUp();
            if (k == 'R') restartButton->ShowPopUp();
            if (k == 'r') restartCancel.HidePopUp();
        }
        EXPECT_EQ(Time::timeScale(), c.scale) << c.clicks.size();
        EXPECT_EQ(leaveGo->activeSelf(), c.leaveShown);
        EXPECT_EQ(againGo->activeSelf(), c.againShown);
    }
    // Gone with their buttons: a later click changes nothing.
    Time::SetTimeScale(1);
    runtime.Destroy(pauseButton->gameObject());
    runtime.Destroy(restartButton->gameObject());
    Frames(1);
    // Sent directly, since the button that would send it is gone. Both popups still exist, so an
    // unchanged scale also shows that they do not freeze time by themselves.
    GameUIEvents::SendLeaveButtonClicked();
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
