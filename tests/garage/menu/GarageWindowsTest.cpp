// The mode and levels windows: opening and closing the mode window by every path, the
// progress it records and shows, the one-time hint, the level cells' states, stars, the
// unlock-by-video cell and caption, presses on open and locked cells, and the scene a type
// loads; the colour box and its slider.
#include <gtest/gtest.h>

#include "flow/LevelButtonState.h"
#include "flow/LevelUtils.h"
#include "garage/menu/ColorBox.h"
#include "garage/menu/GarageCamera.h"
#include "garage/menu/LevelsWindow.h"
#include "garage/menu/TypeOfRaceWindow.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"

using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Menu;
using Game::LevelUtils;

namespace {

// Walks through the mode and levels windows of the loaded garage scene, then checks the colour
// picker on its own. Garage stores the finished parking levels before it loads the scene, so the
// scene starts with that progress; a test then clicks from the play button to a mode card and on
// to a level cell. Results are read from three places: the visible objects, PlayerPrefs, and the
// shared LevelButtonState that a pressed cell fills. Click runs a full second after each press, so
// checks come after the windows have reacted.
struct Garage {
    HeadlessHarness h;
    explicit Garage(int completedParking = 0) {
        h.runtime();
        // Levels are stored by index from 0: an argument of 3 writes CompletedParking0, 1 and 2.
        for (int i = 0; i < completedParking; ++i)
            PlayerPrefs::SetInt("CompletedParking" + std::to_string(i), 1);
        h.LoadScene("Garage");
        h.RunFor(0.5);
    }
    bool Click(const std::string& path) {
        bool ok = UiTest::Click(h.runtime(), "GarageCanvas/" + path);
        h.RunFor(1.0);
        return ok;
    }
    bool Shown(const std::string& path) {
        GameObject* go = h.runtime().Find("GarageCanvas/" + path);
        return go && go->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        GameObject* go = h.runtime().Find("GarageCanvas/" + path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    CamerasEnum Camera() { return h.runtime().FindObjectOfType<CameraCinematicMovement>()->Current(); }
    // Looked up by path because the canvas also holds LevelsStunt. The scene must be loaded, as
    // the result is used without a null check.
    LevelsWindow* Levels() {
        return h.runtime().Find("GarageCanvas/LevelsParking")->GetComponent<LevelsWindow>();
    }
};

TEST(TypeOfRace, EveryWayOutRestoresTheMainView) {
    // One way out of the mode window. levels tells whether the parking levels window is open
    // afterwards: going back leaves it shut, picking the PARKING mode opens it.
    struct Way {
        const char* name;
        const char* click;
        bool levels;
    };
    for (Way w :
         {Way{"back", "TypeOfRace/Back", false}, Way{"a mode", "TypeOfRace/Modes/Content/PARKING", true}}) {
        SCOPED_TRACE(w.name);
        // Each way gets its own scene, so the second does not start from windows the first has
        // moved.
        Garage g;
        ASSERT_TRUE(g.Click("PlayButton"));
        EXPECT_TRUE(g.Shown("TypeOfRace"));
        EXPECT_FALSE(g.Shown("Downbar"));
        EXPECT_FALSE(g.Shown("TuningButton"));
        EXPECT_EQ(g.Camera(), CamerasEnum::Customize);
        ASSERT_TRUE(g.Click(w.click));
        EXPECT_FALSE(g.Shown("TypeOfRace"));
        EXPECT_TRUE(g.Shown("Downbar"));
        EXPECT_TRUE(g.Shown("TuningButton"));
        EXPECT_EQ(g.Camera(), CamerasEnum::Main);
        EXPECT_EQ(g.Shown("LevelsParking"), w.levels);
        // Drops what this way has stored, such as the chosen level type, before the next garage is
        // built.
        PlayerPrefs::DeleteAll();
    }
}

TEST(TypeOfRace, ProgressCountsFinishedLevelsAndTheHintPlaysOnce) {
    {
        // The enclosing block destroys this garage before the second one below is built, so the
        // two scenes do not overlap.
        Garage g(3);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelsInProgressParking", -1), 3);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelsInProgressCareer", -1), 0);
        ASSERT_TRUE(g.Click("PlayButton"));
        // Three finished levels out of 20 here; for the same progress the parking window shows
        // 3/12.
        EXPECT_EQ(g.TextOf("TypeOfRace/Progress/Text"), "3/20");
        auto* hint = g.h.runtime().FindObjectOfType<ModeVarietyPresenter>();
        EXPECT_TRUE(hint->Played());
        EXPECT_EQ(PlayerPrefs::GetInt("AnimationPlayed", 0), 1);
        // The city card opened because parking level 1 is done.
        EXPECT_TRUE(g.h.runtime()
                        .Find("GarageCanvas/TypeOfRace/Modes/Content/CITY")
                        ->GetComponent<Button>()
                        ->interactable());
        // The stunt card opens the stunt levels window: its scene exists.
        ASSERT_TRUE(g.h.runtime()
                        .Find("GarageCanvas/TypeOfRace/Modes/Content/STUNT")
                        ->GetComponent<Button>()
                        ->interactable());
        ASSERT_TRUE(g.Click("TypeOfRace/Modes/Content/STUNT"));
        // Picking a card stores its level type as the number of the enum value; -1 would mean
        // nothing was written.
        EXPECT_EQ(PlayerPrefs::GetInt("LevelType", -1), static_cast<int>(LevelType::Stunt));
        g.h.RunFrames(2);
        EXPECT_TRUE(g.h.runtime().Find("GarageCanvas/LevelsStunt")->activeInHierarchy());
    }
    Garage again;  // a fresh store: the hint plays for a new player only
    // Written after the scene has loaded and still respected, so the hint must read this flag no
    // earlier than the opening of the mode window.
    PlayerPrefs::SetInt("AnimationPlayed", 1);
    ASSERT_TRUE(again.Click("PlayButton"));
    EXPECT_FALSE(again.h.runtime().FindObjectOfType<ModeVarietyPresenter>()->Played());
}

TEST(LevelsWindowCells, StateGridStarsUnlockCellAndCaption) {
    Garage g(3);
    // Index 1 is the second level, checked below through _levels[1]. The stars are stored before
    // the levels window opens, so its cells can show them.
    PlayerPrefs::SetInt("StarParking1", 2);
    ASSERT_TRUE(g.Click("PlayButton"));
    ASSERT_TRUE(g.Click("TypeOfRace/Modes/Content/PARKING"));
    LevelsWindow* w = g.Levels();
    ASSERT_EQ(w->_levels.size(), 12u);  // ten plain levels and two trailer levels
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        LevelGUI* c = w->_levels[static_cast<size_t>(i)].Get();
        // With three levels finished, indices 0..2 are completed, 3 is the one in progress and
        // 4..11 are locked.
        const LevelGUIState want = i < 3    ? LevelGUIState::Completed
                                   : i == 3 ? LevelGUIState::InProgress
                                            : LevelGUIState::Locked;
        EXPECT_EQ(c->state, want);
        // The gate is kept apart from the state. Among the locked cells only the first, index 4,
        // can be unlocked by a video; those after it can merely be played by one.
        const ButtonStates gate = i < 4    ? ButtonStates::Unlocked
                                  : i == 4 ? ButtonStates::WatchToUnlock
                                           : ButtonStates::WatchToPlay;
        EXPECT_EQ(c->buttonStates, gate);
    }
    LevelGUI* two = w->_levels[1].Get();
    // Two stars were stored, so the first two images take the active colour and the third the
    // disabled one.
    EXPECT_EQ(two->_stars[0]->color, two->_levelGUIData.activeStar);
    EXPECT_EQ(two->_stars[1]->color, two->_levelGUIData.activeStar);
    EXPECT_EQ(two->_stars[2]->color, two->_levelGUIData.disabledStar);
    EXPECT_EQ(g.TextOf("LevelsParking/Finished/Text"), "3/12");
    // The level in progress is picked; an open cell plays at once, a locked one waits for its video.
    EXPECT_EQ(w->Selected(), 3);
    EXPECT_TRUE(w->CanPlay());
    // Cell names count from 1 and level indices from 0: Level2 is index 1, and Level8 below is
    // index 7.
    ASSERT_TRUE(g.Click("LevelsParking/Grid/Level2"));
    EXPECT_TRUE(w->CanPlay());
    EXPECT_EQ(LevelButtonState::Instance()->_buttonStates, ButtonStates::Unlocked);
    ASSERT_TRUE(g.Click("LevelsParking/Grid/Level8"));
    EXPECT_EQ(LevelButtonState::Instance()->_buttonStates, ButtonStates::WatchToPlay);
    // The press on a gated cell already makes it the current level; the gate is carried separately
    // in LevelButtonState.
    EXPECT_EQ(LevelUtils::GetCurrentLevelIndex(), 7);
    // An ordinary level picked after a video-gated one runs ungated.
    ASSERT_TRUE(g.Click("LevelsParking/Grid/Level1"));
    EXPECT_EQ(LevelButtonState::Instance()->_buttonStates, ButtonStates::Unlocked);
}

