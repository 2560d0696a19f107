// The settings window pressed as a player does: every choice is stored and acts at once, the
// stored choices come back in a new window and at start-up, a damaged stored value is named
// and replaced by its default, and the garage header and the pause menu both open it.
#include <gtest/gtest.h>

#include "ads/ConsentService.h"
#include "controls/InputManager.h"
#include "flow/PrefsKeys.h"
#include "garage/menu/SettingsWindow.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTestDriver.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;
using namespace TarnGame;
using Menu::PlayerSettings;

namespace {

// Drives the settings window through a headless harness and checks each choice twice: in
// PlayerPrefs and in the engine static it controls. The first two tests open the window from the
// garage and from the pause menu and click widgets by path; the third writes prefs directly and
// calls ApplyStored. The window sits on its own canvas, so this one path prefix serves both
// openers. The steps of the first test build on each other, since its second garage load reads
// back what its clicks stored.
const std::string kBody = "SettingsCanvas/SettingsWindow/Window/Body/";

// A key that was never written reads as -1, which no test here expects, so a choice that was not
// stored cannot pass.
int Stored(std::string_view key) {
    return PlayerPrefs::GetInt(std::string(key), -1);
}

class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        InputManager::Reset();
        Tarn_InputFeed::Reset();
    }
    void TearDown() override {
        // Volume and shadow distance are statics that outlive the harness. Without this, a test
        // that ends muted would leave later ones silent. 1 and 40 are also the values the
        // damaged-prefs test expects as defaults.
        AudioListener::volume = 1;
        RenderSettings::shadowDistance = 40;
        InputManager::Reset();
        Tarn_InputFeed::Reset();
    }
    // A window that does not exist and one that is hidden, itself or through a parent, both count
    // as not shown.
    bool Shown(HeadlessHarness& h) {
        GameObject* go = h.runtime().Find("SettingsCanvas/SettingsWindow");
        return go && go->activeInHierarchy();
    }
};

struct ChoiceCase {
    const char* button;  // under Window/Body
    std::string_view key;
    int stored;
};

TEST_F(Settings, EveryChoiceIsStoredAndAppliedAtOnce) {
    AppOptions options;
    options.consent = "accept";
    HeadlessHarness h(options);
    GameObject::Create("ConsentService")->AddComponent<Ads::ConsentService>()->Initialize();
    h.LoadScene("Garage");
    h.RunFor(0.5);
    Runtime& rt = h.runtime();
    ASSERT_TRUE(UiTest::Click(rt, "GarageCanvas/Header/SettingsButton"));
    h.RunFor(0.1);
    ASSERT_TRUE(Shown(h));

    ASSERT_TRUE(UiTest::Click(rt, kBody + "Mute"));
    EXPECT_EQ(Stored(PrefsKeys::SoundMute), 1);
    EXPECT_EQ(AudioListener::volume, 0.0f);
    ASSERT_TRUE(UiTest::Click(rt, kBody + "Mute"));
    // Compared with the player's own volume and not a literal, since unmuting has to return to
    // whatever level is set.
    EXPECT_EQ(AudioListener::volume, PlayerSettings::Volume());
    ASSERT_TRUE(UiTest::Drag(rt, kBody + "Volume", {-400, 0}));  // all the way down
    EXPECT_NEAR(PlayerPrefs::GetFloat(std::string(PrefsKeys::SoundVolume), -1), 0.0f, 1e-3f);
    // Mute is off again by now, so a silent listener here comes from the slider alone.
    EXPECT_NEAR(AudioListener::volume, 0.0f, 1e-3f);

    // Tilt and Joystick share one key, so the second click must replace the 1 with 3. Graphics/Low
    // has to stay in this list, because the shadow check after the loop relies on it.
    const ChoiceCase cases[] = {{"Controls/Tilt", PrefsKeys::ControlType, 1},
                                {"Controls/Joystick", PrefsKeys::ControlType, 3},
                                {"Graphics/Low", PrefsKeys::GraphicsQuality, 0},
                                {"Speed/Mph", PrefsKeys::SpeedUnits, 1}};
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(UiTest::Click(rt, kBody + c.button));
        EXPECT_EQ(Stored(c.key), c.stored);
    }
    EXPECT_EQ(RenderSettings::shadowDistance, 0.0f) << "low quality: no sun shadows";
    // Going back up from low quality shows that shadows return in the same session, without a
    // reload.
    ASSERT_TRUE(UiTest::Click(rt, kBody + "Graphics/High"));
    EXPECT_GT(RenderSettings::shadowDistance, 0.0f);
    ASSERT_TRUE(UiTest::Click(rt, kBody + "Privacy"));  // the consent choice again
    EXPECT_TRUE(h.logs().Contains("Showing privacy options form."));
    h.RunFor(0.5);
    // The dialog is answered only if it is up; either way the test goes on to close the window.
    if (rt.Find("LocalConsent/Dialog/Decline")) ASSERT_TRUE(UiTest::Click(rt, "LocalConsent/Dialog/Decline"));
    h.RunFor(0.5);
    ASSERT_TRUE(UiTest::Click(rt, kBody + "Close"));
    EXPECT_FALSE(Shown(h));

    // A new screen shows what was chosen (past the rate-us question and the first-day calendar
    // that a second visit opens; leaving this garage counts the launch up once more).
    PlayerPrefs::SetInt(std::string(PrefsKeys::GarageVisits), 2);
    PlayerPrefs::SetInt(std::string(PrefsKeys::LaunchCount), 1);
    h.LoadScene("Garage");
    h.RunFor(0.2);
    // A later visit of the launch puts the timed offer up at once.
    if (GameObject* offer = rt.Find("GarageCanvas/Offer"); offer && offer->activeInHierarchy())
        ASSERT_TRUE(UiTest::Click(rt, "GarageCanvas/Offer/Window/Body/NoThanks"));
    ASSERT_TRUE(UiTest::Click(rt, "GarageCanvas/Header/SettingsButton"));
    h.RunFor(0.1);
    ASSERT_NE(rt.Find(kBody + "Volume"), nullptr);
    // Mute was clicked twice and so was stored as off. The slider's zero below is therefore the
    // stored volume and not an effect of muting.
    EXPECT_FALSE(rt.Find(kBody + "Mute")->GetComponent<Toggle>()->isOn());
    EXPECT_NEAR(rt.Find(kBody + "Volume")->GetComponent<Slider>()->value(), 0.0f, 1e-3f);
    // The streamed message is evaluated only when the check fails, so an empty error list is not
    // indexed.
    EXPECT_TRUE(h.logs().Errors().empty()) << h.logs().Errors()[0];
}

