// The result windows: when the stars come after the window is shown, the caption by outcome,
// the stars earned from the level's hits, free mode, the failed statistics, the window chain
// and the analytics each window reports.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analytics/AnalyticsEvents.h"
#include "flow/LevelUtils.h"
#include "flow/StateManagementHelper.h"
#include "levels/ParkingManager.h"
#include "levels/rewards/LevelRewardScript.h"
#include "levels/rewards/RewardPopUp.h"
#include "levels/rewards/RewardedCash.h"
#include "levels/ui/FailedLevelStatsPopUp.h"
#include "levels/ui/LevelStatusPopUp.h"
#include "levels/ui/LoadNextWindowDelay.h"
#include "levels/ui/ResultWindows.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"

using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Game;

namespace {

// Builds the full set of result windows, shows one of them and follows it frame by frame through
// stars, captions, statistics and analytics. Most tests call Init with the outcome, then activate
// the window, which starts its sequence, and then let Seconds advance the time. What a window
// shows also depends on state outside it: the level index in the prefs, a ParkingManager with its
// hits, or a state object for free mode, so these are set up before the window is activated.
// Analytics events are flattened into text lines by the constructor's subscription.
class ResultScreens : public ::testing::Test {
protected:
    ResultScreens() {
        Screen::SetSize(1920, 1080);
        PlayerPrefs::DeleteAll();
        LevelUtils::SetCurrentLevelWithType(LevelType::Parking, 0);
        sub = Analytics::AnalyticsEvents::OnMultipleParametrisedEventTriggered.Subscribe(
            [this](const std::string& name, const Analytics::EventParams& p) {
                std::string line = name;
                // Only string parameters are added to the line, as in "LevelCompleted
                // LevelName=5"; values of other types are skipped and so cannot be checked through
                // this list.
                for (auto& [k, v] : p)
                    if (auto* s = std::get_if<std::string>(&v.storage())) line += " " + k + "=" + *s;
                events.push_back(line);
            });
    }
    ~ResultScreens() override {
        Analytics::AnalyticsEvents::OnMultipleParametrisedEventTriggered.Unsubscribe(sub);
        PlayerPrefs::DeleteAll();
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 100 + 0.5); ++i) rt.Frame(0.01);
    }
    ResultWindows Build() {
        ResultWindowsSettings s;
        s.levelsReward = {300, 400};
        return ResultWindows::Build(s);
    }
    float StarScale(const ResultWindows& w, int i) {
        return w.rewardPopUp->_stars[i]->transform()->localScale().x;
    }

    Runtime rt;
    UiTest::Systems systems{rt};
    LogCapture logs;
    std::vector<std::string> events;
    SubscriptionId sub = 0;
};