TEST(LevelsWindowCells, FreshPlayerCaptionAndTheSceneEachTypeLoads) {
    Garage g;
    ASSERT_TRUE(g.Click("PlayButton"));
    ASSERT_TRUE(g.Click("TypeOfRace/Modes/Content/PARKING"));
    EXPECT_EQ(g.TextOf("LevelsParking/Finished/Text"), "0/12");
    // With nothing finished, index 0 is in progress, so the first locked cell is index 1; with
    // three finished it was index 4.
    EXPECT_EQ(g.Levels()->_levels[1]->buttonStates, ButtonStates::WatchToUnlock);
    using S = Scenes::SceneEnum;
    // Career levels are the one type here whose scene has a different name.
    EXPECT_EQ(LevelGUI::ConvertEnum(LevelType::Career), S::City);
    EXPECT_EQ(LevelGUI::ConvertEnum(LevelType::Stunt), S::Stunt);
    EXPECT_EQ(LevelGUI::ConvertEnum(LevelType::Impossible), S::Impossible);
    EXPECT_EQ(LevelGUI::ConvertEnum(LevelType::Parking), S::Parking);
}

TEST(ColourPicker, BoxPixelsRebuildOnlyOnAHueChangeAndTheSliderClamps) {
    // Pixel coordinates are taken as parts of 128, the first for saturation and the second for
    // value: 128 gives 1, and 64 in the next line gives 0.5.
    EXPECT_EQ(ColorBox::Pixel(0, 128, 128), Color::HSVToRGB(0, 1, 1));
    EXPECT_EQ(ColorBox::Pixel(0.5f, 0, 64), Color::HSVToRGB(0.5f, 0, 0.5f));
    Runtime rt;
    auto* box = GameObject::Create("Box")->AddComponent<ColorBox>();
    box->SetHue(0.3f);
    box->SetHue(0.3f);
    box->SetHue(0.6f);
    // Three calls but two rebuilds: the second 0.3 equals the hue already set and is skipped.
    EXPECT_EQ(box->Rebuilds(), 2);
    // Starts outside 0..1, so a refused call that still wrote to v would be noticed.
    Vec2 v{-1, -1};
    EXPECT_FALSE(BoxSlider::ToValue({5, 5}, {0, 100}, v));  // a collapsed rectangle gives nothing
    EXPECT_EQ(v, Vec2(-1, -1));
    // 250 / 200 = 1.25 is clamped to 1 and -4 / 100 to 0; each axis is handled by itself.
    ASSERT_TRUE(BoxSlider::ToValue({250, -4}, {200, 100}, v));
    EXPECT_EQ(v, Vec2(1, 0));
    ASSERT_TRUE(BoxSlider::ToValue({50, 25}, {200, 100}, v));
    EXPECT_EQ(v, Vec2(0.25f, 0.25f));
}

}  // namespace
