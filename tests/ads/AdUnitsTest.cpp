// The banner, interstitial and rewarded units on a scripted SDK: callback order, load retries
// and the size and position maps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads/FakeAdMediation.h"
#include "ads/ISBanner.h"
#include "ads/ISInterstitial.h"
#include "ads/ISRewarded.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

using namespace TarnEngine;
using namespace TarnGame::Ads;
using AdsTest::FakeAdMediation;

namespace {

// An empty component on a scene object, needed because the interstitial and banner units take one
// along with the SDK; the rewarded unit does not.
struct Host : Component {};

class AdUnits : public ::testing::Test {
protected:
    // The order of the members matters: the runtime comes first, so that it exists when the host
    // object is created and is still there when the other members are destroyed.
    Runtime rt;
    LogCapture logs;
    FakeAdMediation sdk;
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    std::vector<std::string> seen;

    // Turns seconds into whole frames of 1/60 s. Adding 0.5 rounds to the nearest frame, so 2.5 s
    // gives 150 frames even if the product comes out slightly low.
    void RunFor(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) rt.Frame(1.0 / 60);
    }
};

// ---- rewarded ----

enum class Ev { Reward, Close, ShowFailed };
// The events of one or two videos played on the same unit and the full log expected from both, so
// state left over from the first shows up in the second.
struct RewardedCase {
    const char* name;
    std::vector<Ev> first;   // events of the first video
    std::vector<Ev> second;  // events of a second video (empty: none)
    std::vector<std::string> expected;
};

class RewardedOrder : public AdUnits, public ::testing::WithParamInterface<RewardedCase> {};

// The unit's own events and the caller's callbacks go into one list, which checks their order
// relative to each other and not just their number. No frame runs, so all of it happens inside the
// Raise calls.
TEST_P(RewardedOrder, GrantsOnceAfterRewardAndClose) {
    const RewardedCase& c = GetParam();
    ISRewarded unit(sdk);
    unit.Initialize();
    unit.RewardedCompleted = [&] { seen.push_back("completed"); };
    unit.RewardedClosed = [&] { seen.push_back("closed"); };
    unit.RewardedShowFailed = [&] { seen.push_back("showFailed"); };
    auto play = [&](const std::vector<Ev>& events, const std::string& tag) {
        sdk.rewardedAvailable = true;
        // The tag is captured by value because the unit keeps the callback after play returns,
        // when the string behind the reference is gone. The tag tells which video's callback was
        // run.
        unit.ShowRewarded([&, tag](bool ok) { seen.push_back(tag + (ok ? ":true" : ":false")); });
        for (Ev e : events) {
            if (e == Ev::Reward) sdk.rewarded.Rewarded.Raise({"p", "Reward", 1}, FakeAdMediation::Info());
            if (e == Ev::Close) sdk.rewarded.Closed.Raise(FakeAdMediation::Info());
            if (e == Ev::ShowFailed) sdk.rewarded.ShowFailed.Raise({1, "x"}, FakeAdMediation::Info());
        }
    };
    play(c.first, "cb1");
    if (!c.second.empty()) play(c.second, "cb2");
    EXPECT_EQ(seen, c.expected);
}

