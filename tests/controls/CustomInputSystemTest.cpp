// The legacy vehicle's layout hand-off has its own key: the player's touch layout under
// "ControlType" survives it, and a damaged hand-off value shows no arrows and says so.
#include <gtest/gtest.h>

#include "controls/CustomInputSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace TarnEngine;
using TarnGame::CustomInputSystem;
using TarnGame::CustomMobileInputType;

namespace {

// Tests build a "Legacy" scene holding a CustomInputSystem and an arrows object, run one frame,
// then check the stored preferences and whether the arrows are shown. The component writes its
// layout as a number under its own preference key, then decides on the arrows from what is stored
// under "LegacyControlType". Only 1 shows them. PlayerPrefs is shared between tests, so stored
// values are cleared before a scene is loaded.
struct Case {
    CustomMobileInputType type;
    int stored;
    bool arrows;
};

TEST(CustomInputSystem, CreationHandsTheLayoutToTheLegacyInputAndKeepsThePlayersTouchLayout) {
    PlayerPrefs::Use(nullptr);
    Runtime runtime;
    for (Case c : {Case{CustomMobileInputType::MobileSteer, 0, false},
                   Case{CustomMobileInputType::MobileArrows, 1, true},
                   Case{CustomMobileInputType::Keyboard, 3, false}}) {
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("ControlType", 2);  // the player chose the steering wheel
        GameObject* arrows = nullptr;
        // The scene builder captures this iteration's case and pointer by reference, so it is
        // registered anew for each case and loaded within the same iteration.
        runtime.RegisterScene("Legacy", [&](SceneBuild&) {
            arrows = GameObject::Create("Arrows");
            auto* input = GameObject::Create("Input")->AddComponent<CustomInputSystem>();
            input->_controllType = c.type;
            input->arrowKeys = arrows;
        });
        runtime.LoadSceneNow("Legacy");
        runtime.Frame(1.0 / 60);
        // The default of -1 tells a missing key apart from 0, which is a valid stored layout.
        EXPECT_EQ(PlayerPrefs::GetInt("LegacyControlType", -1), c.stored);
        EXPECT_EQ(PlayerPrefs::GetInt("ControlType", -1), 2);
        EXPECT_EQ(arrows->activeSelf(), c.arrows) << c.stored;
    }
}

TEST(CustomInputSystem, ADamagedHandOffShowsNoArrowsAndSaysSo) {
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::DeleteAll();
    Runtime runtime;
    LogCapture log;
    GameObject* arrows = nullptr;
    runtime.RegisterScene("Legacy", [&](SceneBuild&) {
        arrows = GameObject::Create("Arrows");
        auto* input = GameObject::Create("Input")->AddComponent<CustomInputSystem>();
        input->_controllTypePrefName = "SomethingElse";  // authored elsewhere: the stored value stays
        input->arrowKeys = arrows;
    });
    // Has to be in place before the scene loads, as the component reads it while starting up. The
    // renamed key above keeps the component from overwriting the 7 with its own layout.
    PlayerPrefs::SetInt("LegacyControlType", 7);
    runtime.LoadSceneNow("Legacy");
    runtime.Frame(1.0 / 60);
    EXPECT_FALSE(arrows->activeSelf());
    EXPECT_TRUE(log.Contains("stored LegacyControlType 7 is not 0 (steer), 1 (arrows) or 3 (keyboard)"));
}

}  // namespace
