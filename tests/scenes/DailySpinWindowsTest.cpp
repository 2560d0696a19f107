// The daily reward and spin wheel windows as a player uses them: the calendar from the bottom bar, its x3
// video paying what the button shows, the wheel's free spin, its prize and counted spin, the
// wheel car at its spin count with nothing paid twice, the window opening by itself on a later
// visit, and the analytics each button sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdInitializer.h"
#include "ads/IronSourceFactory.h"
#include "analytics/AnalyticsEvents.h"
#include "flow/PrefsKeys.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"
#include "rewards/SpinWindow.h"

using namespace TarnEngine;
using namespace TarnGame;
namespace Keys = TarnGame::PrefsKeys;
using Analytics::AnalyticsEvents;

namespace {
constexpr long long kT0 = 1798797600;  // 2027-01-01T10:00:00Z
constexpr const char* kCalendar = "GarageCanvas/DailyReward/Calendar";
constexpr const char* kWheel = "GarageCanvas/SpinWheel/Wheel";
const std::string kWheelBody = std::string(kWheel) + "/Window/Body";

struct Garage {
    HeadlessHarness h;
    std::vector<std::string> events;  // "Name" or "Name/Key=Value"
    SubscriptionId single = 0, param = 0;
    explicit Garage(std::initializer_list<std::pair<std::string_view, int>> prefs = {}) {
        h.runtime();
        WallClock::StartAt(kT0);
        for (auto [key, value] : prefs) PlayerPrefs::SetInt(std::string(key), value);
        single = AnalyticsEvents::OnSingleEventTriggered.Subscribe(
            [this](const std::string& name) { events.push_back(name); });
        param = AnalyticsEvents::OnParametrisedEventTriggered.Subscribe(
            [this](const std::string& name, const std::optional<std::string>& k,
                   const std::optional<std::string>& v) {
                events.push_back(name + "/" + k.value_or("") + "=" + v.value_or(""));
            });
        h.LoadScene("Garage");
        h.RunFor(0.5);
    }
    ~Garage() {
        AnalyticsEvents::OnSingleEventTriggered.Unsubscribe(single);
        AnalyticsEvents::OnParametrisedEventTriggered.Unsubscribe(param);
    }
    bool Click(const std::string& path) { return UiTest::Click(h.runtime(), path); }
    bool Shown(const std::string& path) {
        GameObject* go = h.runtime().Find(path);
        return go && go->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        GameObject* go = h.runtime().Find(path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    bool Sent(const std::string& e) const {
        return std::find(events.begin(), events.end(), e) != events.end();
    }
    int Dollars() { return PlayerPrefs::GetInt(std::string(Keys::Dollars), 4500); }
    int Coins() { return PlayerPrefs::GetInt(std::string(Keys::Coins), 0); }
    float Fill() {
        GameObject* go = h.runtime().Find(kWheelBody + "/Progress/Fill");
        Image* img = go ? go->GetComponent<Image>() : nullptr;
        return img ? img->fillAmount() : -1;
    }
    Menu::SpinWindow* Wheel() { return h.runtime().FindObjectOfType<Menu::SpinWindow>(); }
    void AddAds() {
        GameObject* go = GameObject::Create("Ads");
        go->AddComponent<Ads::IronSourceFactory>();
        auto* ads = go->AddComponent<Ads::AdInitializer>();
        ads->InitializeAds();
        ASSERT_TRUE(h.RunUntil([ads] { return ads->IsRewardedAvailable(); }, 5));
    }
};
}  // namespace

TEST(GarageRewards, CalendarTripleVideoPaysWhatItShows) {
    Garage g({{Keys::LaunchCount, 1}});
    // A ready day opens the calendar by itself.
    ASSERT_TRUE(g.Shown(kCalendar));
    EXPECT_TRUE(g.Shown("GarageCanvas/Downbar/DailyReward/Dot"));  // the bar marks the ready day
    const std::string body = std::string(kCalendar) + "/Window/Body";
    EXPECT_EQ(g.TextOf(body + "/Triple/Text"), "x3  1500  AD");
    EXPECT_EQ(g.TextOf(body + "/Countdown"), "YOUR REWARD IS READY");
    g.AddAds();
    const int before = g.Dollars();
    ASSERT_TRUE(g.Click(body + "/Triple"));
    EXPECT_TRUE(g.Sent("DailyReward/ButtonName=X3"));
    ASSERT_TRUE(g.h.RunUntil([&] { return g.Dollars() != before; }, 15));
    EXPECT_EQ(g.Dollars(), before + 1500);
    EXPECT_EQ(PlayerPrefs::GetInt(std::string(Keys::DailyRewardStreak), 0), 1);
    EXPECT_FALSE(g.Shown("GarageCanvas/Downbar/DailyReward/Dot"));
    g.h.RunFor(1.5);
    EXPECT_EQ(g.TextOf(body + "/Countdown").rfind("NEXT REWARD IN 23:59:5", 0), 0u)
        << g.TextOf(body + "/Countdown");
    EXPECT_EQ(g.TextOf(body + "/Title"), "DAY 2 REWARD");
    // Claim is greyed until the next day; Close hides the calendar and the bar opens it again.
    EXPECT_FALSE(g.Click(body + "/Claim") && g.Dollars() != before + 1500);
    EXPECT_EQ(g.Dollars(), before + 1500);
    ASSERT_TRUE(g.Click(body + "/Close"));
    EXPECT_TRUE(g.Sent("DailyReward/ButtonName=Back"));
    EXPECT_FALSE(g.Shown(kCalendar));
    ASSERT_TRUE(g.Click("GarageCanvas/Downbar/DailyReward"));
    EXPECT_TRUE(g.Shown(kCalendar));
}

TEST(GarageRewards, FreeSpinPaysCountsAndGivesTheWheelCarOnce) {
    Garage g({{Keys::SpinsCount, 4}});
    EXPECT_FALSE(g.Shown(kWheel));                          // the first visit does not open it
    EXPECT_TRUE(g.Shown("GarageCanvas/Downbar/Spin/Dot"));  // a new player's free spin is ready
    ASSERT_TRUE(g.Click("GarageCanvas/Downbar/Spin"));
    ASSERT_TRUE(g.Shown(kWheel));
    EXPECT_TRUE(g.Sent("SpinPopUpShow"));
    EXPECT_EQ(g.TextOf(kWheelBody + "/Count"), "4/10");
    EXPECT_EQ(g.TextOf(kWheelBody + "/NextCar"), "NEW CAR IN 1 SPIN: Tarn Courier");
    EXPECT_NEAR(g.Fill(), 0.4f, 0.01f);
    EXPECT_EQ(g.TextOf(kWheelBody + "/FreeSpin/Text"), "FREE SPIN");
    ASSERT_TRUE(g.Click(kWheelBody + "/FreeSpin"));
    EXPECT_TRUE(g.Wheel()->Spinning());
    EXPECT_FALSE(g.Shown("GarageCanvas/Downbar/Spin/Dot"));  // used
    EXPECT_TRUE(g.Shown("GarageCanvas/SpinWheel/Blocker"));
    EXPECT_FALSE(g.Click(kWheelBody + "/FreeSpin"));  // under the blocker: one spin at a time
    g.h.RunFor(6.5);
    EXPECT_FALSE(g.Shown("GarageCanvas/SpinWheel/Prize"));
    ASSERT_TRUE(g.h.RunUntil([&] { return g.Shown("GarageCanvas/SpinWheel/Prize"); }, 1.5));
    const Menu::WheelPiece piece = *g.Wheel()->LandedPiece();
    const int dollars = g.Dollars(), coins = g.Coins();
    ASSERT_TRUE(g.Click("GarageCanvas/SpinWheel/Prize/Window/Body/Claim"));
    g.Click("GarageCanvas/SpinWheel/Prize/Window/Body/Claim");  // a second press pays nothing more
    const int paidDollars = piece.RewardType == Menu::Rewards::Bucks ? piece.RewardQuantity : 0;
    const int paidCoins = piece.RewardType == Menu::Rewards::Gems ? piece.RewardQuantity : 0;
    EXPECT_EQ(g.Dollars(), dollars + paidDollars);
    EXPECT_EQ(g.Coins(), coins + paidCoins);
    // The collection animation counts the spin: the fifth gives the first wheel car.
    ASSERT_TRUE(g.h.RunUntil([&] { return !g.Wheel()->Spinning(); }, 5));
    EXPECT_EQ(PlayerPrefs::GetInt(std::string(Keys::SpinsCount), 0), 5);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Indexed(Keys::BoughtCar, 5), 0), 1);
    ASSERT_TRUE(g.Shown("GarageCanvas/SpinWheel/CarPrize"));
    ASSERT_TRUE(g.Click("GarageCanvas/SpinWheel/CarPrize/Window/Body/Claim"));
    g.h.RunFor(2);
    EXPECT_EQ(g.Dollars(), dollars + paidDollars);
    EXPECT_EQ(g.Coins(), coins + paidCoins);
    EXPECT_EQ(PlayerPrefs::GetInt(std::string(Keys::SpinsCount), 0), 5);  // the car popup counts no spin
    EXPECT_EQ(g.TextOf(kWheelBody + "/Count"), "5/10");
    EXPECT_NEAR(g.Fill(), 0.5f, 0.01f);
    // Today's free spin is used: the button counts down to tomorrow's.
    EXPECT_EQ(g.TextOf(kWheelBody + "/FreeSpin/Text").rfind("FREE IN 23:59:", 0), 0u);
    EXPECT_FALSE(g.Wheel()->StartFreeSpin());
    ASSERT_TRUE(g.Click(kWheelBody + "/Close"));
    EXPECT_TRUE(g.Sent("SpinPopUpActivity/ButtonName=Back"));
    EXPECT_FALSE(g.Shown(kWheel));
}

TEST(GarageRewards, WheelOpensByItselfOnLaterVisitsAndRestoresWheelCars) {
    Garage g({{Keys::IsFirstLaunch, 3}, {Keys::SpinsCount, 12}});
    EXPECT_TRUE(g.Shown(kWheel));
    EXPECT_TRUE(g.Sent("SpinPopUpShow"));
    // Both wheel cars (5 and 10 spins) are owned after 12 spins, and the bar is full.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Indexed(Keys::BoughtCar, 5), 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::Indexed(Keys::BoughtCar, 7), 0), 1);
    EXPECT_EQ(g.TextOf(kWheelBody + "/NextCar"), "ALL WHEEL CARS WON");
}
