// Drift and jump scoring, their grade labels, the stunt bonus (paid per scoring second, the
// same at any frame rate) and the lifetime distance counter.
#include <gtest/gtest.h>

#include "garage/CurrencyEvents.h"
#include "levels/LevelFixture.h"
#include "levels/stunts/BonusText.h"
#include "levels/stunts/CarBestDrift.h"
#include "levels/stunts/CarBestJump.h"
#include "levels/stunts/CarFlip.h"
#include "levels/stunts/CarMetrics.h"
#include "levels/stunts/CarStuntSources.h"
#include "levels/stunts/DriftText.h"
#include "levels/stunts/JumpText.h"
#include "levels/stunts/Stats.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Game;

namespace {

class Stunts : public TarnTest::LevelFixture {
protected:
    Stunts() {
        Stats::ResetCache();
        GameObject* car = GameObject::Create("Car");
        jump = car->AddComponent<CarBestJump>();
        drift = car->AddComponent<CarBestDrift>();
    }
    // Frames of `dt` seconds with the given skid and air states.
    void Drift(double seconds, bool skidding, bool airborne = false, float dt = 0.02f) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i) {
            jump->Tick(airborne, dt);
            drift->Tick(skidding, dt);
        }
    }
    CarBestJump* jump = nullptr;
    CarBestDrift* drift = nullptr;
};

TEST_F(Stunts, DriftScoresTenASecondAndEndsAfterHalfASecondOffTheSkid) {
    std::vector<float> scores;
    int stopped = 0;
    drift->OnDriftChanged.Subscribe([&](float s) { scores.push_back(s); });
    drift->OnDriftStopped.Subscribe([&] { ++stopped; });
    Drift(1.2, true);
    EXPECT_NEAR(scores.back(), 12, 1e-3);
    Drift(0.4, false);  // a short break: the same drift goes on
    EXPECT_TRUE(drift->IsDrifting());
    Drift(3.3, true);
    EXPECT_NEAR(scores.back(), 45, 1e-3);
    Drift(0.48, false);
    EXPECT_EQ(stopped, 0);
    Drift(0.04, false);  // 0.5 s off the skid ends it
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(drift->IsDrifting());
    EXPECT_NEAR(drift->BestThisRun(), 45, 1e-3);
}

TEST_F(Stunts, RecordIsAnnouncedOnceAndStoredOnlyWhenTheDriftEnds) {
    const std::string key = "BestDrift0";
    PlayerPrefs::SetFloat(key, 20);
    GameObject* car = GameObject::Create("Car2");
    auto* d = car->AddComponent<CarBestDrift>();
    std::vector<bool> record;
    d->BeatedBestDrift.Subscribe([&](bool b) { record.push_back(b); });
    for (int i = 0; i < 150; ++i) d->Tick(true, 0.02f);  // 30 points, past the best of 20
    EXPECT_EQ(record, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(key, 0), 20);  // not yet
    for (int i = 0; i < 30; ++i) d->Tick(false, 0.02f);
    EXPECT_EQ(record, (std::vector<bool>{true, false}));
    EXPECT_NEAR(PlayerPrefs::GetFloat(key, 0), 30, 1e-3);
    EXPECT_NEAR(d->AllTimeBest(), 30, 1e-3);
}

TEST_F(Stunts, DriftAndJumpExcludeEachOther) {
    // A skid that starts in the air does not score until the jump is over.
    Drift(1.0, true, true);
    EXPECT_FALSE(drift->IsDrifting());
    EXPECT_TRUE(jump->IsInAir());
    Drift(0.6, true, false);  // landed: 0.5 s of ground ends the jump, then the drift scores
    EXPECT_FALSE(jump->IsInAir());
    EXPECT_TRUE(drift->IsDrifting());
    // While the drift lasts, leaving the ground scores no jump.
    const float before = jump->CurrentScore();
    Drift(0.3, false, true);
    EXPECT_EQ(jump->CurrentScore(), before);
    EXPECT_FALSE(jump->IsInAir());
}