TEST_F(ResultScreens, StarsFollowTheWaitThenComeHalfASecondApart) {
    ResultWindows w = Build();
    w.statusPopUp->_timeToWait = 2;
    int timeDown = 0;
    w.statusPopUp->_timeDown.AddListener([&] { ++timeDown; });
    w.statusPopUp->Init(true);
    w.resultWindow->SetActive(true);
    // (time after showing, star scales reached, multiplier bar, navigation)
    struct Step {
        double at;
        float s0, s1, s2;
        bool bar, nav;
    };
    // Star i grows from 2 + 0.5 i s and settles 0.5 s later.
    const std::vector<Step> steps = {{1.9, 0, 0, 0, false, false},  {2.3, 1.5f, 0, 0, false, false},
                                     {2.48, 1, 0, 0, false, false}, {2.8, 1, 1.5f, 0, true, false},
                                     {2.98, 1, 1, 0, true, false},  {3.6, 1, 1, 1, true, true}};
    double now = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        // The step times count from the moment the window is shown, so only the difference is run:
        // from 1.9 to 2.3 that is 40 frames.
        Seconds(s.at - now);
        now = s.at;
        EXPECT_NEAR(StarScale(w, 0), s.s0, 0.08f);  // within a couple of 10 ms frames
        EXPECT_NEAR(StarScale(w, 1), s.s1, 0.08f);
        EXPECT_NEAR(StarScale(w, 2), s.s2, 0.08f);
        // The steps place the bar's appearance between 2.48 s and 2.8 s, with the second star, and
        // the navigation after 2.98 s, with the third.
        EXPECT_EQ(w.rewardPopUp->_levelRewardMultiplier->activeSelf(), s.bar);
        EXPECT_EQ(w.rewardPopUp->_navigationPanel->activeSelf(), s.nav);
    }
    EXPECT_EQ(timeDown, 1);
    EXPECT_TRUE(w.statusPopUp->StarsShown());
    // The pointer sweeps the multiplier bar back and forth.
    Transform* pointer = w.rewardPopUp->_rewardMultiplierPointer->transform();
    const float x0 = pointer->localPosition().x;
    Seconds(0.35);
    const float x1 = pointer->localPosition().x;
    // The pointer may be moving either way when it is first sampled, so only the distance counts.
    EXPECT_GT(std::abs(x1 - x0), 100);
    EXPECT_EQ(w.rewardedCash->_text->text, "300");
}

TEST_F(ResultScreens, PauseHoldsTheStarSequence) {
    ResultWindows w = Build();
    w.statusPopUp->Init(true);
    w.resultWindow->SetActive(true);
    Time::SetTimeScale(0);
    // Five seconds would be enough for the whole sequence at normal speed, so a first star still
    // at 0 shows that it runs on scaled time.
    Seconds(5);
    EXPECT_FLOAT_EQ(StarScale(w, 0), 0);
    Time::SetTimeScale(1);
    // Four seconds cover the full wait and the three half-second stars, so the sequence resumes
    // and ends with the last star settled.
    Seconds(4);
    EXPECT_NEAR(StarScale(w, 2), 1, 0.02f);
}

TEST_F(ResultScreens, CaptionAndStarsFollowTheOutcomeAndTheHits) {
    struct Case {
        bool success;
        int hits;
        const char* caption;
        int lit;
    };
    // The lit stars are 3 minus the hits whatever the outcome: a timeout with one hit still lights
    // two, while a completed level with three hits lights none.
    for (const Case& c : {Case{true, 0, "LEVEL COMPLETE", 3}, Case{true, 2, "LEVEL COMPLETE", 1},
                          Case{false, 1, "TIME IS UP", 2}, Case{true, 3, "LEVEL COMPLETE", 0}}) {
        SCOPED_TRACE(c.hits);
        GameObject* level = GameObject::Create("Manager");
        // The hits are read from a manager in the scene, so it must exist before the window is
        // shown. Each round destroys its own, or the next round could pick up the old count.
        level->AddComponent<ParkingManager>()->CollisionCount = c.hits;
        ResultWindows w = Build();
        w.statusPopUp->Init(c.success);
        w.resultWindow->SetActive(true);
        Seconds(4);
        Text* caption = w.statusPopUp->_resultText.Get();
        EXPECT_EQ(caption->text, c.caption);
        EXPECT_EQ(caption->color,
                  c.success ? w.statusPopUp->_successfulColor : w.statusPopUp->_timeRanOutColor);
        EXPECT_EQ(w.rewardPopUp->EarnedStars(), c.lit);
        // Stars light from the left: with two earned, indices 0 and 1 reach full size and index 2
        // stays at 0.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(StarScale(w, i), i < c.lit ? 1.0f : 0.0f, 0.02f);
        Destroy(level);
        Destroy(w.canvas->gameObject());
        rt.Frame(0.01);
    }
}

