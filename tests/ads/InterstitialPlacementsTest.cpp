// Where the game asks for interstitials, on the local test network: a scene switch waits for
// the ad to end (or goes on at once when none is shown), and a completed level forces one.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "flow/LevelUtils.h"
#include "flow/SceneLoader.h"
#include "flow/SceneTransition.h"

using namespace TarnEngine;
using namespace TarnGame::Ads;
using TarnGame::LevelType;
using TarnGame::Scenes::SceneEnum;
using TarnGame::Scenes::SceneTransition;

namespace {

class Placements : public AdsTest::AdsFixture {
protected:
    Placements() {
        SceneTransition::ResetStatics();
        for (const char* name : {"Garage", "Stunt"}) {
            rt.RegisterScene(name, [](SceneBuild&) {
                auto* go = GameObject::Create("Flow");
                go->AddComponent<TarnGame::Scenes::SceneLoader>();
                go->AddComponent<SceneTransition>()->_showInterstitialBetweenTransition = true;
            });
        }
        rt.LoadSceneNow("Garage");
        rt.Frame(1.0 / 60);
    }
    ~Placements() override { SceneTransition::ResetStatics(); }

    std::string Scene() { return rt.ActiveScene().name(); }
};

struct SwitchCase {
    const char* name;
    bool adsOn;
    bool fill;
    bool adShown;
};

class SceneSwitch : public Placements, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SceneSwitch, TheNextSceneLoadsWhenTheAdEndsOrAtOnceWithoutOne) {
    const SwitchCase& c = GetParam();
    AdInitializer* ads = StartAds(c.adsOn, c.fill);
    SceneTransition::SwitchScene(SceneEnum::Stunt);
    RunFor(0.2);
    ASSERT_EQ(net().ShownScreen() != nullptr, c.adShown);
    if (c.adShown) {
        EXPECT_EQ(Scene(), "Garage") << "the load waits for the ad";
        RunFor(settings.localNetwork.interstitialSeconds + 0.5);  // it closes itself
        EXPECT_EQ(net().ShownScreen(), nullptr);
    }
    EXPECT_EQ(Scene(), "Stunt");
    EXPECT_FALSE(SceneTransition::IsSwitching());
    EXPECT_EQ(AdInitializer::Instance(), ads) << "the facade lives on across the load";
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneSwitch,
                         ::testing::Values(SwitchCase{"Loaded", true, true, true},
                                           SwitchCase{"NotLoaded", true, false, false},
                                           SwitchCase{"AdsOff", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Placements, ACompletedLevelForcesAnInterstitial) {
    StartAds(true, true);
    TarnGame::Game::LevelUtils::SetLevelCompleted(LevelType::Stunt, 0);
    RunFor(0.1);
    ASSERT_NE(net().ShownScreen(), nullptr);
    EXPECT_EQ(net().ShownScreen()->kind(), LocalAdScreen::Kind::Interstitial);
}

TEST_F(Placements, ACompletedLevelShowsNothingWithAdsOff) {
    StartAds(false, true);
    TarnGame::Game::LevelUtils::SetLevelCompleted(LevelType::Stunt, 0);
    RunFor(0.1);
    EXPECT_EQ(net().ShownScreen(), nullptr);
}

// The shipped pacing, over a first session: no interstitial before a level is completed, the
// completed level's one waits for the switch away from the result window, then at least a
// minute passes before a paced one.
TEST_F(Placements, ShippedPacingSparesTheFirstMinutesAndTheResultWindow) {
    ShippedPacing();
    AdInitializer* ads = StartAds(true, true);
    RunFor(5);
    SceneTransition::SwitchScene(SceneEnum::Stunt);  // the boot's and Play's switches
    RunFor(0.5);
    EXPECT_EQ(net().ShownScreen(), nullptr);
    EXPECT_EQ(Scene(), "Stunt");
    EXPECT_TRUE(logs.Contains("Interstitial skipped: none before the first completed level"));

    TarnGame::Game::LevelUtils::SetLevelCompleted(LevelType::Stunt, 0);  // parked
    RunFor(3);                                                           // the result window's stars and pay
    EXPECT_EQ(net().ShownScreen(), nullptr) << "nothing between the park and its result window";
    EXPECT_TRUE(ads->LevelInterstitialPending());
    SceneTransition::SwitchScene(SceneEnum::Garage);  // Next / Home / Retry
    RunFor(0.2);
    ASSERT_NE(net().ShownScreen(), nullptr) << "the completed level's interstitial shows on leaving";
    EXPECT_EQ(Scene(), "Stunt") << "the load waits for the ad";
    RunFor(settings.localNetwork.interstitialSeconds + 0.5);
    EXPECT_EQ(Scene(), "Garage");

    for (double wait : {30.0, 25.0}) {  // 55 s after the close: still refused
        RunFor(wait);
        int callbacks = 0;
        EXPECT_FALSE(ads->TryShowInterstitial([&] { ++callbacks; }));
        EXPECT_EQ(callbacks, 1);
    }
    RunFor(6);
    EXPECT_TRUE(ads->TryShowInterstitial()) << "a minute after the last one";
}

}  // namespace
