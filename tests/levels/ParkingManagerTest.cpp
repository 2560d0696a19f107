// The parking rules: the level clock (limit, red at 10 s, time-out, pause), the finish with
// its completion keys, stars from obstacle hits with the fourth failing, and the record time.
#include <gtest/gtest.h>

#include "flow/LevelButtonState.h"
#include "flow/LevelUtils.h"
#include "levels/CheckpointManager.h"
#include "levels/CollisionItem.h"
#include "levels/GameplayEvents.h"
#include "levels/LegacyTimers.h"
#include "levels/LevelFixture.h"
#include "levels/ParkingManager.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/Text.h"

using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Game;
using TarnTest::ManualCheckpoint;

namespace {

class RecordingPopup : public LevelResultPopup {
public:
    std::vector<bool> inits;
    void Init(bool success) override { inits.push_back(success); }
};

class Manager : public TarnTest::LevelFixture {
protected:
    // A level of one checkpoint (the "spot"), limit m:s, timed or not, started at once.
    void Build(int minutes, int seconds, bool timed = true, int levelId = 4) {
        LevelUtils::SetCurrentLevelWithType(LevelType::Parking, levelId);
        GameObject* chainGo = GameObject::Create("Checkpoints");
        chain = chainGo->AddComponent<CheckpointManager>();
        spot = GameObject::Create("Spot", chainGo)->AddComponent<ManualCheckpoint>();
        chain->_checkpoints.push_back(spot);
        GameObject* m = GameObject::Create("Manager");
        m->tag = "Manager";
        manager = m->AddComponent<ParkingManager>();
        clock = GameObject::Create("Clock")->AddComponent<Text>();
        clock->color = Color(1, 1, 1, 1);
        manager->_text = clock;
        hits = GameObject::Create("Hits")->AddComponent<Text>();
        manager->CollistionCountText.push_back(hits);
        failed = GameObject::Create("Failed");
        failed->SetActive(false);
        manager->FailedMenu = failed;
        GameObject* popupGo = GameObject::Create("Result");
        popup = popupGo->AddComponent<RecordingPopup>();
        popupGo->SetActive(false);
        manager->LevelResultPopup = popup;
        LevelParkingData data;
        data.Minutes = minutes;
        data.Seconds = seconds;
        data.TimeLimited = timed;
        data.CheckpointsHandler = chain;
        if (!timed) {
            manager->minutes = minutes;
            manager->seconds = seconds;
            manager->_checkpointManager = chain;
        }
        manager->Initialize(data);
        manager->StartLevel();
        Frames(3);  // 0.03 s to start, and the chain shows its first checkpoint
    }
    void Park() {
        spot->FireCheckpointPassed();
        Frames(1);
    }
    // An obstacle hit by the player.
    void Hit(CollisionItem* item) {
        GameObject* player = GameObject::Create("PlayerBody");
        player->tag = "Player";
        Collision c;
        c.gameObject = player;
        item->OnCollisionEnter(c);
    }
    CollisionItem* Obstacle() {
        auto* item = GameObject::Create("Cone")->AddComponent<CollisionItem>();
        Frames(1);  // finds the "Manager"
        return item;
    }

    CheckpointManager* chain = nullptr;
    ManualCheckpoint* spot = nullptr;
    ParkingManager* manager = nullptr;
    Text* clock = nullptr;
    Text* hits = nullptr;
    GameObject* failed = nullptr;
    RecordingPopup* popup = nullptr;
};

TEST_F(Manager, ClockCountsDownTurnsRedAndTimesOutWithoutEndingTheLevel) {
    Build(0, 12);
    EXPECT_TRUE(manager->ClockRunning());
    Run(1.0);
    EXPECT_NEAR(static_cast<double>(manager->_span), 11000 - 20, 25);  // the first frames went to the start
    EXPECT_EQ(clock->color, Color(1, 1, 1, 1));
    Run(1.2);
    EXPECT_LE(manager->_span, 10000);
    EXPECT_EQ(clock->color, Color(1, 0, 0, 1));
    Run(10.5);
    EXPECT_TRUE(manager->_timeFailed);
    EXPECT_EQ(clock->text, "00:00:00");
    EXPECT_FALSE(manager->ClockRunning());
    EXPECT_FALSE(manager->FinisheD);  // still drivable
    // A late finish still marks the level and stores stars, but reports a failure.
    Park();
    EXPECT_EQ(popup->inits, std::vector<bool>{false});
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(LevelUtils::IsLevelCompleted(LevelType::Parking, 4));
    EXPECT_EQ(PlayerPrefs::GetInt("StarParking4", 0), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("MinutesParking4"));  // no record for a timed-out finish
}

TEST_F(Manager, PauseHoldsTheClock) {
    Build(1, 0);
    Run(2);
    const long long before = manager->_span;
    Time::SetTimeScale(0);
    Run(5);
    EXPECT_EQ(manager->_span, before);
    Time::SetTimeScale(1);
    Run(1);
    EXPECT_NEAR(static_cast<double>(before - manager->_span), 1000, 1);  // whole ms, none lost to rounding
}

TEST_F(Manager, UntimedLevelRunsNoClockAndRecordsTheTimeTaken) {
    Build(2, 0, false);
    EXPECT_FALSE(manager->ClockRunning());
    Run(7.5);
    EXPECT_EQ(manager->_span, 120000);
    Park();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MinutesParking4", -1), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SecondsParking4", -1), 7);  // never 0:00
    EXPECT_EQ(popup->inits, std::vector<bool>{true});
}

