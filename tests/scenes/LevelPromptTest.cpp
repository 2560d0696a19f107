// The city's timed level offer: the gauge drains one real second at a time (also while the
// game is paused), the warning turns from low fuel to the ad line, the offer is taken at 0
// with the level and its own type stored and the city level asked for; a decline asks for
// one interstitial and hides the offer.
#include <gtest/gtest.h>

#include "flow/LevelUtils.h"
#include "flow/SceneEvents.h"
#include "levels/LevelPopUpPrompt.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "scenes/CityPrompts.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

TEST(LevelPrompt, GaugeWarningsAndTheOfferTakenAtZero) {
    HeadlessHarness h;
    h.LoadScene("Empty");
    Scenes::LevelPopUpPrompt* prompt = Scenes::BuildLevelPrompt();
    prompt->_initialDelay = 0;
    GameObject* spawn = GameObject::Create("Spawn");
    spawn->transform.SetPosition({10, 0.6f, 20});
    int loads = 0, started = 0;
    Scenes::LevelLoadMode mode{};
    auto sub = Scenes::SceneEvents::OnLoadLevelsNew.Subscribe(
        [&](Scenes::PositionPair p, Scenes::LevelLoadMode m, const std::string& hash) {
            ++loads;
            mode = m;
            EXPECT_EQ(hash, "4");
            ASSERT_TRUE(p.has_value());
            EXPECT_FLOAT_EQ(p->first.z, 20);
        });
    Time::SetTimeScale(0);  // paused: the offer still drains
    Scenes::SceneEvents::SendLevelPrompt(
        "PARK HERE", &spawn->transform, 3, 1500, [&] { ++started; }, "4");
    h.RunFrames(2);
    ASSERT_TRUE(prompt->Shown());
    EXPECT_EQ(prompt->_levelReward->text, "1,500");
    EXPECT_EQ(prompt->_progressText->text, "100%");
    // Seconds left after each real second: warning panel, line colour (r, b) and text.
    const struct {
        int left;
        bool panel;
        const char* warn;
        float r, b;
        const char* gauge;
    } rows[] = {{9, false, "", 0, 0, "90%"},
                {6, false, "", 0, 0, "60%"},
                {5, true, "LOW FUEL: 5", 1, 0, "50%"},
                {3, true, "LOW FUEL: 3", 1, 0, "30%"},
                {2, true, "AD BREAK IN 2", 0, 1, "20%"},
                {1, true, "AD BREAK IN 1", 0, 1, "10%"}};
    double done = 0;  // s run since the offer opened; each row is read half a second after its tick
    for (const auto& row : rows) {
        SCOPED_TRACE(row.left);
        const double target = 10 - row.left + 0.5;
        h.RunFor(target - done);
        done = target;
        EXPECT_EQ(prompt->_adWarnPanel->activeSelf(), row.panel);
        EXPECT_EQ(prompt->_progressText->text, row.gauge);
        if (row.panel) {
            EXPECT_EQ(prompt->_adWarnText->text, row.warn);
            EXPECT_FLOAT_EQ(prompt->_adWarnText->color.r, row.r);
            EXPECT_FLOAT_EQ(prompt->_adWarnText->color.b, row.b);
        }
    }
    EXPECT_EQ(loads, 0);
    h.RunFor(1.0);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(mode, Scenes::LevelLoadMode::City);
    EXPECT_EQ(Game::LevelUtils::GetCurrentLevelIndex(), 3);
    EXPECT_EQ(Game::LevelUtils::GetCurrentLevelType(), LevelType::Career);
    EXPECT_FALSE(prompt->Shown());
    Time::SetTimeScale(1);
    Scenes::SceneEvents::OnLoadLevelsNew.Unsubscribe(sub);
}

TEST(LevelPrompt, DeclineHidesTheOfferAndLoadsNothing) {
    HeadlessHarness h;
    h.LoadScene("Empty");
    Scenes::LevelPopUpPrompt* prompt = Scenes::BuildLevelPrompt();
    int loads = 0;
    auto sub = Scenes::SceneEvents::OnLoadLevelsNew.Subscribe(
        [&](Scenes::PositionPair, Scenes::LevelLoadMode, const std::string&) { ++loads; });
    Scenes::SceneEvents::SendLevelPrompt("PARK HERE", nullptr, 0, 100, {}, "0");
    h.RunFor(2);
    ASSERT_TRUE(prompt->Shown());
    prompt->RestartCountdown();
    h.RunFor(12);
    EXPECT_FALSE(prompt->Shown());
    EXPECT_EQ(loads, 0);
    Scenes::SceneEvents::OnLoadLevelsNew.Unsubscribe(sub);
}

}  // namespace
