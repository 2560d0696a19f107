// The whole road on the headless app, as a player meets it over a game screen: consent asked
// and answered by a click, the ads started, a full interstitial that covers the game, counts
// down and is closed by its button, a rewarded video closed early (nothing paid) and one
// watched to the end (paid once), all through the local test network; then the callbacks and
// the lines the product, revenue and attribution sinks wrote into the data directory.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AdInitializer.h"
#include "ads/AdSettings.h"
#include "ads/ConsentService.h"
#include "ads/IronSourceFactory.h"
#include "analytics/AmplitudeService.h"
#include "analytics/AnalyticsEvents.h"
#include "analytics/ByteBrewService.h"
#include "analytics/SingularService.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/AnalyticsProviders.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/LocalConsentProvider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTestDriver.h"

using namespace TarnEngine;
using namespace TarnGame::Ads;
using nlohmann::json;

namespace {

std::vector<json> Lines(const std::filesystem::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line, nullptr, false));
    return out;
}

// Lines of one call whose payload holds every given field.
std::vector<json> Calls(const std::vector<json>& lines, const std::string& call,
                        const json& fields = json::object()) {
    std::vector<json> out;
    for (const json& l : lines) {
        if (!l.is_object() || l.value("call", "") != call) continue;
        bool match = true;
        for (auto& [key, value] : fields.items())
            match = match && l["payload"].contains(key) && l["payload"][key] == value;
        if (match) out.push_back(l);
    }
    return out;
}

std::string TextAt(Runtime& rt, const char* path) {
    GameObject* go = rt.Find(path);
    Text* text = go ? go->GetComponent<Text>() : nullptr;
    return text ? text->text : "<missing " + std::string(path) + ">";
}