TEST_F(ResultScreens, FinishedAndFailedWindowsReportTheLevelNumber) {
    // The index counts from 0 and the reported name from 1, so index 4 is sent as "5".
    LevelUtils::SetCurrentLevelIndex(4);
    ResultWindows w = Build();
    w.statusPopUp->Init(true);
    w.resultWindow->SetActive(true);
    w.failedWindow->SetActive(true);
    rt.Frame(0.01);
    EXPECT_EQ(events, (std::vector<std::string>{"LevelCompleted LevelName=5", "LevelFailed LevelName=5"}));
}

TEST_F(ResultScreens, InFreeModeTheRewardScriptGetsTheMoneyAndNoStarsRun) {
    GameObject* state = GameObject::Create("State");
    state->AddComponent<StateManagementHelper>()->SetState(GameStates::Freemode);
    ResultWindows w = Build();
    GameObject* cityGo = GameObject::Create("City");
    auto* script = cityGo->AddComponent<LevelRewardScript>();
    // At LevelID 1 this table gives 700 while the one from Build gives 400, so the total shows
    // whose table was used.
    script->_levelsReward = {0, 700};
    PlayerPrefs::SetInt("LevelID", 1);
    w.statusPopUp->_levelRewardScript = script;
    int timeDown = 0;
    w.statusPopUp->_timeDown.AddListener([&] { ++timeDown; });
    w.statusPopUp->Init(true);
    w.resultWindow->SetActive(true);
    Seconds(3);
    EXPECT_EQ(script->TotalMoney(), 700);
    // The time-down event is still raised once in free mode, although the star sequence is
    // skipped.
    EXPECT_EQ(timeDown, 1);
    EXPECT_FLOAT_EQ(StarScale(w, 0), 0);
    EXPECT_EQ(w.statusPopUp->_resultText->color, w.statusPopUp->_successfulColor);
}

// Collision counter text -> which row is red and what the time field reads.
TEST_F(ResultScreens, FailedStatisticsMarkTheCause) {
    PlayerPrefs::SetFloat("MinutesParking0", 1);
    // The 7.8 seconds appear as "1:7" below: the fraction is cut off rather than rounded, and the
    // seconds get no leading zero.
    PlayerPrefs::SetFloat("SecondsParking0", 7.8f);
    struct Case {
        const char* hits;
        bool timeRed;
        const char* time;
    };
    const Color red{1, 0, 0, 1};
    // Two hits leave time as the cause, so the time field reads zero. Four hits make the touches
    // the cause, and the stored time is shown. Text that is not a number is treated like the time
    // case and also logged.
    for (const Case& c : {Case{"2", true, "00:00"}, Case{"4", false, "1:7"}, Case{"abc", true, "00:00"}}) {
        SCOPED_TRACE(c.hits);
        ResultWindows w = Build();
        // The statistics take the hits from this label's text when the failed window opens, so it
        // is filled in before SetActive.
        w.collisionCounter->text = c.hits;
        w.failedWindow->SetActive(true);
        rt.Frame(0.01);
        FailedLevelStatsPopUp* stats = w.failedStats;
        EXPECT_EQ(stats->_timeText->text, c.time);
        EXPECT_EQ(stats->_timeFrame->color == red, c.timeRed);
        EXPECT_EQ(stats->_touchFrame->color == red, !c.timeRed);
        for (auto& t : stats->_touchRelatedText) EXPECT_EQ(t->color == red, !c.timeRed);
        Destroy(w.canvas->gameObject());
        rt.Frame(0.01);
    }
    EXPECT_TRUE(logs.Contains("collision counter reads \"abc\", not a number"));
}

TEST_F(ResultScreens, LoadNextWindowDelayHandsOverAfterItsWait) {
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    second->SetActive(false);
    auto* delay = first->AddComponent<LoadNextWindowDelay>();
    delay->_nextPopUp = second;
    // The wait is left at its default; the checks at 1.9 s and 2.1 s place the switch around two
    // seconds.
    Seconds(1.9);
    EXPECT_TRUE(first->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
}

}  // namespace