// Hits 0..4: stars, the lost clip, the failed menu, lifetime totals, completion.
TEST_F(Manager, StarsFromObstacleHitsAndTheFourthFails) {
    struct Case {
        int hits;
        int stars;  // stored, 0 = none
        bool failed;
    };
    for (Case c :
         {Case{0, 3, false}, Case{1, 2, false}, Case{2, 1, false}, Case{3, 0, false}, Case{4, 0, true}}) {
        SCOPED_TRACE(c.hits);
        PlayerPrefs::DeleteAll();
        Fresh();
        int levelFailed = 0;
        auto sub = GameplayEvents::OnLevelFailed.Subscribe([&] { ++levelFailed; });
        Build(1, 0);
        std::vector<CollisionItem*> cones;
        for (int i = 0; i < c.hits; ++i) cones.push_back(Obstacle());
        for (CollisionItem* cone : cones) Hit(cone);
        Frames(2);
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCollisions", 0), c.hits);
        EXPECT_EQ(PlayerPrefs::GetInt("TotalFailed", 0), c.failed ? 1 : 0);
        EXPECT_EQ(failed->activeSelf(), c.failed);
        EXPECT_EQ(levelFailed, c.failed ? 1 : 0);
        if (!c.failed) {
            EXPECT_EQ(hits->text, c.hits ? std::to_string(c.hits) : "");
        }
        Park();  // after a failure the manager is gone: parking does nothing
        EXPECT_EQ(PlayerPrefs::GetInt("StarParking4", 0), c.stars);
        EXPECT_EQ(PlayerPrefs::HasKey("StarParking4"), c.stars > 0);
        EXPECT_EQ(LevelUtils::IsLevelCompleted(LevelType::Parking, 4), !c.failed);
        EXPECT_EQ(popup->inits.size(), c.failed ? 0u : 1u);
        GameplayEvents::OnLevelFailed.Unsubscribe(sub);
    }
}

// One obstacle cools down for 3 s of game time; a paused game holds the cool-down.
TEST_F(Manager, CoolDownCountsOneHitWithinThreeSeconds) {
    struct Case {
        double gap;
        bool paused;
        int counted;
    };
    for (Case c : {Case{2.9, false, 1}, Case{3.1, false, 2}, Case{3.5, true, 1}}) {
        SCOPED_TRACE(c.gap);
        Fresh();
        Build(1, 0);
        CollisionItem* cone = Obstacle();
        Hit(cone);
        if (c.paused) Time::SetTimeScale(0);
        Run(c.gap);
        Time::SetTimeScale(1);
        Hit(cone);
        EXPECT_EQ(manager->CollisionCount, c.counted);
    }
}

// The finish marks completion by the level cell's ad gate; each mark forces an interstitial
// (LevelUtils raises LevelCompleted, then asks the ad facade).
TEST_F(Manager, CompletionKeysByButtonState) {
    auto* gate = GameObject::Create("Gate")->AddComponent<Menu::LevelButtonState>();
    struct Case {
        Menu::ButtonStates state;
        int level;
        std::vector<int> marked;
    };
    for (const Case& c :
         {Case{Menu::ButtonStates::WatchToPlay, 4, {}}, Case{Menu::ButtonStates::WatchToUnlock, 4, {4, 3}},
          Case{Menu::ButtonStates::WatchToUnlock, 0, {0}}, Case{Menu::ButtonStates::Unlocked, 4, {4}}}) {
        SCOPED_TRACE(static_cast<int>(c.state) * 100 + c.level);
        PlayerPrefs::DeleteAll();
        Fresh();
        gate->_buttonStates = c.state;
        std::vector<int> marked;
        auto sub = LevelUtils::LevelCompleted.Subscribe([&](LevelType, int i) { marked.push_back(i); });
        Build(1, 0, true, c.level);
        Park();
        Frames(3);  // the finish is handled once
        EXPECT_EQ(marked, c.marked);
        EXPECT_FALSE(PlayerPrefs::HasKey("CompletedParking-1"));
        LevelUtils::LevelCompleted.Unsubscribe(sub);
    }
}

// The record: written when there is none or the new time is shorter (whole seconds).
TEST_F(Manager, RecordTimeIsKeptOnlyWhenBetter) {
    struct Finish {
        double after;          // seconds driven
        int minutes, seconds;  // stored afterwards
    };
    const std::vector<Finish> finishes = {
        {49.5, 0, 49}, {80.2, 0, 49}, {45.1, 0, 45}, {45.9, 0, 45}, {30.4, 0, 30}};
    int attempt = 0;
    for (const Finish& f : finishes) {
        SCOPED_TRACE(attempt);
        Fresh();
        Build(1, 30);
        Run(f.after);
        Park();
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MinutesParking4", -1), static_cast<float>(f.minutes));
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SecondsParking4", -1), static_cast<float>(f.seconds));
    }
}

}  // namespace

namespace {

// The older clocks: the stopwatch label, and the countdown that times out its manager.
TEST_F(Manager, LegacyStopwatchAndCountdown) {
    Build(1, 0);
    auto* label = GameObject::Create("Stopwatch")->AddComponent<Text>();
    auto* watch = label->gameObject()->AddComponent<Timer>();
    watch->timerLabel = label;
    auto* down = manager->gameObject()->AddComponent<TimeDown>();
    down->_text = clock;
    down->minutes = 1;
    down->seconds = 0.5f;
    Run(0.3);
    EXPECT_EQ(clock->text, "1:0");
    Run(1.0);  // a minute is taken: 0:59
    EXPECT_FALSE(manager->_timeFailed);
    down->minutes = 0;
    down->seconds = 0.2f;
    Run(0.4);
    EXPECT_TRUE(manager->_timeFailed);
    EXPECT_EQ(clock->text, "00:00:00");
    Run(63.5 - 1.7);
    EXPECT_EQ(label->text.substr(0, 7), "01 : 03");
}

}  // namespace
