// The local test ad network and the SDK callback dispatcher: callbacks only in a later frame,
// fill and no-fill, what the screens do, pause, and the impressions they report.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/sdk/ImpressionFeed.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/LocalAdScreen.h"
#include "platform/sdk/SdkDispatcher.h"

using namespace TarnEngine;

namespace {

// Runs a local network on short, fixed times and collects the names of its events in order of
// arrival. The runtime is declared before the network, so it exists first and is destroyed after
// it.
class LocalNetwork : public ::testing::Test {
protected:
    Runtime rt;
    LogCapture logs;
    LocalAdNetwork net{Settings()};
    std::vector<std::string> events;
    std::vector<ImpressionData> impressions;
    SubscriptionId feed = 0;

    static LocalAdNetworkSettings Settings() {
        LocalAdNetworkSettings s;
        // Tests wait 0.6 s for a load: the 0.5 s set here plus a few frames for the callbacks to
        // arrive.
        s.loadSeconds = 0.5;
        s.interstitialSeconds = 3;
        s.interstitialCloseAfter = 1;
        s.rewardedSeconds = 2;
        s.rewardedEndCardSeconds = 0.5;
        return s;
    }

    LocalNetwork() {
        // Makes a listener from a name. The inner lambda accepts and ignores whatever arguments an
        // event passes, so one helper fits events of different signatures. Only the pointer is
        // kept, which is enough for string literals.
        auto rec = [this](const char* name) { return [this, name](auto&&...) { events.push_back(name); }; };
        net.InitializationCompleted.Subscribe(rec("init"));
        net.banner.Loaded.Subscribe(rec("banner.loaded"));
        net.banner.LoadFailed.Subscribe(rec("banner.failed"));
        net.interstitial.Ready.Subscribe(rec("i.ready"));
        net.interstitial.LoadFailed.Subscribe(rec("i.loadFailed"));
        net.interstitial.Opened.Subscribe(rec("i.opened"));
        net.interstitial.ShowSucceeded.Subscribe(rec("i.showSucceeded"));
        net.interstitial.ShowFailed.Subscribe(rec("i.showFailed"));
        net.interstitial.Closed.Subscribe(rec("i.closed"));
        net.rewarded.Available.Subscribe(rec("r.available"));
        net.rewarded.Unavailable.Subscribe(rec("r.unavailable"));
        net.rewarded.Opened.Subscribe(rec("r.opened"));
        net.rewarded.Rewarded.Subscribe(rec("r.rewarded"));
        net.rewarded.Closed.Subscribe(rec("r.closed"));
        net.rewarded.ShowFailed.Subscribe(rec("r.showFailed"));
        feed = ImpressionFeed::OnImpression.Subscribe(
            [this](const ImpressionData& d) { impressions.push_back(d); });
    }
    // The feed is shared by the whole process and its listener captures this fixture. Left
    // subscribed, it would write into a destroyed object at the next impression.
    ~LocalNetwork() override { ImpressionFeed::OnImpression.Unsubscribe(feed); }

    // Only starts the initialization; its event arrives in a later frame, so callers must run
    // frames afterwards.
    void Start() {
        net.Init("key", {AdUnitKind::Interstitial, AdUnitKind::Banner, AdUnitKind::RewardedVideo});
    }
    void RunFor(double seconds) {
        // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.7 s gives 42 frames
        // even if the product comes out slightly below 42.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) rt.Frame(1.0 / 60);
    }
    void Clear() { events.clear(); }
};

TEST(SdkDispatcherTest, RunsPostsInALaterFrameAndRealTimeDelaysEvenWhenPaused) {
    Runtime rt;
    std::vector<std::string> ran;
    SdkDispatcher::Post([&] {
        ran.push_back("a");
        SdkDispatcher::Post([&] { ran.push_back("posted by a"); });
    });
    SdkDispatcher::PostAfter(1.0, [&] { ran.push_back("after 1 s"); });
    EXPECT_TRUE(ran.empty());
    rt.Frame(1.0 / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
    // The callback posted from inside "a" waits for this second frame. It does not run in the
    // frame that posted it.
    rt.Frame(1.0 / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "posted by a"}));
    Time::SetTimeScale(0);
    // With the two frames already run, these make 62/60 s, just past the 1 s delay. At time scale
    // 0 only unscaled time can have counted it down.
    for (int i = 0; i < 60; ++i) rt.Frame(1.0 / 60);
    Time::SetTimeScale(1);
    EXPECT_EQ(ran.back(), "after 1 s");
}

TEST(SdkDispatcherTest, PendingCallbacksDieWithTheRuntime) {
    int ran = 0;
    {
        Runtime rt;
        SdkDispatcher::Post([&] { ++ran; });
        EXPECT_EQ(SdkDispatcher::Pending(), 1u);
    }
    EXPECT_EQ(SdkDispatcher::Pending(), 0u);
    Runtime next;
    // Running a frame on a second runtime shows that the callback is really gone, not merely left
    // out of the count.
    next.Frame(1.0 / 60);
    EXPECT_EQ(ran, 0);
}

