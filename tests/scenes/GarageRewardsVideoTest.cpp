// The reward windows' plain claim and video spin: Claim pays the day's prize once and sends its
// event; with the day's free spin used, a watched video spins the wheel, one closed early does not.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdInitializer.h"
#include "ads/IronSourceFactory.h"
#include "analytics/AnalyticsEvents.h"
#include "flow/PrefsKeys.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UiTestDriver.h"
#include "rewards/SpinWindow.h"

using namespace TarnEngine;
using namespace TarnGame;
namespace Keys = TarnGame::PrefsKeys;

namespace {
// Checks the daily reward claim and the video-paid wheel spin against a fixed clock and a chosen
// launch count. Garage sets both before loading the scene, so the garage starts from known values,
// and brings up the ads afterwards. The tests then compare balances, saved counters and window
// states, waiting on conditions where a video or a spin takes time.
constexpr long long kT0 = 1798797600;  // 2027-01-01T10:00:00Z
const std::string kWheelBody = "GarageCanvas/SpinWheel/Wheel/Window/Body";

struct Garage {
    HeadlessHarness h;
    // The claim test passes 1 and finds the calendar ready to click; the spin test passes 0 and
    // goes straight to the bottom bar.
    explicit Garage(int launchCount) {
        h.runtime();
        WallClock::StartAt(kT0);
        PlayerPrefs::SetInt(std::string(Keys::LaunchCount), launchCount);
        h.LoadScene("Garage");
        h.RunFor(0.5);
        GameObject* go = GameObject::Create("Ads");
        go->AddComponent<Ads::IronSourceFactory>();
        auto* ads = go->AddComponent<Ads::AdInitializer>();
        ads->InitializeAds();
        h.RunUntil([ads] { return ads->IsRewardedAvailable(); }, 5);
    }
    // Takes full paths, because the ad's own window lies outside GarageCanvas, and lets no time
    // pass after the click.
    bool Click(const std::string& path) { return UiTest::Click(h.runtime(), path); }
    bool Shown(const std::string& path) {
        GameObject* go = h.runtime().Find(path);
        return go && go->activeInHierarchy();
    }
    int Dollars() { return PlayerPrefs::GetInt(std::string(Keys::Dollars), 4500); }
    Menu::SpinWindow* Wheel() { return h.runtime().FindObjectOfType<Menu::SpinWindow>(); }
};
}  // namespace

TEST(GarageRewardsVideo, ClaimPaysTheDayOnceAndSendsItsEvent) {
    Garage g(1);
    int claims = 0;
    auto sub = Analytics::AnalyticsEvents::OnParametrisedEventTriggered.Subscribe(
        [&](const std::string& name, const std::optional<std::string>& k,
            const std::optional<std::string>& v) {
            // Comparing an empty optional with a string is simply false, so events without
            // parameters are passed over.
            if (name == "DailyReward" && k == "ButtonName" && v == "Claim") ++claims;
        });
    const std::string claim = "GarageCanvas/DailyReward/Calendar/Window/Body/Claim";
    const int before = g.Dollars();
    ASSERT_TRUE(g.Click(claim));
    g.Click(claim);  // greyed now: no second pay
    EXPECT_EQ(g.Dollars(), before + 500);
    EXPECT_EQ(claims, 1);
    // A streak of 1 shows that the second click did not advance the day either.
    EXPECT_EQ(PlayerPrefs::GetInt(std::string(Keys::DailyRewardStreak), 0), 1);
    // The event is static and the handler refers to the local counter, so the subscription must go
    // before that counter does.
    Analytics::AnalyticsEvents::OnParametrisedEventTriggered.Unsubscribe(sub);
}

TEST(GarageRewardsVideo, AWatchedVideoSpinsAndOneClosedEarlyDoesNot) {
    Garage g(0);
    ASSERT_TRUE(g.Click("GarageCanvas/Downbar/Spin"));
    // Uses up the free spin, so that the wheel can turn again only through a video.
    ASSERT_TRUE(g.Wheel()->StartFreeSpin());  // today's free spin
    ASSERT_TRUE(g.h.RunUntil([&] { return g.Shown("GarageCanvas/SpinWheel/Prize"); }, 9));
    ASSERT_TRUE(g.Click("GarageCanvas/SpinWheel/Prize/Window/Body/Claim"));
    ASSERT_TRUE(g.h.RunUntil([&] { return !g.Wheel()->Spinning(); }, 5));
    EXPECT_FALSE(g.Wheel()->FreeSpinReady());
    // Closed early: no spin.
    ASSERT_TRUE(g.Click(kWheelBody + "/VideoSpin"));
    ASSERT_TRUE(g.h.RunUntil([&] { return g.Shown("LocalAds/Rewarded"); }, 3));
    g.h.RunFor(1);
    ASSERT_TRUE(g.Click("LocalAds/Rewarded/Close"));
    g.h.RunFor(8);
    EXPECT_FALSE(g.Wheel()->Spinning());
    // The count backs up the check above: a spin that had started and finished within the eight
    // seconds would have raised it to 2.
    EXPECT_EQ(PlayerPrefs::GetInt(std::string(Keys::SpinsCount), 0), 1);
    // Watched to the end: the wheel turns and the spin counts.
    ASSERT_TRUE(g.Click(kWheelBody + "/VideoSpin"));
    // The limit has to cover the whole video, since the wheel starts turning only after it.
    ASSERT_TRUE(g.h.RunUntil([&] { return g.Wheel()->Spinning(); }, 15));
    ASSERT_TRUE(g.h.RunUntil([&] { return g.Shown("GarageCanvas/SpinWheel/Prize"); }, 9));
    ASSERT_TRUE(g.Click("GarageCanvas/SpinWheel/Prize/Window/Body/Claim"));
    ASSERT_TRUE(g.h.RunUntil([&] { return !g.Wheel()->Spinning(); }, 5));
    // One free spin and one watched video make 2; the video closed early added nothing.
    EXPECT_EQ(PlayerPrefs::GetInt(std::string(Keys::SpinsCount), 0), 2);
}
