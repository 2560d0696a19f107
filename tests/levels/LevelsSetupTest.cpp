// The level set-up of a level scene: the stored "LevelID" picks which of the scene's inactive
// levels is played, the stored car is spawned on that level's spawn point and handed to it,
// and the level start is reported with the level number; a scene meant for another game
// state, or an index with no level, activates nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsEvents.h"
#include "analytics/LevelStartEvent.h"
#include "flow/LevelUtils.h"
#include "flow/StateManagementHelper.h"
#include "levels/InstantiateCar.h"
#include "levels/Level.h"
#include "levels/LevelFixture.h"
#include "levels/LevelsSetup.h"
#include "levels/ParkingManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "vehicle/Settings.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Game;

namespace {

constexpr int kLevels = 3;

class LevelsSetupTest : public TarnTest::LevelFixture {
protected:
    LevelsSetupTest() {
        Application::SetAssetsPath(std::string(TARN_SOURCE_DIR) + "/assets");
        Settings::SetInstance(std::make_unique<Settings>(
            Settings::LoadFromFile(Application::AssetPath("settings/vehicle_settings.json"))));
        _sub = Analytics::AnalyticsEvents::OnMultipleParametrisedEventTriggered.Subscribe(
            [this](const std::string& name, const Analytics::EventParams& params) {
                if (name != "LevelStarted") return;
                for (const auto& [key, value] : params)
                    if (key == "LevelName") started.push_back(std::get<std::string>(value.storage()));
            });
    }
    ~LevelsSetupTest() override {
        Analytics::AnalyticsEvents::OnMultipleParametrisedEventTriggered.Unsubscribe(_sub);
        Settings::SetInstance(nullptr);
        Tarn_InputFeed::Reset();
    }

    // A scene of kLevels inactive levels, spawn point i at x = 20 i, and the set-up object made
    // last, built the way a scene builder does: its fields are set before it wakes.
    LevelsSetup* Build(bool withStateSetter = false, GameStates setterState = GameStates::Parking) {
        levels.clear();
        LevelsSetup* made = nullptr;
        const std::string name = "LevelsScene" + std::to_string(++_scenes);
        runtime.RegisterScene(name, [&](SceneBuild&) { made = BuildScene(withStateSetter, setterState); });
        runtime.LoadSceneNow(name);
        return made;
    }
    LevelsSetup* BuildScene(bool withStateSetter, GameStates setterState) {
        for (int i = 0; i < kLevels; ++i) {
            GameObject* root = GameObject::Create("Level" + std::to_string(i + 1));
            auto* level = root->AddComponent<Level>();
            GameObject* spawn = GameObject::Create("CarSpawnPoint", root);
            spawn->transform.SetPosition({20.0f * i, 0.6f, 0});
            level->_carSpawnPoint = &spawn->transform;
            level->_parkingManager = GameObject::Create("Manager", root)->AddComponent<ParkingManager>();
            root->SetActive(false);
            levels.push_back(level);
        }
        GameObject::Create("Ground")->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        GameObject* go = GameObject::Create("LevelsSetup");
        if (withStateSetter) go->AddComponent<StateSetter>()->sceneState = setterState;
        auto* spawner = go->AddComponent<InstantiateCar>();
        auto* start = go->AddComponent<Analytics::LevelStartEvent>();
        auto* setup = go->AddComponent<LevelsSetup>();
        setup->_levelStart = start;
        setup->_carSpawner = spawner;
        for (Level* l : levels) setup->_levels.push_back(l);
        return setup;
    }
    int ActiveCount() const {
        int n = 0;
        for (Level* l : levels) n += l->gameObject()->activeSelf();
        return n;
    }
    Tarn_CarController* Player() const {
        GameObject* p = runtime.FindWithTag("Player");
        return p ? p->GetComponentInParent<Tarn_CarController>() : nullptr;
    }

