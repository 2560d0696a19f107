// Scene routing and level bookkeeping: the keys each operation stores, entry-mode
// consumption, level index bounds, and the animated switch.
#include <gtest/gtest.h>

#include "flow/LevelButtonState.h"
#include "flow/LevelUtils.h"
#include "flow/ModeSetter.h"
#include "flow/SceneLoader.h"
#include "flow/SceneTransition.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Animator.h"
#include "platform/ui/tween/TweenSystem.h"

using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Scenes;
using Game::LevelUtils;

namespace {

// Every routed scene holds a router and a transition; "Parking" and friends are stand-ins.
class Router : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences and the transition's statics outlive a test, so both are reset before the
        // first scene is built. Use comes before DeleteAll so that the clearing hits the store
        // this test will read.
        PlayerPrefs::Use(nullptr);
        PlayerPrefs::DeleteAll();
        SceneTransition::ResetStatics();
        rt.AddSystem(&tweens);
        for (const char* name : {"GameInitializer", "Garage", "City", "Stunt", "Parking", "Impossible"}) {
            // This builder runs again at every load and reads withAnimator at that moment. A test
            // that sets the flag must therefore reload its scene, because the Garage loaded by
            // SetUp was already built without an animator.
            rt.RegisterScene(name, [this](SceneBuild&) {
                auto* go = GameObject::Create("Flow");
                go->AddComponent<SceneLoader>();
                auto* t = go->AddComponent<SceneTransition>();
                t->_showInterstitialBetweenTransition = false;
                if (withAnimator) {
                    auto* anim = go->AddComponent<Animator>();
                    anim->AddState("Idle", 1, true);
                    anim->AddState("Closing", 0.5f);
                    // The event sits at 0.5 s, the very end of Closing, and tells the transition
                    // that the screen is covered and the load may go ahead. The captured pointer
                    // stays valid because the transition and the animator share one GameObject.
                    anim->AddEvent("Closing", 0.5f, [t] { t->OnAnimationOver(); });
                    anim->AddState("Opening", 0.5f).next = "Idle";
                    anim->AddTransition("", SceneTransition::SceneClosingTrigger, "Closing");
                    anim->AddTransition("", SceneTransition::SceneOpeningTrigger, "Opening");
                    anim->SetDefaultState("Idle");
                    t->_animator = anim;
                }
            });
        }
        rt.LoadSceneNow("Garage");
        // One frame lets the components start, which is when the router subscribes to the scene
        // events.
        rt.Frame(0.02);
    }
    // The time scale is static, so a test that pauses would otherwise freeze the ones after it.
    void TearDown() override { Time::SetTimeScale(1); }
    SceneLoader* Loader() { return rt.FindObjectOfType<SceneLoader>(); }
    std::string Scene() { return rt.ActiveScene().name(); }
    // Steps whole frames of 0.02 s: 0.1 s is 5 frames and 0.6 s is 30. A remainder shorter than a
    // frame is dropped.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50); ++i) rt.Frame(0.02);
    }

    Runtime rt;
    TweenSystem tweens;
    bool withAnimator = false;
};

TEST_F(Router, LevelUtilsBoundsKeysAndEvents) {
    EXPECT_EQ(LevelUtils::BuildCompletedLevelKey(LevelType::Impossible, 12), "CompletedImpossible12");
    // No level has been chosen yet, so the type falls back to Stunt.
    EXPECT_EQ(LevelUtils::GetCurrentLevelType(), LevelType::Stunt);
    struct Case {
        int from, to;
    };
    // Valid indices run from 0 to 19. Advancing from 18 gives 19, advancing from 19 stays there,
    // and a start of -5 ends at 0 instead of -4.
    for (Case c : {Case{19, 19}, Case{-5, 0}, Case{3, 4}, Case{18, 19}}) {
        LevelUtils::SetCurrentLevelIndex(c.from);
        LevelUtils::IterateCurrentLevel();
        EXPECT_EQ(LevelUtils::GetCurrentLevelIndex(), c.to) << c.from;
    }
    int raised = 0;
    auto sub = LevelUtils::LevelCompleted.Subscribe([&](LevelType, int) { ++raised; });
    LevelUtils::SetCurrentLevelWithType(LevelType::Parking, 0);
    LevelUtils::SetPreviousLevelCompleted();  // there is no level -1: nothing written or raised
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("CompletedParking-1"));
    // The current index is 0, so this call does have a level to mark, and it raises the event
    // exactly once.
    LevelUtils::SetCurrentLevelCompleted();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(LevelUtils::IsLevelCompleted(LevelType::Parking, 0));
    // The handler holds a reference to the local counter, so it must be gone before this function
    // returns.
    LevelUtils::LevelCompleted.Unsubscribe(sub);
}