TEST(AdsEndToEnd, InterstitialAndRewardedVideosThroughTheLocalNetwork) {
    HeadlessHarness h;
    Runtime& rt = h.runtime();
    AdMediation::Use(nullptr);
    ConsentProvider::Use(nullptr);
    AnalyticsProviders::ResetToLocal();
    AdSettings::Apply(AdSettings::Load(Application::AssetPath(AdSettings::kFile)));
    AdSettings::Configure("fill", "");  // --ads fill; consent asked with the dialog
    const LocalAdNetworkSettings net = AdSettings::Current().localNetwork;
    ASSERT_GT(net.interstitialCloseAfter, 0.5) << "the test clicks the close button once too early";

    // The game screen underneath, with a button the ads must cover.
    Canvas* canvas = UiFactory::CreateCanvas("Game");
    int gameClicks = 0;
    UiFactory::CreateButton("Play", canvas->gameObject(), "Play", {0.5f, 0.5f}, {0, 0}, {400, 160})
        ->onClick.AddListener([&] { ++gameClicks; });

    GameObject* services = GameObject::Create("Services");
    auto* consent = services->AddComponent<ConsentService>();
    auto* factory = services->AddComponent<IronSourceFactory>();
    auto* ads = services->AddComponent<AdInitializer>();
    auto* product = services->AddComponent<TarnGame::Menu::AmplitudeService>();
    services->AddComponent<TarnGame::Game::Attribution::ByteBrewService>();
    services->AddComponent<TarnGame::Attribution::SingularService>();
    product->Initialize();

    std::vector<std::string> hub;  // impression records the factory hands to the analytics hub
    auto hubSub = TarnGame::Analytics::AnalyticsEvents::OnImpressionSuccessEvent.Subscribe(
        [&](const ImpressionData& d) { hub.push_back(d.adUnit); });

    // Consent: the dialog covers the game until the player answers.
    int settled = 0;
    consent->OnInitialized.Subscribe([&] {
        ++settled;
        ads->InitializeAds();
    });
    consent->Initialize();
    ASSERT_TRUE(h.RunUntil([&] { return rt.Find("LocalConsent/Dialog/Accept") != nullptr; }, 2));
    EXPECT_FALSE(UiTest::IsReachable(rt, "Game/Play"));
    ASSERT_TRUE(UiTest::Click(rt, "LocalConsent/Dialog/Accept"));
    ASSERT_TRUE(h.RunUntil([&] { return settled == 1; }, 1));
    EXPECT_TRUE(consent->PersonalisedAdsAllowed());
    EXPECT_TRUE(LocalAdNetwork::CurrentLocal()->PersonalisedAds());
    EXPECT_EQ(PlayerPrefs::GetString(LocalConsentProvider::kChoiceKey), "accepted");
    h.RunFor(0.1);
    ASSERT_TRUE(UiTest::IsReachable(rt, "Game/Play"));

    // Interstitial: covers the game, counts down, and the close button works after a while.
    ASSERT_TRUE(h.RunUntil([&] { return factory->GetInterstitial()->IsReady(); }, 3));
    int interstitialDone = 0, ended = 0;
    ads->InterstitialEnded.Subscribe([&] { ++ended; });
    // The shipped pacing shows none before a completed level; that level's one comes with the
    // next request.
    ads->OnLevelCompleted();
    ASSERT_TRUE(ads->TryShowInterstitial([&] { ++interstitialDone; }));
    h.RunFor(0.1);
    EXPECT_TRUE(UiTest::IsReachable(rt, "LocalAds/Interstitial"));
    EXPECT_FALSE(UiTest::IsReachable(rt, "Game/Play")) << "the ad takes every touch";
    EXPECT_EQ(TextAt(rt, "LocalAds/Interstitial/Title"), "TEST INTERSTITIAL");
    EXPECT_EQ(TextAt(rt, "LocalAds/Interstitial/Status"),
              "Closes in " + std::to_string(int(std::ceil(net.interstitialSeconds - 0.1))));
    EXPECT_FALSE(rt.Find("LocalAds/Interstitial/Close")->GetComponent<Button>()->interactable());
    UiTest::Click(rt, "LocalAds/Interstitial/Close");  // too early: nothing happens
    h.RunFor(1.0);
    EXPECT_EQ(interstitialDone, 0);
    EXPECT_EQ(TextAt(rt, "LocalAds/Interstitial/Status"),
              "Closes in " + std::to_string(int(std::ceil(net.interstitialSeconds - 1.1))));
    ASSERT_TRUE(h.RunUntil(
        [&] { return rt.Find("LocalAds/Interstitial/Close")->GetComponent<Button>()->interactable(); }, 3));
    ASSERT_TRUE(UiTest::Click(rt, "LocalAds/Interstitial/Close"));
    EXPECT_EQ(interstitialDone, 0) << "the callback arrives in a later frame";
    ASSERT_TRUE(h.RunUntil([&] { return interstitialDone == 1; }, 1));
    EXPECT_EQ(ended, 1);
    h.RunFor(0.1);
    EXPECT_EQ(rt.Find("LocalAds/Interstitial"), nullptr);
    ASSERT_TRUE(UiTest::Click(rt, "Game/Play"));
    EXPECT_EQ(gameClicks, 1) << "only the click after the ad reached the game";

    // Rewarded video closed early: its progress bar shows how far it got, nothing is paid.
    ASSERT_TRUE(h.RunUntil([&] { return ads->IsRewardedAvailable(); }, 3));
    std::vector<bool> early;
    ads->ShowRewarded([&](bool ok) { early.push_back(ok); });
    h.RunFor(net.rewardedSeconds / 2);
    EXPECT_FALSE(UiTest::IsReachable(rt, "Game/Play"));
    GameObject* fill = rt.Find("LocalAds/Rewarded/Progress/Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fill->GetComponent<Image>()->fillAmount(), 0.5f, 0.05f);
    ASSERT_TRUE(UiTest::Click(rt, "LocalAds/Rewarded/Close"));
    h.RunFor(net.rewardedSeconds + net.rewardedEndCardSeconds + 1);
    EXPECT_TRUE(early.empty()) << "closing early pays nothing";
    EXPECT_EQ(rt.Find("LocalAds/Rewarded"), nullptr);

    // Rewarded video watched to the end: paid once.
    ASSERT_TRUE(h.RunUntil([&] { return ads->IsRewardedAvailable(); }, 3));
    std::vector<bool> paid;
    ads->ShowRewarded([&](bool ok) { paid.push_back(ok); });
    ASSERT_TRUE(
        h.RunUntil([&] { return !paid.empty(); }, net.rewardedSeconds + net.rewardedEndCardSeconds + 1));
    EXPECT_EQ(TextAt(rt, "LocalAds/Rewarded/Status"), "Reward earned");
    h.RunFor(net.rewardedEndCardSeconds + 1);
    EXPECT_EQ(paid, (std::vector<bool>{true}));
    EXPECT_TRUE(early.empty());
    EXPECT_EQ(rt.Find("LocalAds/Rewarded"), nullptr);
    EXPECT_EQ(interstitialDone, 1);
    TarnGame::Analytics::AnalyticsEvents::OnImpressionSuccessEvent.Unsubscribe(hubSub);

    // What the sinks wrote: one impression per shown ad, with its test revenue.
    EXPECT_EQ(hub, (std::vector<std::string>{"interstitial", "rewarded_video", "rewarded_video"}));
    const std::filesystem::path dir = std::filesystem::path(h.dataDir()) / "analytics";
    const auto revenue = Lines(dir / "revenue.jsonl");
    const auto attribution = Lines(dir / "attribution.jsonl");
    const auto productLines = Lines(dir / "product.jsonl");
    const json network = LocalAdNetwork::kNetworkName;
    EXPECT_EQ(Calls(revenue, "TrackAdEvent",
                    {{"type", "Interstitial"},
                     {"provider", network},
                     {"unit", "interstitial"},
                     {"revenue", net.interstitialRevenue}})
                  .size(),
              1u);
    EXPECT_EQ(Calls(revenue, "TrackAdEvent",
                    {{"type", "Reward"},
                     {"provider", network},
                     {"unit", "rewarded_video"},
                     {"revenue", net.rewardedRevenue}})
                  .size(),
              2u);
    int impressionLines = 0;
    for (const json& l : Calls(revenue, "CustomEvent", {{"event", "ad_impression"}})) {
        const json& p = l["payload"]["parameters"];
        EXPECT_EQ(p["ad_source"], network);
        EXPECT_EQ(p["currency"], "USD");
        EXPECT_EQ(p["ad_format"], LocalAdNetwork::kInstanceName);
        ++impressionLines;
    }
    EXPECT_EQ(impressionLines, 3);
    EXPECT_EQ(
        Calls(attribution, "AdRevenue", {{"currency", "USD"}, {"revenue", net.interstitialRevenue}}).size(),
        1u);
    EXPECT_EQ(Calls(attribution, "AdRevenue", {{"currency", "USD"}, {"revenue", net.rewardedRevenue}}).size(),
              2u);
    // The product sink hears of the real close only.
    EXPECT_EQ(
        Calls(productLines, "LogEvent", {{"event", "Interstitial"}, {"properties", {{"EventName", "End"}}}})
            .size(),
        1u);
    if (HasFailure()) {
        for (auto* file : {&revenue, &attribution, &productLines})
            for (auto& l : *file) std::cout << l.dump() << "\n";
    }
}

}  // namespace
