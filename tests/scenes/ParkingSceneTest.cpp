// The parking scene the router loads: it builds the level stored as "LevelID" (every shipped
// one without an error), and a broken level file is reported by name and field while a plain
// level is built in its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/InputManager.h"
#include "controls/Tarn_Camera.h"
#include "controls/WaypointDriver.h"
#include "levels/CheckpointManager.h"
#include "levels/LevelLayout.h"
#include "levels/ParkingManager.h"
#include "levels/ui/LevelStatusPopUp.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "support/TestSupport.h"
#include "vehicle/HoodCamera.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Game;

namespace {

Tarn_CarController* Player(HeadlessHarness& h) {
    GameObject* p = h.runtime().FindWithTag("Player");
    return p ? p->GetComponentInParent<Tarn_CarController>() : nullptr;
}

TEST(ParkingScene, EveryShippedLevelBuildsCleanly) {
    InputManager::Reset();
    Tarn_InputFeed::Reset();
    HeadlessHarness h;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        PlayerPrefs::SetInt("LevelID", i);
        h.LoadScene("Parking");
        h.RunFor(0.5);
        auto* layout = h.runtime().FindObjectOfType<LevelLayout>();
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->index, i);
        EXPECT_FALSE(layout->definition.file.empty());
        auto* chain = h.runtime().FindObjectOfType<CheckpointManager>();
        ASSERT_NE(chain, nullptr);
        // The gates and the spot, and first the hitch on a trailer level.
        const int hitch = layout->definition.trailer ? 1 : 0;
        EXPECT_EQ(chain->CheckpointsAmount(),
                  static_cast<int>(layout->definition.checkpoints.size()) + 1 + hitch);
        ASSERT_NE(Player(h), nullptr);
        EXPECT_FALSE(Player(h)->canControl);  // locked until "GO!"
    }
    EXPECT_TRUE(h.logs().Errors().empty()) << h.logs().Errors()[0];
    // The shared level counter runs further than the list: the last level plays, and its
    // index is stored so its keys match.
    PlayerPrefs::SetInt("LevelID", 15);
    h.LoadScene("Parking");
    h.RunFor(0.2);
    EXPECT_EQ(h.runtime().FindObjectOfType<LevelLayout>()->index, 11);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelID", 0), 11);
    EXPECT_TRUE(h.logs().Contains("LevelID 15 is outside the 12 parking levels; playing level 12"));
    // Only the stored level is built (the scene reloads for another), and it is active.
    int active = 0, all = 0;
    for (LevelLayout* l : h.runtime().FindObjectsOfType<LevelLayout>(true)) {
        ++all;
        active += l->gameObject()->activeSelf();
        EXPECT_EQ(l->index, 11);
    }
    EXPECT_EQ(all, 1);
    EXPECT_EQ(active, 1);
    InputManager::Reset();
    Tarn_InputFeed::Reset();
}

// The first level driven in-process: the countdown frees the car, the driver parks it, and
// the stars, the record and the completion are stored.
TEST(ParkingScene, DrivenIntoTheSpotTheLevelEndsAndIsRecorded) {
    InputManager::Reset();
    Tarn_InputFeed::Reset();
    HeadlessHarness h;
    PlayerPrefs::SetInt("LevelID", 0);
    PlayerPrefs::SetInt("LevelType", static_cast<int>(LevelType::Parking));
    h.LoadScene("Parking");
    h.RunFor(0.2);
    Tarn_CarController* car = Player(h);
    ASSERT_NE(car, nullptr);
    auto* driver = car->gameObject()->AddComponent<WaypointDriver>();
    driver->car = car;
    driver->SetPath(LevelRoute(h.runtime().FindObjectOfType<LevelLayout>()->definition));
    auto* manager = h.runtime().FindObjectOfType<ParkingManager>();
    ASSERT_TRUE(h.RunUntil([&] { return manager->FinisheD; }, 60));
    EXPECT_EQ(PlayerPrefs::GetInt("StarParking0", 0), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("CompletedParking0", 0), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("SecondsParking0"));
    EXPECT_GT(manager->_span, 0);
    GameObject* result = h.runtime().Find("ResultCanvas/ResultWindow");
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->activeSelf());
    // The window tells the time taken and that it is the level's first record.
    auto text = [&](const char* path) {
        GameObject* go = h.runtime().Find(std::string("ResultCanvas/ResultWindow/Window/Body/") + path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : std::string("<missing>");
    };
    EXPECT_EQ(text("Time"), "TIME  " + LevelStatusPopUp::FormatTime(manager->ElapsedMs()));
    EXPECT_GT(manager->ElapsedMs(), 1000);
    EXPECT_EQ(text("Record"), "NEW RECORD!");
    InputManager::Reset();
    Tarn_InputFeed::Reset();
}