// A position is stored only when the mode is City and the caller supplied one. Default mode with a
// position and City mode without one both leave the position keys absent.
TEST_F(Router, LoadLevelsStoresKeysByMode) {
    struct Case {
        LevelLoadMode mode;
        bool withPosition;
        bool positionStored;
    };
    for (Case c : {Case{LevelLoadMode::Default, true, false}, Case{LevelLoadMode::City, true, true},
                   Case{LevelLoadMode::City, false, false}}) {
        // Keys left by the previous case would make the HasKey check below pass or fail for the
        // wrong reason.
        PlayerPrefs::DeleteAll();
        PositionPair pos;
        if (c.withPosition) pos = std::make_pair(Vec3(1, 2, 3), Vec3(0, 90, 0));
        Loader()->LoadLevels(SceneEnum::Stunt, pos, c.mode, "7");
        // These checks run before any further frame: the keys are written during the call itself,
        // while the scene changes only in the frames that follow.
        EXPECT_EQ(PlayerPrefs::GetInt("LevelLoadMode"), static_cast<int>(c.mode));
        EXPECT_EQ(PlayerPrefs::GetString("LevelHash"), "7");
        EXPECT_EQ(PlayerPrefs::GetString("CurrentScene"), "Stunt");
        EXPECT_EQ(PlayerPrefs::HasKey("PlayerPosition0"), c.positionStored);
        if (c.positionStored) {
            // Rotation is stored by component, so index 1 is the y value, the 90 of the second
            // vector.
            EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PlayerRotation1"), 90);
        }
        EXPECT_EQ(PlayerPrefs::GetInt("IsFirstLaunch"), 1);
        Run(0.1);
        EXPECT_EQ(Scene(), "Stunt");
        rt.LoadSceneNow("Garage");
        PlayerPrefs::SetInt("LevelLoadMode", 0);
    }
}

// With mode 1 stored, the first request is used up by setting the mode back to 0. Only a second
// request, made with mode 0, really switches.
TEST_F(Router, CityEnteredLevelFirstGarageRequestOnlyResetsMode) {
    PlayerPrefs::SetInt("LevelLoadMode", 1);
    Loader()->LoadGarage();
    Run(0.1);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelLoadMode"), 0);
    // The scene is Garage already, so its name cannot show whether a switch happened.
    // IsFirstLaunch can: it is still 0 here and becomes 1 after the real switch below.
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstLaunch"), 0);
    // Starting from another scene makes the arrival in Garage visible.
    rt.LoadSceneNow("Stunt");
    rt.Frame(0.02);                 // the router subscribes on start
    SceneEvents::SendLoadGarage();  // through the bus this time
    Run(0.1);
    EXPECT_EQ(Scene(), "Garage");
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstLaunch"), 1);
}

// Level id 10 leads to the garage, while its neighbours 9 and 11 load the scene stored as the
// current mode. Each case starts in Stunt, so reaching Parking or Garage proves a switch took
// place.
TEST_F(Router, NextLevelTable) {
    PlayerPrefs::SetString("CurrentScene", "Parking");
    struct Case {
        int levelId;
        const char* scene;
    };
    for (Case c : {Case{9, "Parking"}, Case{10, "Garage"}, Case{11, "Parking"}}) {
        rt.LoadSceneNow("Stunt");
        PlayerPrefs::SetInt("LevelID", c.levelId);
        Loader()->NextLevel();
        Run(0.1);
        EXPECT_EQ(Scene(), c.scene) << c.levelId;
    }
    PlayerPrefs::SetString("CurrentScene", "junk");
    rt.LoadSceneNow("Stunt");
    Loader()->NextLevel();
    Loader()->RestartLevel();
    Run(0.1);
    EXPECT_EQ(Scene(), "Stunt") << "an unparsable mode does nothing";
}

