// The stunt and sky track scenes the router loads: every shipped level builds without an
// error around the stored car, a fall into the void puts the car back on its spawn point, and
// the moving obstacles keep their cycle.
#include <gtest/gtest.h>

#include "controls/InputManager.h"
#include "levels/LevelLayout.h"
#include "levels/stunts/CarBestDrift.h"
#include "levels/stunts/CarBestJump.h"
#include "levels/track/TrackMover.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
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

class TrackScenes : public ::testing::Test {
protected:
    TrackScenes() {
        InputManager::Reset();
        Tarn_InputFeed::Reset();
    }
    ~TrackScenes() override {
        InputManager::Reset();
        Tarn_InputFeed::Reset();
    }
};

TEST_F(TrackScenes, EveryShippedLevelBuildsWithTheCarOnItsDeck) {
    HeadlessHarness h;
    for (const std::string scene : {"Stunt", "Impossible"})
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(scene + " " + std::to_string(i));
            PlayerPrefs::SetInt("LevelID", i);
            h.LoadScene(scene);
            h.RunFor(1.0);
            auto* layout = h.runtime().FindObjectOfType<LevelLayout>();
            ASSERT_NE(layout, nullptr);
            EXPECT_EQ(layout->index, i);
            Tarn_CarController* car = Player(h);
            ASSERT_NE(car, nullptr);
            // Standing on the first deck, not falling through it.
            EXPECT_NEAR(car->transform()->position().y, layout->definition.start.position.y, 1.0);
            // The stunt detectors were fitted to the car.
            EXPECT_NE(car->gameObject()->GetComponent<CarBestDrift>(), nullptr);
            EXPECT_NE(car->gameObject()->GetComponent<CarBestJump>(), nullptr);
        }
    EXPECT_TRUE(h.logs().Errors().empty()) << h.logs().Errors()[0];
}

TEST_F(TrackScenes, AFallIntoTheVoidPutsTheCarBackOnItsSpawnPoint) {
    HeadlessHarness h;
    PlayerPrefs::SetInt("LevelID", 0);
    h.LoadScene("Impossible");
    h.RunFor(1.0);
    Tarn_CarController* car = Player(h);
    ASSERT_NE(car, nullptr);
    const Vec3 spawn = h.runtime().FindObjectOfType<LevelLayout>()->definition.start.position;
    auto* body = car->gameObject()->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    body->SetPosition(spawn + Vec3(30, 0, 20));  // off the track: nothing below but the void
    ASSERT_TRUE(h.RunUntil([&] { return body->position().y < spawn.y - 5; }, 5));
    ASSERT_TRUE(h.RunUntil([&] { return glm::distance(body->position(), spawn) < 1.5f; }, 10))
        << body->position().y;
    EXPECT_LT(glm::length(body->velocity()), 2.0f);
}

TEST(TrackMover, SwingAndSpinKeepTheirCycle) {
    TrackMover m;
    m.motion = TrackMover::Motion::Swing;
    m.period = 4;
    m.amplitude = 50;
    EXPECT_NEAR(m.AngleAt(0), 0, 1e-4);
    EXPECT_NEAR(m.AngleAt(1), 50, 1e-3);   // a quarter cycle: fully out
    EXPECT_NEAR(m.AngleAt(3), -50, 1e-3);  // three quarters: fully out the other way
    EXPECT_NEAR(m.AngleAt(4), 0, 1e-3);
    m.motion = TrackMover::Motion::Spin;
    EXPECT_NEAR(m.AngleAt(1), 90, 1e-3);
    EXPECT_NEAR(m.AngleAt(5), 90, 1e-3);  // one turn later, the same place
}

}  // namespace