// The clock on the HUD: a timed level that runs out says so and goes on; the untimed level
// counts the time taken up instead of standing on its authored limit.
TEST(ParkingScene, TheClockTellsTimesUpAndAnUntimedLevelCountsUp) {
    InputManager::Reset();
    Tarn_InputFeed::Reset();
    HeadlessHarness h;
    auto clock = [&] { return h.runtime().Find("LevelCanvas/Clock")->GetComponent<Text>()->text; };
    auto timeUpShown = [&] {
        GameObject* go = h.runtime().Find("LevelCanvas/TimeUp");
        return go && go->activeInHierarchy();
    };
    PlayerPrefs::SetInt("LevelID", 0);
    h.LoadScene("Parking");
    auto* manager = h.runtime().FindObjectOfType<ParkingManager>();
    ASSERT_TRUE(h.RunUntil([&] { return manager->ClockRunning(); }, 20));
    EXPECT_FALSE(timeUpShown());
    manager->_span = 200;  // ms: the limit is about to run out
    h.RunFor(0.5);
    EXPECT_EQ(clock(), "00:00:00");
    EXPECT_TRUE(timeUpShown());
    EXPECT_FALSE(manager->FinisheD) << "the level goes on";

    PlayerPrefs::SetInt("LevelID", 9);
    h.LoadScene("Parking");
    manager = h.runtime().FindObjectOfType<ParkingManager>();
    ASSERT_FALSE(manager->timeLimit);
    EXPECT_EQ(clock(), "00:00:000");
    ASSERT_TRUE(h.RunUntil([&] { return manager->_levelStarted; }, 20));
    h.RunFor(2);
    const std::string later = clock();
    EXPECT_EQ(later, ParkingManager::FormatSpan(manager->ElapsedMs()));
    EXPECT_GT(manager->ElapsedMs(), 1500);
    EXPECT_EQ(h.runtime().Find("LevelCanvas/ClockLabel")->GetComponent<Text>()->text, "TIME");
    EXPECT_FALSE(timeUpShown());
    InputManager::Reset();
    Tarn_InputFeed::Reset();
}

// Every level drives with the full camera rig: the registry points it at the spawned car, the
// chase view settles behind the car, "Change Camera" moves it onto the hood mount and on round
// the cycle (wheel, roadside, cinematic) back to the chase view.
TEST(ParkingScene, DrivingCameraFollowsTheSpawnedCarAndCycles) {
    InputManager::Reset();
    Tarn_InputFeed::Reset();
    HeadlessHarness h;
    PlayerPrefs::SetInt("LevelID", 2);
    h.LoadScene("Parking");
    h.RunFor(1.0);
    Tarn_CarController* car = Player(h);
    ASSERT_NE(car, nullptr);
    auto* cam = h.runtime().FindObjectOfType<Tarn_Camera>();
    ASSERT_NE(cam, nullptr);
    ASSERT_EQ(SceneManagerController::Instance()->activePlayerCamera.Get(), cam);
    EXPECT_EQ(cam->cameraTarget.playerVehicle.Get(), car);
    h.RunFor(3.0);  // the auto-fit has run out
    const Vec3 toCam = cam->transform()->position() - car->transform()->position();
    EXPECT_LT(glm::dot(toCam, car->transform()->forward()), -2.0f);  // behind the car
    EXPECT_GT(toCam.y, 0.5f);                                        // and above it
    std::vector<Tarn_Camera::CameraMode> seen;
    for (int i = 0; i < 5; ++i) {
        InputManager::OnChangeCamera.Raise();
        h.RunFor(0.1);
        seen.push_back(cam->cameraMode);
        if (cam->cameraMode == Tarn_Camera::CameraMode::FPS) {
            EXPECT_NE(cam->transform()->parent()->gameObject()->GetComponent<HoodCamera>(), nullptr);
        }
        if (cam->cameraMode == Tarn_Camera::CameraMode::CINEMATIC) {
            // The shot holds (nothing stands between it and the car on the open lot): from
            // ahead of the car, clear of the ground, aimed at it.
            h.RunFor(1.5);
            ASSERT_EQ(cam->cameraMode, Tarn_Camera::CameraMode::CINEMATIC);
            const Transform* eye = cam->actualCamera->transform();
            const Vec3 toEye = eye->position() - car->transform()->position();
            EXPECT_GT(glm::dot(toEye, car->transform()->forward()), 6.0f);
            EXPECT_GT(toEye.y, 0.8f);
            EXPECT_GT(glm::dot(eye->forward(), -glm::normalize(toEye)), 0.95f);
        }
    }
    using M = Tarn_Camera::CameraMode;
    EXPECT_EQ(seen, (std::vector<M>{M::FPS, M::WHEEL, M::FIXED, M::CINEMATIC, M::TPS}));
    InputManager::Reset();
    Tarn_InputFeed::Reset();
}

TEST(ParkingScene, BrokenLevelFileIsNamedAndReplaced) {
    InputManager::Reset();
    Tarn_InputFeed::Reset();
    TarnTest::TempDir assets;
    std::filesystem::copy(std::string(TARN_SOURCE_DIR) + "/assets", assets.path(),
                          std::filesystem::copy_options::recursive);
    std::ofstream(assets / "levels/level02.json")
        << R"({"timed": false, "reward": 10, "start": {"position": [0, 0.6]}, "spot": {}})";
    AppOptions options;
    options.assetsDir = assets.str();
    HeadlessHarness h(options);
    PlayerPrefs::SetInt("LevelID", 1);
    h.LoadScene("Parking");
    h.RunFor(0.5);
    EXPECT_EQ(h.logs().Errors(),
              std::vector<std::string>{
                  "level level02.json: field 'start.position' must be an array of 3 numbers [x, y, z]; "
                  "the level is replaced by a plain one"});
    auto* layout = h.runtime().FindObjectOfType<LevelLayout>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->definition.name, "Practice");
    EXPECT_NE(Player(h), nullptr);
    InputManager::Reset();
    Tarn_InputFeed::Reset();
}

}  // namespace
