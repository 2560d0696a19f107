// The level's pause and restart buttons pressed as a player does, in the parking scene the
// router loads: each opens its question and freezes time, the cancel answer resumes, and
// the confirming answer switches scene at normal speed.
#include <gtest/gtest.h>

#include "analytics/AnalyticsEvents.h"
#include "controls/InputManager.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UiTestDriver.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

// Presses the level's pause and restart buttons through the UI driver, with one row of object
// names per button feeding each parameterised test. PauseMenu opens a question and cancels it,
// twice over, watching the popup, the time scale and the analytics events. PauseConfirm gives the
// confirming answer instead and waits until a newly loaded scene is active. Both fixtures reset
// the static input state before and after a test, and both look objects up under LevelCanvas.
struct PauseCase {
    const char* name;
    const char* openButton;  // on the level's canvas
    const char* popup;
    const char* cancelButton;
    const char* openEvent;    // analytics
    const char* cancelEvent;  // "event/ButtonName"
};

class PauseMenu : public ::testing::TestWithParam<PauseCase> {
protected:
    void SetUp() override {
        InputManager::Reset();
        Tarn_InputFeed::Reset();
    }
    void TearDown() override {
        // An ASSERT that fails while the question is open leaves the test body with time still
        // frozen. TearDown runs even then, so the next test starts at normal speed.
        Time::SetTimeScale(1);
        InputManager::Reset();
        Tarn_InputFeed::Reset();
    }
};

bool Shown(Runtime& rt, const std::string& path) {
    GameObject* go = rt.Find(path);
    return go && go->activeInHierarchy();
}

TEST_P(PauseMenu, OpensFreezesAndCancelResumesTwice) {
    const PauseCase& c = GetParam();
    HeadlessHarness h;
    PlayerPrefs::SetInt("LevelID", 0);
    h.LoadScene("Parking");
    h.RunFor(0.5);
    Runtime& rt = h.runtime();
    const std::string popup = std::string("LevelCanvas/") + c.popup;
    std::vector<std::string> events;
    // Both listeners append to the same list, so the check at the end also covers the order
    // between the two kinds of event. They hold the list by reference and are unsubscribed before
    // it goes out of scope.
    auto single =
        TarnGame::Analytics::AnalyticsEvents::OnSingleEventTriggered.Subscribe([&](const std::string& e) {
            // rfind with position 0 is a starts-with test. It lets "RestartMenu" through and drops
            // the level's other events.
            if (e.rfind("Pause", 0) == 0 || e.rfind("Restart", 0) == 0) events.push_back(e);
        });
    auto param = TarnGame::Analytics::AnalyticsEvents::OnParametrisedEventTriggered.Subscribe(
        [&](const std::string& e, const std::optional<std::string>&, const std::optional<std::string>& v) {
            // Name and value are joined as the case rows write them: "PauseActivity" with
            // "Continue" becomes "PauseActivity/Continue". An event without a value would end in a
            // bare slash.
            if (e.rfind("Pause", 0) == 0 || e.rfind("Restart", 0) == 0)
                events.push_back(e + "/" + v.value_or(""));
        });
    EXPECT_FALSE(Shown(rt, popup));
    // The second round shows that cancelling leaves the button and its question ready to be used
    // again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(UiTest::Click(rt, std::string("LevelCanvas/") + c.openButton));
        h.RunFor(0.2);
        EXPECT_TRUE(Shown(rt, popup));
        EXPECT_EQ(Time::timeScale(), 0.0f);
        // This click happens at time scale 0, so the popup has to answer input while the game
        // stands still.
        ASSERT_TRUE(UiTest::Click(rt, popup + "/" + c.cancelButton));
        h.RunFor(0.2);
        EXPECT_FALSE(Shown(rt, popup));
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
    EXPECT_EQ(events, (std::vector<std::string>{c.openEvent, c.cancelEvent, c.openEvent, c.cancelEvent}));
    TarnGame::Analytics::AnalyticsEvents::OnSingleEventTriggered.Unsubscribe(single);
    TarnGame::Analytics::AnalyticsEvents::OnParametrisedEventTriggered.Unsubscribe(param);
    // gtest evaluates the streamed message only on failure, so the first error is read only when
    // the list has one.
    EXPECT_TRUE(h.logs().Errors().empty()) << h.logs().Errors()[0];
}

// The last argument names each test after its row, which is why the names are unique and made of
// letters only.
INSTANTIATE_TEST_SUITE_P(Buttons, PauseMenu,
                         ::testing::Values(PauseCase{"Pause", "PauseButton", "LeavePopup", "StayButton",
                                                     "Pause", "PauseActivity/Continue"},
                                           PauseCase{"Restart", "RestartButton", "RestartPopup",
                                                     "CancelButton", "RestartMenu", "Restart/Continue"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConfirmCase {
    const char* name;
    const char* openButton;
    const char* confirmPath;  // under LevelCanvas
    const char* scene;        // reached afterwards, by a new load
};

class PauseConfirm : public ::testing::TestWithParam<ConfirmCase> {
protected:
    void SetUp() override {
        InputManager::Reset();
        Tarn_InputFeed::Reset();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        InputManager::Reset();
        Tarn_InputFeed::Reset();
    }
};

TEST_P(PauseConfirm, ConfirmingSwitchesSceneAtNormalSpeed) {
    const ConfirmCase& c = GetParam();
    HeadlessHarness h;
    PlayerPrefs::SetInt("LevelID", 0);
    h.LoadScene("Parking");
    h.RunFor(0.5);
    Runtime& rt = h.runtime();
    // The restart case goes from "Parking" to "Parking", so the scene name alone would match
    // before anything had loaded. This reference turns empty once the old canvas is destroyed,
    // which proves that the scene was really replaced.
    Ref<GameObject> oldCanvas(rt.Find("LevelCanvas"));
    ASSERT_TRUE(UiTest::Click(rt, std::string("LevelCanvas/") + c.openButton));
    h.RunFor(0.2);
    ASSERT_TRUE(UiTest::Click(rt, std::string("LevelCanvas/") + c.confirmPath));
    // Loading takes an unknown number of frames, so the wait polls both conditions for up to 30
    // seconds and the message names the scene it was stuck in.
    ASSERT_TRUE(h.RunUntil([&] { return !oldCanvas && rt.ActiveScene().name() == c.scene; }, 30))
        << "still in " << rt.ActiveScene().name();
    // The question had set the time scale to 0, and a scene entered that way would start frozen.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(h.logs().Errors().empty()) << h.logs().Errors()[0];
}

// The confirming path includes the popup, since both the level and its restart question have a
// button called RestartButton.
INSTANTIATE_TEST_SUITE_P(
    Answers, PauseConfirm,
    ::testing::Values(ConfirmCase{"LeaveToGarage", "PauseButton", "LeavePopup/LeaveButton", "Garage"},
                      ConfirmCase{"Restart", "RestartButton", "RestartPopup/RestartButton", "Parking"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
