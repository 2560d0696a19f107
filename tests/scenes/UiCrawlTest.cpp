// Every scene, pressed at random like an impatient player: every button, toggle, slider and
// scrollbar it can reach, four presses a second, for a while per scene, wherever the presses
// lead (other scenes, ads, windows). A crash, an exception or an error in the log fails it.
// The suite crawls briefly with one seed; bench/ui_crawl_soak crawls a minute per scene with
// any seed.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/InputManager.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/app/UiCrawler.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;

namespace {

class UiCrawl : public ::testing::TestWithParam<std::string> {};

TEST_P(UiCrawl, PressingAnythingReachableLogsNoErrorAndDoesNotCrash) {
    TarnGame::InputManager::Reset();
    TarnGame::Tarn_InputFeed::Reset();
    AppOptions options;
    options.consent = "accept";
    HeadlessHarness h(options);
    h.LoadScene(GetParam());
    UiCrawler crawler(h.runtime(), 7);
    std::vector<std::string> pressed;
    for (int i = 0; i < 48; ++i) {  // 12 simulated seconds
        const std::string path = crawler.Step();
        if (!path.empty()) pressed.push_back(h.runtime().ActiveScene().name() + ": " + path);
        h.RunFor(0.25);
        if (!h.logs().Errors().empty()) break;
    }
    std::string trail;
    for (size_t i = pressed.size() > 8 ? pressed.size() - 8 : 0; i < pressed.size(); ++i)
        trail += "\n  " + pressed[i];
    const std::vector<std::string> errors = h.logs().Errors();
    EXPECT_TRUE(errors.empty()) << errors[0] << "\nlast presses:" << trail;
    Time::SetTimeScale(1);
    TarnGame::InputManager::Reset();
    TarnGame::Tarn_InputFeed::Reset();
}

// Every scene the router can reach and every gallery; the test below keeps the list whole.
const std::vector<std::string> kScenes{"AdsGallery",
                                       "Career",
                                       "City",
                                       "CityOverview",
                                       "CityPort",
                                       "CityConfetti",
                                       "DamageGallery",
                                       "Empty",
                                       "FreeMode",
                                       "GameInitializer",
                                       "Garage",
                                       "Impossible",
                                       "Levels",
                                       "Online",
                                       "Parking",
                                       "ResultGallery",
                                       "ResultWindowGallery",
                                       "Showroom",
                                       "Stunt",
                                       "TestTrack",
                                       "UiGallery"};

TEST(UiCrawlList, HoldsEveryRegisteredScene) {
    HeadlessHarness h;
    for (const std::string& name : h.runtime().SceneNames())
        EXPECT_NE(std::find(kScenes.begin(), kScenes.end(), name), kScenes.end())
            << name << " is not crawled";
}

INSTANTIATE_TEST_SUITE_P(Scenes, UiCrawl, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return info.param; });

}  // namespace