// Each call, made on its own, must not raise anything before the call returns.
TEST_F(LocalNetwork, NoCallbackComesInsideTheCallThatCausedIt) {
    // The order matters, since the calls share one network: Init comes first, and the interstitial
    // is loaded before it is shown.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"Init", [&] { Start(); }},
        {"LoadInterstitial", [&] { net.LoadInterstitial(); }},
        {"ShowInterstitial", [&] { net.ShowInterstitial(); }},
        {"LoadBanner", [&] { net.LoadBanner(SdkBannerSize::Standard, SdkBannerPosition::Bottom); }},
        {"ShowRewardedVideo", [&] { net.ShowRewardedVideo(); }},
    };
    for (auto& [name, call] : calls) {
        Clear();
        call();
        // The message is built only when the expectation fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(events.empty()) << name << " raised " << events.front();
        // Long enough for the 0.5 s load, the slowest answer expected here.
        RunFor(0.7);
        EXPECT_FALSE(events.empty()) << name << " never answered";
        RunFor(10);  // let any shown ad close
    }
}

TEST_F(LocalNetwork, InterstitialOpensCountsDownClosesItselfAndReportsAnImpression) {
    Start();
    net.LoadInterstitial();
    RunFor(0.6);
    ASSERT_TRUE(net.IsInterstitialReady());
    Clear();
    net.ShowInterstitial();
    // Showing uses up the loaded ad at once, although its events come only in later frames.
    EXPECT_FALSE(net.IsInterstitialReady());
    RunFor(0.1);
    LocalAdScreen* screen = net.ShownScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(rt.Find("LocalAds/Interstitial"), nullptr);
    // About 0.1 s of 3 s has passed, and the remaining 2.9 s is shown rounded up to 3.
    EXPECT_EQ(screen->secondsLeft(), 3);
    RunFor(3);
    EXPECT_EQ(net.ShownScreen(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"i.opened", "i.showSucceeded", "i.closed"}));
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(impressions[0].adUnit, "interstitial");
    EXPECT_EQ(impressions[0].adNetwork, LocalAdNetwork::kNetworkName);
    EXPECT_DOUBLE_EQ(impressions[0].revenue.value_or(0), Settings().interstitialRevenue);
}

TEST_F(LocalNetwork, NoFillFailsEveryLoadAndShow) {
    // Fill is switched off before Init because the rewarded video loads without a call of its own.
    net.settings().fill = false;
    Start();
    net.LoadInterstitial();
    net.LoadBanner(SdkBannerSize::Standard, SdkBannerPosition::Bottom);
    RunFor(0.6);
    net.ShowInterstitial();
    net.ShowRewardedVideo();
    RunFor(0.1);
    for (const char* e : {"i.loadFailed", "banner.failed", "r.unavailable", "i.showFailed", "r.showFailed"})
        EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
    EXPECT_TRUE(impressions.empty());
    EXPECT_EQ(net.ShownScreen(), nullptr);
}

TEST_F(LocalNetwork, RewardedPaysOnlyWhenTheVideoRunsToTheEnd) {
    Start();
    RunFor(0.6);
    ASSERT_TRUE(net.IsRewardedVideoAvailable());
    Clear();
    net.ShowRewardedVideo();
    RunFor(1);
    ASSERT_NE(net.ShownScreen(), nullptr);
    // One second of a two-second video is 0.5. The tolerance of 0.02 is 0.04 s, a little over two
    // frames.
    EXPECT_NEAR(net.ShownScreen()->progress(), 0.5, 0.02);
    EXPECT_TRUE(net.ShownScreen()->Close());  // early
    RunFor(0.6);                              // closed, and the next video loads
    // Closing early leaves out "r.rewarded". "r.unavailable" comes with the opening, as the loaded
    // video is then used up.
    EXPECT_EQ(events, (std::vector<std::string>{"r.opened", "r.unavailable", "r.closed", "r.available"}));
    Clear();
    net.ShowRewardedVideo();
    // Covers 2 s of video and 0.5 s of end card. The next video needs another 0.5 s to load and is
    // not yet available when the list is checked.
    RunFor(3);
    EXPECT_EQ(events, (std::vector<std::string>{"r.opened", "r.unavailable", "r.rewarded", "r.closed"}));
    // The video closed early counts as an impression too.
    EXPECT_EQ(impressions.size(), 2u);
}

TEST_F(LocalNetwork, PauseFreezesTheAdOnScreen) {
    Start();
    RunFor(0.6);
    net.ShowRewardedVideo();
    RunFor(1);
    net.SetPaused(true);
    RunFor(5);
    ASSERT_NE(net.ShownScreen(), nullptr);
    // Still near 1 s after five more seconds of frames. The tolerance allows three frames.
    EXPECT_NEAR(net.ShownScreen()->elapsed(), 1, 0.05);
    net.SetPaused(false);
    // One second of video and the 0.5 s end card remain, so 2 s is enough to finish.
    RunFor(2);
    EXPECT_EQ(net.ShownScreen(), nullptr);
    EXPECT_NE(std::find(events.begin(), events.end(), "r.rewarded"), events.end());
}

TEST_F(LocalNetwork, ABannerDisplayedBeforeItLoadsAppearsOnceLoaded) {
    Start();
    // No banner is loaded yet. The request is remembered and takes effect when the load completes.
    net.DisplayBanner();
    net.LoadBanner(SdkBannerSize::Standard, SdkBannerPosition::Bottom);
    RunFor(0.1);
    EXPECT_FALSE(net.IsBannerVisible());
    RunFor(0.5);
    EXPECT_TRUE(net.IsBannerVisible());
    EXPECT_NE(rt.Find("LocalAds/Banner"), nullptr);
    net.HideBanner();
    EXPECT_FALSE(net.IsBannerVisible());
    net.DisplayBanner();
    RunFor(0.1);
    // Hiding the banner and displaying it again adds no second impression.
    ASSERT_EQ(impressions.size(), 1u) << "one impression per loaded banner";
    EXPECT_EQ(impressions[0].adUnit, "banner");
}

}  // namespace