// The callback pays once the reward has come, whichever side of the close that is. In
// NextVideoAfterEarlyClose "cb1" is missing from the log: the second request takes its place, and
// the reward pays "cb2" alone. A failed show raises its own event and leaves the callback
// unanswered.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedOrder,
    ::testing::Values(
        RewardedCase{"RewardThenClose", {Ev::Reward, Ev::Close}, {}, {"completed", "cb1:true", "closed"}},
        RewardedCase{"CloseThenReward", {Ev::Close, Ev::Reward}, {}, {"closed", "completed", "cb1:true"}},
        RewardedCase{"ClosedEarlyPaysNothing", {Ev::Close}, {}, {"closed"}},
        // A close without reward leaves the unit expecting a late reward: the next video's
        // reward grants before its close, once.
        RewardedCase{"NextVideoAfterEarlyClose",
                     {Ev::Close},
                     {Ev::Reward, Ev::Close},
                     {"closed", "completed", "cb2:true", "closed"}},
        RewardedCase{"ShowFailedCallsNothing", {Ev::ShowFailed}, {}, {"showFailed"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The fake reports no video unless a test sets rewardedAvailable, so the request must be refused
// without reaching the SDK. The result starts as true to prove that the callback set it.
TEST_F(AdUnits, RewardedUnavailableAnswersFalseAtOnceWithoutShowing) {
    ISRewarded unit(sdk);
    unit.Initialize();
    int calls = 0;
    bool result = true;
    unit.ShowRewarded([&](bool ok) { ++calls, result = ok; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
    EXPECT_EQ(sdk.Count("ShowRewardedVideo"), 0);
}

TEST_F(AdUnits, RewardedAvailabilityIsForwardedAndDestroyStopsListening) {
    ISRewarded unit(sdk);
    unit.Initialize();
    std::vector<bool> changes;
    unit.RewardAvailabilityChanged = [&](bool a) { changes.push_back(a); };
    sdk.rewarded.Available.Raise(FakeAdMediation::Info());
    sdk.rewarded.Unavailable.Raise();
    // Raised once more after Destroy, the event must not add a third entry; a handler left behind
    // would also refer to a unit that is gone.
    unit.Destroy();
    sdk.rewarded.Available.Raise(FakeAdMediation::Info());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

// ---- interstitial ----

TEST_F(AdUnits, InterstitialNotReadyCallsBackAtOnceAndReturnsFalse) {
    ISInterstitial unit(sdk, host);
    unit.Initialize();
    int calls = 0;
    // The answer comes inside the call, before the return value is looked at, and the SDK is not
    // asked to show anything.
    EXPECT_FALSE(unit.TryShowInterstitial([&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sdk.Count("ShowInterstitial"), 0);
}

// An ad can end by closing or by failing to show, and the caller's callback must run once either
// way, even when the SDK reports a further close.
TEST_F(AdUnits, InterstitialCallbackRunsOnceWhenTheShownAdEnds) {
    for (bool fails : {false, true}) {
        // A new fake for each round, so that the load count and the subscriptions start from
        // nothing.
        FakeAdMediation fake;
        ISInterstitial unit(fake, host);
        unit.Initialize();
        int calls = 0, closed = 0, failed = 0;
        unit.InterstitialClosed = [&] { ++closed; };
        unit.InterstitialShowFailed = [&] { ++failed; };
        fake.interstitialReady = true;
        EXPECT_TRUE(unit.TryShowInterstitial([&] { ++calls; }));
        EXPECT_EQ(calls, 0) << "the callback waits for the ad to end";
        fake.interstitialReady = false;
        if (fails)
            fake.interstitial.ShowFailed.Raise({7, "broken"}, FakeAdMediation::Info());
        else
            fake.interstitial.Closed.Raise(FakeAdMediation::Info());
        fake.interstitial.Closed.Raise(FakeAdMediation::Info());  // a stray second close
        EXPECT_EQ(calls, 1) << (fails ? "show failed" : "closed");
        // Without a failure the two closes are both forwarded, giving 2; with one there is a
        // single failure, followed by the stray close. The unit does not filter repeated events,
        // it just uses up the callback.
        EXPECT_EQ(fails ? failed : closed, fails ? 1 : 2);
        // Initialize loads once and both end events ask for another load, the stray one included.
        EXPECT_EQ(fake.Count("LoadInterstitial"), 3) << "the first load, then one per end";
    }
    EXPECT_TRUE(logs.Contains("Interstitial is failed to show 7 broken"));
}

// With a first delay of 2 s and a limit of 10 s the gaps are 2, 4, 8 and then 10, where doubling
// would have given 16.
TEST_F(AdUnits, FailedLoadsAreRetriedWithAGrowingDelayThatResetsWhenReady) {
    ISInterstitial unit(sdk, host, InterstitialRetry{2, 10});
    unit.Initialize();
    // Every load fails at once; the unit must wait longer each time instead of looping.
    const double start = Time::realtimeSinceStartup();
    int handled = 0;
    // Runs 40 s. The loads fall near 0, 2, 6, 14, 24 and 34 s, which yields five gaps, one more
    // than the check needs.
    for (int step = 0; step < 60 * 40; ++step) {
        // Answers each load request with one failure. The count is raised before the event, so a
        // request made inside the handler is picked up by the next pass of the loop.
        while (handled < sdk.Count("LoadInterstitial")) {
            ++handled;
            sdk.interstitial.LoadFailed.Raise({509, "No fill"});
        }
        rt.Frame(1.0 / 60);
    }
    std::vector<double> gaps;
    auto times = sdk.Times("LoadInterstitial");
    for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    ASSERT_GE(gaps.size(), 4u);
    const std::vector<double> expected{2, 4, 8, 10};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 0.05) << "gap " << i;
    EXPECT_NEAR(times.front(), start, 1e-9);
    // A ready ad resets the series.
    sdk.interstitial.Ready.Raise(FakeAdMediation::Info());
    // The series had reached the limit of 10 s, so reading 2 here shows that it starts over.
    EXPECT_DOUBLE_EQ(unit.NextRetryDelay(), 2);
}

// ---- banner ----

TEST_F(AdUnits, BannerThatNeverLoadsIsRequestedInSeriesOfFiveThenPauses) {
    // Nothing raises Loaded in this test. Requests go out 1 s apart at 0 to 4 s, then 16 s pass
    // before the next series starts at 20 s, and again before 40 s.
    ISBanner unit(sdk, host);
    const double start = Time::realtimeSinceStartup();
    unit.Initialize({BannerSize::Banner, BannerPosition::BottomCenter});
    // Ends half a second after the request due at 41 s, which leaves room for the frame of delay
    // that each of the waits before it may add.
    RunFor(41.5);
    const std::vector<double> expected{0, 1, 2, 3, 4, 20, 21, 22, 23, 24, 40, 41};
    auto at = sdk.Times("LoadBanner");
    // Stops the test on a mismatch, since the loop below indexes both lists by the same number.
    ASSERT_EQ(at.size(), expected.size());
    // Each wait ends on the first frame after its time: a frame (1/60 s) of slack per wait.
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i] - start, expected[i], 0.25) << "request " << i;
}

TEST_F(AdUnits, BannerThatLoadsOnTheThirdAttemptIsNotRequestedAgain) {
    ISBanner unit(sdk, host);
    unit.Initialize({BannerSize::Banner, BannerPosition::TopCenter});
    RunFor(2.5);  // requests at 0, 1, 2
    sdk.banner.Loaded.Raise(FakeAdMediation::Info());
    // Covers the rest of the first series, due at 3 and 4 s, and the start of the next at 20 s, so
    // a request loop that had not stopped would raise the count above 3.
    RunFor(30);
    EXPECT_EQ(sdk.Count("LoadBanner"), 3);
    EXPECT_TRUE(unit.IsInitialized());
    EXPECT_TRUE(logs.Contains("Banner is loaded "));
}

// Several of the game's values share one SDK value: left, centre and right are dropped, so TopLeft
// and TopRight both become Top, and Undefined goes to Top as well. Each row tests one size and one
// position together.
TEST_F(AdUnits, BannerSizesAndPositionsMapToTheSdks) {
    ISBanner unit(sdk, host);
    struct Row {
        BannerSize size;
        SdkBannerSize sdkSize;
        BannerPosition position;
        SdkBannerPosition sdkPosition;
    };
    const Row rows[] = {
        {BannerSize::Banner, SdkBannerSize::Standard, BannerPosition::TopCenter, SdkBannerPosition::Top},
        {BannerSize::ThinBanner, SdkBannerSize::Standard, BannerPosition::TopLeft, SdkBannerPosition::Top},
        {BannerSize::AdaptiveBanner, SdkBannerSize::Large, BannerPosition::TopRight, SdkBannerPosition::Top},
        {BannerSize::AdaptiveFullWidth, SdkBannerSize::Large, BannerPosition::Undefined,
         SdkBannerPosition::Top},
        {BannerSize::Leaderboard, SdkBannerSize::Large, BannerPosition::BottomCenter,
         SdkBannerPosition::Bottom},
        {BannerSize::MediumRectangle, SdkBannerSize::Rectangle, BannerPosition::BottomLeft,
         SdkBannerPosition::Bottom},
        {BannerSize::SmartBanner, SdkBannerSize::Smart, BannerPosition::BottomRight,
         SdkBannerPosition::Bottom},
    };
    for (const Row& r : rows) {
        auto [size, position] = unit.GetBannerProperties({r.size, r.position});
        EXPECT_EQ(size, r.sdkSize) << static_cast<int>(r.size);
        EXPECT_EQ(position, r.sdkPosition) << static_cast<int>(r.position);
    }
    // A value outside the enumeration (a bad authored number) falls back with a warning.
    auto [size, position] =
        unit.GetBannerProperties({static_cast<BannerSize>(0), static_cast<BannerPosition>(6)});
    // The fallback is the same pair that Banner with TopCenter gives.
    EXPECT_EQ(size, SdkBannerSize::Standard);
    EXPECT_EQ(position, SdkBannerPosition::Top);
    EXPECT_TRUE(logs.Contains("are not known sizes and positions"));
}

// The old banner is hidden before the new size is requested, and display is asked for last. No
// frame runs and Initialize is not called, so all three SDK calls come from SetBannerSize itself.
TEST_F(AdUnits, BannerSizeChangeHidesLoadsAndDisplays) {
    ISBanner unit(sdk, host);
    unit.SetBannerSize({BannerSize::MediumRectangle, BannerPosition::BottomCenter});
    std::vector<std::string> names;
    for (auto& c : sdk.calls) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"HideBanner", "LoadBanner", "DisplayBanner"}));
}

}  // namespace
