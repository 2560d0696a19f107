// The whole road on the headless app: consent asked and answered by a click, the ads started,
// a full interstitial closed by its button and a rewarded video watched to the end through
// the local test network, with the right callbacks, and the impressions written by the
// revenue and attribution sinks into the data directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ads/AdInitializer.h"
#include "ads/AdSettings.h"
#include "ads/ConsentService.h"
#include "ads/IronSourceFactory.h"
#include "analytics/AnalyticsEvents.h"
#include "analytics/ByteBrewService.h"
#include "analytics/SingularService.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/AnalyticsProviders.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/LocalConsentProvider.h"
#include "platform/ui/UiTestDriver.h"

using namespace TarnEngine;
using namespace TarnGame::Ads;

namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

int CountContaining(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
    int n = 0;
    for (auto& l : lines) {
        bool all = true;
        for (auto& p : parts) all = all && l.find(p) != std::string::npos;
        n += all;
    }
    return n;
}

TEST(AdsEndToEnd, InterstitialAndRewardedVideoThroughTheLocalNetwork) {
    HeadlessHarness h;
    UiTest::Systems systems(h.runtime());
    AdMediation::Use(nullptr);
    ConsentProvider::Use(nullptr);
    AnalyticsProviders::ResetToLocal();
    AdSettings::Apply(AdSettings::Load(Application::AssetPath(AdSettings::kFile)));
    AdSettings::Configure(true, "");  // --ads fill, consent asked with the dialog

    GameObject* services = GameObject::Create("Services");
    auto* consent = services->AddComponent<ConsentService>();
    services->AddComponent<IronSourceFactory>();
    auto* ads = services->AddComponent<AdInitializer>();
    GameObject* revenue = GameObject::Create("Revenue");
    revenue->AddComponent<TarnGame::Game::Attribution::ByteBrewService>();
    revenue->AddComponent<TarnGame::Attribution::SingularService>();

    std::vector<std::string> hub;  // impression records the factory hands to the analytics hub
    auto hubSub = TarnGame::Analytics::AnalyticsEvents::OnImpressionSuccessEvent.Subscribe(
        [&](const ImpressionData& d) { hub.push_back(d.adUnit); });

    int settled = 0;
    consent->OnInitialized.Subscribe([&] {
        ++settled;
        ads->InitializeAds();
    });
    consent->Initialize();
    ASSERT_TRUE(h.RunUntil([&] { return h.runtime().Find("LocalConsent/Dialog/Accept") != nullptr; }, 2));
    ASSERT_TRUE(UiTest::IsReachable(h.runtime(), "LocalConsent/Dialog/Accept"));
    ASSERT_TRUE(UiTest::Click(h.runtime(), "LocalConsent/Dialog/Accept"));
    ASSERT_TRUE(h.RunUntil([&] { return settled == 1; }, 1));
    EXPECT_TRUE(consent->PersonalisedAdsAllowed());
    EXPECT_TRUE(LocalAdNetwork::CurrentLocal()->PersonalisedAds());

    // Interstitial: shown, closed by the player once the close button works.
    auto* factory = services->GetComponent<IronSourceFactory>();
    ASSERT_TRUE(h.RunUntil([&] { return factory->GetInterstitial()->IsReady(); }, 3));
    int interstitialDone = 0, ended = 0;
    ads->InterstitialEnded.Subscribe([&] { ++ended; });
    ASSERT_TRUE(ads->TryShowInterstitial([&] { ++interstitialDone; }));
    h.RunFor(2.2);
    EXPECT_EQ(interstitialDone, 0);
    ASSERT_TRUE(UiTest::Click(h.runtime(), "LocalAds/Interstitial/Close"));
    ASSERT_TRUE(h.RunUntil([&] { return interstitialDone == 1; }, 1));
    EXPECT_EQ(ended, 1);

    // Rewarded video: watched to the end, paid once.
    ASSERT_TRUE(h.RunUntil([&] { return ads->IsRewardedAvailable(); }, 3));
    std::vector<bool> paid;
    ads->ShowRewarded([&](bool ok) { paid.push_back(ok); });
    ASSERT_TRUE(h.RunUntil([&] { return !paid.empty(); }, 10));
    h.RunFor(2);
    EXPECT_EQ(paid, (std::vector<bool>{true}));
    EXPECT_EQ(h.runtime().Find("LocalAds/Rewarded"), nullptr);
    EXPECT_EQ(interstitialDone, 1);

    const std::filesystem::path dir = std::filesystem::path(h.dataDir()) / "analytics";
    const auto revenueLines = Lines(dir / "revenue.jsonl");
    const auto attributionLines = Lines(dir / "attribution.jsonl");
    for (const char* unit : {"interstitial", "rewarded_video"}) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(CountContaining(revenueLines, {"TrackAdEvent", std::string("\"") + unit + "\"", "LocalTestNetwork"}), 1);
        EXPECT_EQ(CountContaining(revenueLines, {"ad_impression", std::string("\"") + unit + "\""}), 1);
    }
    EXPECT_EQ(CountContaining(attributionLines, {"AdRevenue", "USD"}), 2);
    EXPECT_EQ(hub, (std::vector<std::string>{"interstitial", "rewarded_video"}));
    TarnGame::Analytics::AnalyticsEvents::OnImpressionSuccessEvent.Unsubscribe(hubSub);
    EXPECT_EQ(PlayerPrefs::GetString(LocalConsentProvider::kChoiceKey), "accepted");
    if (HasFailure())
        for (auto& l : revenueLines) std::cout << l << "\n";
}

}  // namespace