    std::vector<Level*> levels;
    std::vector<std::string> started;  // "LevelName" of each "LevelStarted"

private:
    SubscriptionId _sub = 0;
    int _scenes = 0;
};

TEST_F(LevelsSetupTest, StoredIndexActivatesThatLevelAndSpawnsTheCarOnIt) {
    for (int i = 0; i < kLevels; ++i) {
        SCOPED_TRACE(i);
        started.clear();
        LevelUtils::SetCurrentLevelIndex(i);
        LevelsSetup* setup = Build();
        Frames(1);
        EXPECT_EQ(setup->ActiveLevel(), levels[static_cast<size_t>(i)]);
        EXPECT_EQ(ActiveCount(), 1);
        EXPECT_TRUE(levels[static_cast<size_t>(i)]->gameObject()->activeSelf());
        Tarn_CarController* car = Player();
        ASSERT_NE(car, nullptr);
        EXPECT_NEAR(car->transform()->position().x, 20.0f * i, 0.5f);
        EXPECT_TRUE(started.empty());  // the start goes out a second later
        Run(1.5);
        EXPECT_EQ(started, std::vector<std::string>{std::to_string(i + 1)});
        // The car was handed to the level: its landing started the level's countdown.
        EXPECT_TRUE(levels[static_cast<size_t>(i)]->CountdownStarted());
    }
}

TEST_F(LevelsSetupTest, IndexWithoutALevelActivatesNothing) {
    for (int index : {-1, kLevels, 19}) {
        SCOPED_TRACE(index);
        started.clear();
        LogCapture logs;
        LevelUtils::SetCurrentLevelIndex(index);
        LevelsSetup* setup = Build();
        Run(1.5);
        EXPECT_EQ(setup->ActiveLevel(), nullptr);
        EXPECT_EQ(ActiveCount(), 0);
        EXPECT_TRUE(started.empty());
        EXPECT_EQ(Player(), nullptr);  // no level, so nowhere to put the car
        EXPECT_TRUE(logs.Contains("LevelID " + std::to_string(index) + " has no level among the 3"));
    }
}

TEST_F(LevelsSetupTest, StateSetterDecidesWhetherTheSceneServesThisState) {
    LevelUtils::SetCurrentLevelIndex(1);
    {
        // No helper: the game is still in its starting state, which this scene does not serve.
        LogCapture logs;
        LevelsSetup* setup = Build(true, GameStates::Parking);
        Run(1.5);
        EXPECT_TRUE(logs.ContainsExact("State setter is not null"));
        EXPECT_TRUE(logs.ContainsExact("InitializerScreen"));
        EXPECT_EQ(setup->ActiveLevel(), nullptr);
        EXPECT_EQ(ActiveCount(), 0);
        EXPECT_EQ(Player(), nullptr);
        EXPECT_TRUE(started.empty());
    }
    GameObject::Create("StateManagementHelper")
        ->AddComponent<StateManagementHelper>()
        ->SetState(GameStates::Career);
    {
        LogCapture logs;
        LevelsSetup* setup = Build(true, GameStates::Parking);  // the helper is kept across scenes
        Run(1.5);
        EXPECT_TRUE(logs.ContainsExact("Career"));
        EXPECT_EQ(setup->ActiveLevel(), nullptr);
        EXPECT_TRUE(started.empty());
    }
    StateManagementHelper::instance()->SetState(GameStates::Parking);
    {
        LogCapture logs;
        LevelsSetup* setup = Build(true, GameStates::Parking);
        Run(1.5);
        EXPECT_TRUE(logs.ContainsExact("State setter is not null"));
        EXPECT_EQ(setup->ActiveLevel(), levels[1]);
        EXPECT_NE(Player(), nullptr);
        EXPECT_EQ(started, std::vector<std::string>{"2"});
    }
}

TEST(LevelsSetupMode, LevelsModeIsAnyModeNamingLevels) {
    PlayerPrefs::Use(nullptr);
    struct Case {
        const char* stored;  // nullptr: nothing stored
        bool levels;
    };
    const Case cases[] = {{"Levels", true},  {"CityLevels", true}, {"Parking", false}, {"City", false},
                          {"levels", false}, {"", false},          {nullptr, false}};
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetString(LevelsSetup::ModeName, c.stored);
        EXPECT_EQ(LevelsSetup::IsLevelsMode(), c.levels) << (c.stored ? c.stored : "(none)");
    }
}

}  // namespace

namespace {

TEST_F(LevelsSetupTest, DeathZonePutsTheCarBackOnItsSpawnPointAtRest) {
    LevelUtils::SetCurrentLevelIndex(1);
    Build();
    Run(1.0);
    Tarn_CarController* car = Player();
    ASSERT_NE(car, nullptr);
    auto* body = car->gameObject()->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // A zone tagged otherwise is ignored; the death zone is not.
    GameObject* puddle = Volume("Puddle", {60, 1, 40}, {8, 4, 8});
    body->SetPosition({60, 1, 40});
    body->SetVelocity({0, 0, 12});
    Run(0.2);
    EXPECT_GT(car->transform()->position().x, 50.0f);
    Destroy(puddle);
    Volume("Water", {-60, 1, 40}, {8, 4, 8})->tag = "DeathZone";
    body->SetPosition({-60, 1, 40});
    body->SetVelocity({0, 0, 12});
    Run(0.2);
    EXPECT_NEAR(car->transform()->position().x, 20.0f, 0.5f);
    EXPECT_NEAR(car->transform()->position().z, 0.0f, 0.5f);
    EXPECT_LT(glm::length(body->velocity()), 2.0f);
}

}  // namespace
