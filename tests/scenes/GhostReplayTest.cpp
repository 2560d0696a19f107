// A run recorded in a level is stored as the level's ghost; fed back into the same level step
// by step it drives the same path to the same state hash, and the next attempt races the
// ghost as a see-through car that starts at "GO!".
#include <gtest/gtest.h>

#include "controls/InputManager.h"
#include "controls/WaypointDriver.h"
#include "levels/GameplayEvents.h"
#include "levels/LevelLayout.h"
#include "levels/ParkingManager.h"
#include "levels/ghost/GhostDirector.h"
#include "levels/ghost/GhostRecorder.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TestSupport.h"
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

std::uint64_t HashOf(Tarn_CarController* car) {
    auto* b = car->gameObject()->GetComponent<Rigidbody>();
    return CarStateHash(b->position(), b->rotation(), b->velocity(), b->angularVelocity());
}

TEST(GhostReplay, ARecordedRunReplaysToTheSameHashAndIsRacedNextTime) {
    InputManager::Reset();
    Tarn_InputFeed::Reset();
    TarnTest::TempDir data;
    const std::string old = Application::dataPath();
    Application::SetDataPath(data.str());
    HeadlessHarness h;
    PlayerPrefs::SetInt("LevelType", static_cast<int>(LevelType::Stunt));
    PlayerPrefs::SetInt("LevelID", 0);

    // The bot's driver on the freshly spawned car; it holds the car until "GO!".
    auto drive = [&] {
        h.LoadScene("Stunt");
        Tarn_CarController* car = Player(h);
        auto* driver = car->gameObject()->AddComponent<WaypointDriver>();
        driver->car = car;
        driver->cruiseSpeed = 46;
        driver->SetPath(LevelRoute(h.runtime().FindObjectOfType<LevelLayout>()->definition));
        EXPECT_TRUE(h.RunUntil([&] { return car->canControl; }, 30));  // "GO!"
        return car;
    };
    // 1. The driver finishes the level; the run is stored as its ghost.
    Tarn_CarController* car = drive();
    ASSERT_NE(car, nullptr);
    auto* manager = h.runtime().FindObjectOfType<ParkingManager>();
    ASSERT_TRUE(h.RunUntil([&] { return manager->FinisheD; }, 90));
    h.RunFrames(2);
    auto stored = LoadGhost("Stunt0");
    ASSERT_TRUE(stored);
    ASSERT_GT(stored->steps.size(), 100u);
    EXPECT_GT(stored->finishMs, 0);

    // 2. The same level fed the stored inputs from "GO!" finishes in the same state.
    car = drive();
    ASSERT_NE(car, nullptr);
    auto* replay = car->gameObject()->AddComponent<GhostReplayer>();
    replay->run = *stored;
    manager = h.runtime().FindObjectOfType<ParkingManager>();
    std::uint64_t hashAtFinish = 0;
    auto sub = GameplayEvents::OnLevelEnded.Subscribe([&](bool) { hashAtFinish = HashOf(Player(h)); });
    ASSERT_TRUE(h.RunUntil([&] { return manager->FinisheD; }, 90));
    GameplayEvents::OnLevelEnded.Unsubscribe(sub);
    EXPECT_EQ(hashAtFinish, stored->finishHash);
    EXPECT_EQ(manager->ElapsedMs(), stored->finishMs);

    // 3. The ghost car stood at the recorded start and followed the recorded poses.
    auto* director = h.runtime().FindObjectOfType<GhostDirector>();
    ASSERT_NE(director, nullptr);
    GhostCar* ghost = director->Ghost();
    ASSERT_NE(ghost, nullptr);
    EXPECT_GT(ghost->StepShown(), 100u);
    EXPECT_LT(glm::distance(ghost->transform()->position(), stored->steps[ghost->StepShown()].position),
              1e-3f);

    Application::SetDataPath(old);
    InputManager::Reset();
    Tarn_InputFeed::Reset();
}

}  // namespace