TEST_F(Stunts, GradeTitlesClimbWithTheScoreAndStopBelowTheRecordTitle) {
    GameObject* go = GameObject::Create("Labels");
    auto* d = go->AddComponent<DriftText>();
    d->_titles = {"A", "B", "C", "RECORD"};
    auto* j = go->AddComponent<JumpText>();
    j->_titles = {"A", "B", "C", "RECORD"};
    struct Case {
        float score;
        int driftGrade, jumpGrade;
    };
    for (Case c : {Case{12, 0, 1}, Case{45, 2, 2}, Case{500, 2, 2}, Case{0, 0, 0}, Case{-3, 0, 0}}) {
        EXPECT_EQ(d->GradeFor(c.score), c.driftGrade) << c.score;
        EXPECT_EQ(j->GradeFor(c.score), c.jumpGrade) << c.score;
    }
    // A record shows the last title until the stunt ends.
    Text* title = UiFactory::CreateText("Title", go, "", 20, Color::White());
    d->_titleText = title;
    d->OnScore(12);
    EXPECT_EQ(title->text, "A");
    d->OnRecord(true);
    d->OnScore(80);
    EXPECT_EQ(title->text, "RECORD");
    EXPECT_TRUE(d->RecordShown());
    d->OnStopped();
    EXPECT_FALSE(d->RecordShown());
}

// 61 scoring frames at 30 fps show and pay 30 dollars; the same two seconds at 60 fps pay the
// same, not twice as much.
TEST_F(Stunts, BonusPaysPerScoringSecondAtAnyFrameRate) {
    struct Case {
        int fps, frames;
        int dollars;
    };
    for (Case c : {Case{30, 61, 30}, Case{60, 122, 30}, Case{120, 244, 30}, Case{30, 5, 2}}) {
        SCOPED_TRACE(c.fps);
        GameObject* go = GameObject::Create("Bonus");
        auto* bonus = go->AddComponent<BonusText>();
        int paid = 0;
        auto sub = Menu::CurrencyEvents::OnDollarsAdded.Subscribe([&](int a) { paid += a; });
        const float dt = 1.0f / static_cast<float>(c.fps);
        bonus->SetBonus(8, dt);  // 10 points or less pay nothing
        EXPECT_EQ(bonus->Dollars(), 0);
        for (int i = 0; i < c.frames; ++i) bonus->SetBonus(25, dt);
        EXPECT_EQ(bonus->Dollars(), c.dollars);
        bonus->Disable();
        EXPECT_EQ(paid, c.dollars);
        EXPECT_EQ(bonus->Dollars(), 0);
        bonus->Disable();  // nothing left: no second payment
        EXPECT_EQ(paid, c.dollars);
        Menu::CurrencyEvents::OnDollarsAdded.Unsubscribe(sub);
    }
}

TEST_F(Stunts, DistancesCountAboveWalkingPaceAndSurviveAReload) {
    GameObject* go = GameObject::Create("Metrics");
    auto* m = go->AddComponent<CarMetrics>();  // outside a city scene: counts only when driven by hand
    m->Track(Vec3(0, 0, 0), 50, false, false);
    m->Track(Vec3(0, 0, 10), 50, false, true);  // drift starts here
    m->Track(Vec3(0, 0, 20), 50, false, true);
    m->Track(Vec3(0, 0, 30), 0.1f, false, false);  // 0.1 km/h: not moving, nothing added
    m->Track(Vec3(0, 5, 30), 50, true, false);     // the jump starts here
    m->Track(Vec3(0, 5, 34), 50, true, false);
    EXPECT_FLOAT_EQ(m->DroveDistance(), 20 + 4);
    EXPECT_FLOAT_EQ(m->DriftDistance(), 10);
    EXPECT_FLOAT_EQ(m->JumpDistance(), 4);
    Stats::SaveStats(m->DroveDistance(), m->JumpDistance(), m->DriftDistance());
    Stats::ResetCache();
    EXPECT_FLOAT_EQ(Stats::TravelDistance(), 24);
    EXPECT_FLOAT_EQ(Stats::JumpDistance(), 4);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("driftDistance", 0), 10);
}

TEST(CarStuntSources, SkidHysteresis) {
    struct Case {
        bool skidding;
        float slip;
        bool next;
    };
    for (Case c : {Case{false, 0.25f, false}, Case{false, 0.31f, true}, Case{true, 0.2f, true},
                   Case{true, 0.15f, false}, Case{true, 0.0f, false}})
        EXPECT_EQ(CarStuntSources::NextSkidState(c.skidding, c.slip, 0.3f, 0.15f), c.next) << c.slip;
}

TEST(CarFlip, LyingOverMeansUpTiltedPastSeventyDegrees) {
    EXPECT_FALSE(CarFlip::IsUpsideDown(Quaternion::Identity()));
    EXPECT_FALSE(CarFlip::IsUpsideDown(Quaternion::AngleAxis(60, Vec3(0, 0, 1))));
    EXPECT_TRUE(CarFlip::IsUpsideDown(Quaternion::AngleAxis(80, Vec3(0, 0, 1))));
    EXPECT_TRUE(CarFlip::IsUpsideDown(Quaternion::AngleAxis(180, Vec3(1, 0, 0))));
}

}  // namespace