// The button state decides what a skip does from level 3. Unlocked marks 3 and moves to 4;
// WatchToUnlock also marks 2; WatchToPlay marks nothing and stays on 3. At 19, the last level,
// Unlocked marks it and the index stays. In every case the Parking scene is then loaded.
TEST_F(Router, SkipLevelTable) {
    using Menu::ButtonStates;
    // Created once, before the loads in the loop, so Instance() has to keep finding it after each
    // scene change.
    GameObject::Create("Gate")->AddComponent<Menu::LevelButtonState>();
    PlayerPrefs::SetString("CurrentScene", "Parking");
    struct Case {
        ButtonStates state;
        int fromId, toId;
        bool currentDone, previousDone;
    };
    for (Case c : {Case{ButtonStates::Unlocked, 3, 4, true, false},
                   Case{ButtonStates::WatchToPlay, 3, 3, false, false},
                   Case{ButtonStates::WatchToUnlock, 3, 4, true, true},
                   Case{ButtonStates::Unlocked, 19, 19, true, false}}) {
        // Completions from an earlier case would hide a missing write or look like an extra one,
        // so all 20 levels are cleared.
        for (int i = 0; i < 20; ++i)
            PlayerPrefs::DeleteKey(LevelUtils::BuildCompletedLevelKey(LevelType::Parking, i));
        rt.LoadSceneNow("Stunt");
        Menu::LevelButtonState::Instance()->_buttonStates = c.state;
        LevelUtils::SetCurrentLevelWithType(LevelType::Parking, c.fromId);
        Loader()->SkipLevel();
        EXPECT_EQ(LevelUtils::GetCurrentLevelIndex(), c.toId);
        EXPECT_EQ(LevelUtils::IsLevelCompleted(LevelType::Parking, c.fromId), c.currentDone);
        EXPECT_EQ(LevelUtils::IsLevelCompleted(LevelType::Parking, c.fromId - 1), c.previousDone);
        Run(0.1);
        EXPECT_EQ(Scene(), "Parking");
    }
}

