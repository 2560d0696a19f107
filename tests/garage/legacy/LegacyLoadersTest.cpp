// The legacy loaders and level select: one car per scene, upgrade tables applied in order and
// stopped at a level past a table, nothing done in a garage, and the level list's times, stars
// and locks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garage/legacy/GarageSettings.h"
#include "garage/legacy/LevelSelect.h"
#include "garage/legacy/UpgradeLoader.h"
#include "garage/legacy/VehicleLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "vehicle/legacy/VehicleController2017.h"

using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Menu;

namespace {

// A runtime in a named scene, with a clean store; build() fills the scene.
struct LegacyScene {
    Runtime runtime;
    // The store is cleared before the scene loads, so values a test needs must be stored after
    // this constructor. Components that read them in their first frame still see them.
    explicit LegacyScene(const std::string& name, std::function<void()> build = {}) {
        PlayerPrefs::DeleteAll();
        runtime.RegisterScene(name, [build](SceneBuild&) {
            // An empty std::function throws when called, so a scene without a builder has to be
            // tested for.
            if (build) build();
        });
        runtime.LoadSceneNow(name);
    }
    ~LegacyScene() { PlayerPrefs::DeleteAll(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60);
    }
};

VehicleLoader::VehicleTemplate CarTemplate(const std::string& name) {
    // The name is captured by value because the returned template outlives the argument.
    return [name](const Vec3& at, const Quat& rot) {
        GameObject* go = GameObject::Create(name);
        go->transform.SetPositionAndRotation(at, rot);
        go->AddComponent<VehicleController2017>();
        return go;
    };
}

TEST(VehicleLoader, SpawnsTheStoredCarOnlyWhenTheSceneHasNone) {
    // Two templates are given, so ids 2 and -1 fall outside the list on either side and spawn
    // nothing. The last row has a valid id but a car already in the scene.
    const struct {
        int carId;
        bool preplaced;
        const char* spawned;  // nullptr: nothing
    } cases[] = {{0, false, "Car0"},
                 {1, false, "Car1"},
                 {2, false, nullptr},
                 {-1, false, nullptr},
                 {1, true, nullptr}};
    for (const auto& c : cases) {
        LegacyScene s("FreeMode");
        PlayerPrefs::SetInt("CarID", c.carId);
        if (c.preplaced) GameObject::Create("Placed")->AddComponent<VehicleController2017>();
        GameObject* point = GameObject::Create("Point");
        point->transform.SetPosition({3, 1, 4});
        // Keeps the loader asleep until its Vehicle list is filled.
        point->SetActive(false);
        auto* loader = point->AddComponent<VehicleLoader>();
        loader->Vehicle = {CarTemplate("Car0"), CarTemplate("Car1")};
        // The loader does its work during this activation: no frame is run before the results are
        // read, so the stored id and any placed car have to be there already.
        point->SetActive(true);
        // Spawned cars carry the same controller, so this counts both kinds: 1 after a spawn or
        // with a placed car, otherwise 0.
        const size_t cars = s.runtime.FindObjectsOfType<VehicleController2017>().size();
        if (c.spawned) {
            ASSERT_NE(loader->spawned(), nullptr) << c.carId;
            EXPECT_EQ(loader->spawned()->name, c.spawned);
            EXPECT_EQ(loader->spawned()->transform.position(), Vec3(3, 1, 4));
            EXPECT_EQ(cars, 1u);
        } else {
            EXPECT_EQ(loader->spawned(), nullptr) << c.carId;
            EXPECT_EQ(cars, c.preplaced ? 1u : 0u);
        }
    }
}

TEST(UpgradeLoader, AppliesEachTableInOrderAndStopsAtALevelPastOne) {
    // Entry i is 1000 + 100i for engine, 80 + 10i for speed and 900 + 100i for brake, so levels 2,
    // 1, 2 give 1200, 90 and 1100. Where 1400, 74 and 1400 are expected, the controller's own
    // values were left alone. Level 10 is one past the end of a ten-entry table.
    const struct {
        const char* scene;
        int engine, speed, brake;  // stored levels of car 1
        float wantEngine, wantSpeed, wantBrake;
    } cases[] = {
        {"FreeMode", 0, 0, 0, 1000, 80, 900},  // no upgrades: the first entries
        {"FreeMode", 2, 1, 2, 1200, 90, 1100},
        {"FreeMode", 9, 9, 9, 1900, 170, 1800},  // the last level of a ten-entry table
        {"FreeMode", 1, 10, 1, 1100, 74, 1400},  // speed past its table: brake never set
        {"FreeMode", -1, 1, 1, 1400, 74, 1400},  // a bad engine level stops at once
        {"Garage", 3, 3, 3, 1400, 74, 1400},     // no tuning in a garage
        {"MainMenu", 3, 3, 3, 1400, 74, 1400},   // nor in a menu
    };
    for (const auto& c : cases) {
        // Declared before the scene because the builder, which the runtime keeps, holds a
        // reference to it. It is filled in while the scene loads.
        VehicleController2017* car = nullptr;
        LegacyScene s(c.scene, [&] {
            GameObject* go = GameObject::Create("Car");
            car = go->AddComponent<VehicleController2017>();
            auto* up = go->AddComponent<UpgradeLoader>();
            for (int i = 0; i < 10; ++i) {
                up->enginePower.push_back(1000 + 100.0f * i);
                up->maxSpeed.push_back(80 + 10.0f * i);
                up->brakeUpgrade.push_back(900 + 100.0f * i);
            }
        });
        // Level keys end in the car id, so car 1 reads Engine1, Speed1 and Brake1. They are stored
        // after the scene is built, which clears the store, and before the first frame, when the
        // upgrades are applied.
        PlayerPrefs::SetInt("CarID", 1);
        PlayerPrefs::SetInt("Engine1", c.engine);
        PlayerPrefs::SetInt("Speed1", c.speed);
        PlayerPrefs::SetInt("Brake1", c.brake);
        PlayerPrefs::SetInt("Engine0", 5);  // another car's level is not read
        s.Frames(1);
        // Names the failing row, for example "FreeMode 2/1/2".
        const std::string at = std::string(c.scene) + " " + std::to_string(c.engine) + "/" +
                               std::to_string(c.speed) + "/" + std::to_string(c.brake);
        EXPECT_FLOAT_EQ(car->enginePower, c.wantEngine) << at;
        EXPECT_FLOAT_EQ(car->maxSpeed, c.wantSpeed) << at;
        EXPECT_FLOAT_EQ(car->brakePower, c.wantBrake) << at;
    }
}

TEST(GarageSettings, TheCameraRigIsHiddenExactlyInAGarageScene) {
    // The marker only has to occur somewhere in the scene name: "OldGarage2" contains "Garage",
    // and "FreeMode" contains "Free", so both hide the rig.
    const struct {
        const char* scene;
        const char* marker;
        bool shown;
    } cases[] = {{"Garage", "Garage", false},
                 {"FreeMode", "Garage", true},
                 {"OldGarage2", "Garage", false},
                 {"FreeMode", "Free", false}};
    for (const auto& c : cases) {
        GameObject* rig = nullptr;
        LegacyScene s(c.scene, [&] {
            rig = GameObject::Create("Rig");
            auto* g = GameObject::Create("Settings")->AddComponent<GarageSettings>();
            g->garageSceneName = c.marker;
            g->cameraParent = rig;
        });
        s.Frames(1);
        EXPECT_EQ(rig->activeSelf(), c.shown) << c.scene << " / " << c.marker;
    }
}

TEST(LevelSelect, BestTimesShowAsMinutesAndSeconds) {
    // Seconds are cut, not rounded: 7.8 shows as 07 and 59.99 as 59, so a time cannot show 60
    // seconds. Both parts are padded to two digits.
    const struct {
        float minutes, seconds;
        const char* want;
    } cases[] = {
        {3, 7.8f, "03:07"}, {12, 5, "12:05"}, {0, 0, "00:00"}, {10, 59.99f, "10:59"}, {9, 10, "09:10"}};
    for (const auto& c : cases) EXPECT_EQ(LevelSelect::TimeText(c.minutes, c.seconds), c.want);
}

// Five levels with locks, stars and time labels.
struct LevelList {
    LevelSelect* select = nullptr;
    std::vector<GameObject*> locks, s1, s2, s3;
    std::vector<Text*> times;
    GameObject* dialog = nullptr;
    // Runs while the scene loads. It keeps its own pointers to the objects it gives to the
    // LevelSelect, so a test can check them afterwards.
    void Build() {
        GameObject* menu = GameObject::Create("Levels");
        select = menu->AddComponent<LevelSelect>();
        dialog = GameObject::Create("Dialog", menu);
        // Starts hidden, so an active dialog later means that SelectLevel opened it.
        dialog->SetActive(false);
        select->selectDialog = dialog;
        for (int i = 0; i < 5; ++i) {
            locks.push_back(GameObject::Create("Lock", menu));
            s1.push_back(GameObject::Create("Star1", menu));
            s2.push_back(GameObject::Create("Star2", menu));
            s3.push_back(GameObject::Create("Star3", menu));
            times.push_back(GameObject::Create("Time", menu)->AddComponent<Text>());
            // The lists run in parallel: index i is the same level in each of them, so one entry
            // must be added to each per level.
            select->Locks.push_back(locks.back());
            select->star1Level.push_back(s1.back());
            select->star2Level.push_back(s2.back());
            select->star3Level.push_back(s3.back());
            select->bestTime.push_back(times.back());
        }
    }
};

TEST(LevelSelect, StarsLocksAndTimesComeFromTheStore) {
    // Must be declared before the scene, whose stored builder refers to it.
    LevelList l;
    LegacyScene s("LevelMenu", [&] { l.Build(); });
    const int stars[] = {3, 2, 1, 0, 7};  // 7: left as authored (all shown)
    for (int i = 0; i < 5; ++i) PlayerPrefs::SetInt("Star" + std::to_string(i), stars[i]);
    // Two levels are open, 0 and 1, so the locks show from index 2 on.
    PlayerPrefs::SetInt("LevelNum", 2);
    PlayerPrefs::SetFloat("Minutes1", 3);
    PlayerPrefs::SetFloat("Seconds1", 7.8f);
    s.Frames(1);
    // Stars fill from the left: 2 stored stars show the first and second. The last row is the
    // stored 7, which hides nothing.
    const bool want[5][3] = {{true, true, true},
                             {true, true, false},
                             {true, false, false},
                             {false, false, false},
                             {true, true, true}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(l.s1[i]->activeSelf(), want[i][0]) << "level " << i;
        EXPECT_EQ(l.s2[i]->activeSelf(), want[i][1]) << "level " << i;
        EXPECT_EQ(l.s3[i]->activeSelf(), want[i][2]) << "level " << i;
        EXPECT_EQ(l.locks[i]->activeSelf(), i >= 2) << "level " << i;
    }
    // Nothing is stored for level 0, so its missing minutes and seconds read as zero.
    EXPECT_EQ(l.times[0]->text, "00:00");
    EXPECT_EQ(l.times[1]->text, "03:07");
}

TEST(LevelSelect, OnlyAnOpenLevelOpensTheDialogAndConfirmStoresIt) {
    // A level opens when its index is below the number unlocked: with 2 unlocked, pick 1 opens and
    // pick 2 does not. With none unlocked, even level 0 stays shut.
    const struct {
        int unlocked, pick;
        bool opens;
    } cases[] = {{0, 0, false}, {2, 1, true}, {2, 2, false}, {5, 4, true}};
    for (const auto& c : cases) {
        LevelList l;
        LegacyScene s("LevelMenu", [&] { l.Build(); });
        // For 0 the key is left out altogether, so that row covers a store with no progress in it.
        if (c.unlocked > 0) PlayerPrefs::SetInt("LevelNum", c.unlocked);
        s.Frames(1);
        l.select->SelectLevel(c.pick);
        EXPECT_EQ(l.dialog->activeSelf(), c.opens) << c.unlocked << " open, pick " << c.pick;
        if (!c.opens) continue;
        // Takes no index: it stores the level remembered from SelectLevel. The default of -1
        // matches no pick, so a missing key would fail the check.
        l.select->SelectLevelNow();
        EXPECT_EQ(PlayerPrefs::GetInt("LevelID", -1), c.pick);
    }
}

}  // namespace