TEST_F(Settings, TheLevelPauseMenuOpensItOverThePause) {
    HeadlessHarness h;
    PlayerPrefs::SetInt("LevelID", 0);
    h.LoadScene("Parking");
    h.RunFor(0.5);
    Runtime& rt = h.runtime();
    ASSERT_TRUE(UiTest::Click(rt, "LevelCanvas/PauseButton"));
    h.RunFor(0.1);
    ASSERT_TRUE(UiTest::Click(rt, "LevelCanvas/LeavePopup/SettingsButton"));
    h.RunFor(0.1);
    ASSERT_TRUE(Shown(h));
    ASSERT_TRUE(UiTest::Click(rt, kBody + "Speed/Mph"));
    EXPECT_EQ(Stored(PrefsKeys::SpeedUnits), 1);
    ASSERT_TRUE(UiTest::Click(rt, kBody + "Close"));
    // Closing the settings must leave the popup beneath it open and pressable, so the player is
    // not dropped back into the level.
    EXPECT_TRUE(UiTest::IsReachable(rt, "LevelCanvas/LeavePopup/StayButton")) << "back on the pause menu";
    EXPECT_TRUE(h.logs().Errors().empty()) << h.logs().Errors()[0];
}

TEST_F(Settings, DamagedStoredChoicesAreNamedAndReadAsDefaults) {
    HeadlessHarness h;
    // Written straight to the prefs, so ApplyStored meets values out of range: volume 7.5 ends as
    // 1, and quality 9 ends as 2 with its shadow distance of 40.
    PlayerPrefs::SetFloat(std::string(PrefsKeys::SoundVolume), 7.5f);
    PlayerPrefs::SetInt(std::string(PrefsKeys::GraphicsQuality), 9);
    PlayerSettings::ApplyStored();
    EXPECT_EQ(AudioListener::volume, 1.0f);
    EXPECT_EQ(RenderSettings::shadowDistance, 40.0f);
    EXPECT_TRUE(h.logs().Contains("\"SoundVolume\" = 7.5"));
    EXPECT_TRUE(h.logs().Contains("\"GraphicsQuality\" = 9 is outside 0..2; using 2"));
    // Both values are valid this time, and mute wins: the listener gets 0, not 0.5.
    PlayerPrefs::SetInt(std::string(PrefsKeys::SoundMute), 1);
    PlayerPrefs::SetFloat(std::string(PrefsKeys::SoundVolume), 0.5f);
    PlayerSettings::ApplyStored();
    EXPECT_EQ(AudioListener::volume, 0.0f);
}

}  // namespace