TEST_F(Router, LevelFinishedAndRouterDestroyKeys) {
    PlayerPrefs::SetString("LevelHash", "");
    Loader()->LevelFinished();
    EXPECT_FALSE(PlayerPrefs::HasKey("")) << "a garage-started level marks no level point";
    // The stored hash is itself the name of the key that gets marked: hash "3" sets key "3" to 1.
    PlayerPrefs::SetString("LevelHash", "3");
    Loader()->LevelFinished();
    EXPECT_EQ(PlayerPrefs::GetInt("3"), 1);
    // Leaving the scene without a switch of its own resets the entry mode; FirstOnline persists.
    PlayerPrefs::SetInt("LevelLoadMode", 2);
    Loader()->FirstOnlineLoad();
    Loader()->FirstOnlineLoad();
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstLaunch"), 1) << "only the first online load switches";
    // This destroys the router that asked for the online switch. Because it had a switch under
    // way, it leaves the mode at 2 for the scene being entered.
    rt.LoadSceneNow("Stunt");
    EXPECT_EQ(PlayerPrefs::GetInt("FirstOnline"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelLoadMode"), 2) << "the switching router keeps the mode";
    // The router of the Stunt scene never asked for a switch, so its destruction puts the mode
    // back to 0.
    rt.LoadSceneNow("Garage");
    EXPECT_EQ(PlayerPrefs::GetInt("LevelLoadMode"), 0);
}

TEST_F(Router, TwoSwitchesInOneFrameAnimateOnceAndLoadTheSecond) {
    withAnimator = true;
    // Rebuilds the scene now that the flag is set, so that it gets an animator.
    rt.LoadSceneNow("Garage");
    rt.Frame(0.02);
    SceneTransition::SwitchScene(SceneEnum::City);
    SceneTransition::SwitchScene(SceneEnum::CityLevels);  // retargets; CityLevels loads "City"
    EXPECT_TRUE(SceneTransition::IsSwitching());
    auto* anim = rt.FindObjectOfType<Animator>();
    // After 0.2 s the 0.5 s closing is still playing, so the old scene must still be there.
    Run(0.2);
    EXPECT_EQ(anim->currentStateName(), "Closing");
    EXPECT_EQ(Scene(), "Garage");
    // At 0.8 s in total, the closing ended at about 0.5 s and the new scene's opening runs until
    // about 1.0 s. If the second request had waited for a closing of its own, Garage would still
    // be active.
    Run(0.6);
    EXPECT_EQ(Scene(), "City");
    EXPECT_FALSE(SceneTransition::IsSwitching());
    // The earlier animator was destroyed together with Garage, so the pointer has to be fetched
    // again.
    anim = rt.FindObjectOfType<Animator>();
    EXPECT_EQ(anim->currentStateName(), "Opening") << "the new scene opens";
}

TEST_F(Router, SwitchFromPauseCompletes) {
    withAnimator = true;
    rt.LoadSceneNow("Garage");
    rt.Frame(0.02);
    // At scale 0 an animation driven by scaled time would never reach its closing event, and the
    // switch would hang. The switch must finish anyway and leave the scale at 1.
    Time::SetTimeScale(0);
    SceneTransition::SwitchScene(SceneEnum::Stunt);
    Run(2);
    EXPECT_EQ(Scene(), "Stunt");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

// The quick switch takes effect within a single frame and uses the enum name as the scene name.
// CityLevels is not a registered scene, so asking for it logs that name, whereas SwitchScene would
// have loaded City.
TEST_F(Router, QuickSwitchSkipsAnimationAndMapping) {
    SceneTransition::SwitchSceneQuickly(SceneEnum::City);
    rt.Frame(0.02);
    EXPECT_EQ(Scene(), "City");
    LogCapture log;
    SceneTransition::SwitchSceneQuickly(SceneEnum::CityLevels);
    rt.Frame(0.02);
    EXPECT_TRUE(log.Contains("'CityLevels'")) << "no mapping on the quick road";
}

// The stored scene name picks one group to stay active and one event to fire. The names do not
// match the groups: "Garage" selects the stunt assets and "City" the ramp. "CityLevels" shows its
// group without firing an event, and an unlisted, unparsable or absent name falls back to the city
// group.
TEST(ModeSetterGroups, StoredModeSelectsGroupAndEvent) {
    struct Case {
        const char* stored;  // nullptr: key absent
        int group;
        const char* event;
    };
    for (Case c : {Case{"Levels", 0, "city"}, Case{"GameInitializer", 1, "parking"},
                   Case{"Garage", 2, "stunt"}, Case{"City", 3, "ramp"}, Case{"CityLevels", 4, ""},
                   Case{"Parking", 0, "city"}, Case{"junk", 0, "city"}, Case{nullptr, 0, "city"}}) {
        // A new runtime for each case keeps the objects of the last one out of the way.
        Runtime rt;
        PlayerPrefs::Use(nullptr);
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetString("CurrentScene", c.stored);
        std::vector<GameObject*> groups;
        for (int i = 0; i < 5; ++i) groups.push_back(GameObject::Create("Group" + std::to_string(i)));
        std::string fired;
        auto* go = GameObject::Create("Mode");
        // Kept inactive while the fields and listeners are filled in, because the selection runs
        // on activation. On an active object it could run before the groups are assigned.
        go->SetActive(false);
        auto* m = go->AddComponent<Game::ModeSetter>();
        m->_CityAssets = groups[0];
        m->_ParkingAssets = groups[1];
        m->_StuntAssets = groups[2];
        m->_RampAssets = groups[3];
        m->_levelsAssets = groups[4];
        // Listeners append to the string, so an event fired twice or a second event alongside the
        // first also fails the comparison.
        m->_CityLoaded.AddListener([&] { fired += "city"; });
        m->_ParkingLoaded.AddListener([&] { fired += "parking"; });
        m->_StuntLoaded.AddListener([&] { fired += "stunt"; });
        m->_RampLoaded.AddListener([&] { fired += "ramp"; });
        m->_levelsLoaded.AddListener([&] { fired += "levels"; });
        go->SetActive(true);
        // No frame is run in between: the selection must be complete when SetActive returns.
        // Exactly one group may be active.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(groups[i]->activeSelf(), i == c.group) << (c.stored ? c.stored : "absent");
        EXPECT_EQ(fired, c.event) << (c.stored ? c.stored : "absent");
    }
}

}  // namespace
