// The legacy vehicle's touch layout is stored when the component is created.
#include <gtest/gtest.h>

#include "controls/CustomInputSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace TarnEngine;
using TarnGame::CustomInputSystem;
using TarnGame::CustomMobileInputType;

TEST(CustomInputSystem, CreationStoresTheLayoutUnderItsKey) {
    PlayerPrefs::Use(nullptr);
    Runtime runtime;
    struct Case {
        CustomMobileInputType type;
        int stored;
    };
    for (Case c : {Case{CustomMobileInputType::MobileSteer, 0}, Case{CustomMobileInputType::MobileArrows, 1},
                   Case{CustomMobileInputType::Keyboard, 3}}) {
        PlayerPrefs::DeleteAll();
        runtime.RegisterScene("Legacy", [&](SceneBuild&) {
            GameObject::Create("Input")->AddComponent<CustomInputSystem>()->_controllType = c.type;
        });
        runtime.LoadSceneNow("Legacy");
        EXPECT_EQ(PlayerPrefs::GetInt("ControlType", -1), c.stored);
    }
}
