// The reward popup on its own: pay by outcome and multiplier with the counter ending on what
// is credited, the star timing and the earned stars, and the city level's reward script.
#include <gtest/gtest.h>

#include <vector>

#include "analytics/AnalyticsEvents.h"
#include "flow/LevelUtils.h"
#include "garage/CurrencyEvents.h"
#include "levels/rewards/LevelRewardScript.h"
#include "levels/rewards/RewardPopUp.h"
#include "levels/rewards/RewardedCash.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"

using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Game;

namespace {

// Assembles a reward popup by hand, without the result screens, and checks that the amount on the
// counter is the amount credited. MakePopup wires three stars, a counter and a button group to the
// popup; a test then sets the outcome, may apply a multiplier, and calls SendMoney, whose payment
// lands in the paid list through a subscription. The level index comes from the LevelID pref, so
// it has to be set before the pay is worked out. The last test does the same for the city level's
// script, with its own runtime and subscriptions.
class RewardMoney : public ::testing::Test {
protected:
    RewardMoney() {
        PlayerPrefs::DeleteAll();
        paidSub = Menu::CurrencyEvents::OnDollarsAdded.Subscribe([this](int a) { paid.push_back(a); });
    }
    ~RewardMoney() override {
        Menu::CurrencyEvents::OnDollarsAdded.Unsubscribe(paidSub);
        PlayerPrefs::DeleteAll();
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 100 + 0.5); ++i) rt.Frame(0.01);
    }
    RewardPopUp* MakePopup(std::vector<int> rewards, float rewardedMultiplier = 2) {
        GameObject* go = GameObject::Create("Reward");
        for (int i = 0; i < 3; ++i) {
            auto* star = GameObject::Create("Star" + std::to_string(i), go)->AddComponent<Image>();
            stars.push_back(star);
        }
        counter = GameObject::Create("Counter", go)->AddComponent<Text>();
        cash = go->AddComponent<RewardedCash>();
        cash->_text = counter;
        // The half-second count is shorter than the one-second waits in the money cases, so the
        // counter has reached its end when it is read.
        cash->_duration = 0.5f;
        buttons = GameObject::Create("Buttons", go);
        auto* popup = go->AddComponent<RewardPopUp>();
        popup->_levelsReward = std::move(rewards);
        popup->_rewardedMultiplier = rewardedMultiplier;
        popup->_rewardedCash = cash;
        popup->_rewardButtons = buttons;
        // All of the stars list is copied, so a test that builds several popups must clear it
        // first; otherwise the new popup would also hold stars of a destroyed one.
        for (Image* s : stars) popup->_stars.push_back(s);
        cash->_rewardPopup = popup;
        popup->Awake();  // stars were added after the component: zero them as on creation
        rt.Frame(0.01);
        return popup;
    }

    Runtime rt;
    UiTest::Systems systems{rt};
    LogCapture logs;
    std::vector<Image*> stars;
    Text* counter = nullptr;
    RewardedCash* cash = nullptr;
    GameObject* buttons = nullptr;
    std::vector<int> paid;
    SubscriptionId paidSub = 0;
};

// (outcome, base, rewarded view) -> what the counter ends on and what is credited.
struct MoneyCase {
    const char* name;
    bool success;
    int base;
    float rewardedMultiplier;  // 0: no rewarded view
    bool doubleMoney;          // the free-reward route instead of the rewarded gate
    const char* shown;
    int credited;
};

TEST_F(RewardMoney, PayByOutcomeAndMultiplier) {
    // A rewarded view multiplies the pay after it was rounded: 301 after a failure becomes 150 and
    // then 300, not 301. With x1.5 on 301 the result is 451.5, which rounds to the even 452.
    const std::vector<MoneyCase> cases = {
        {"success", true, 500, 0, false, "500", 500},
        {"failure pays half, 150.5 rounds to even", false, 301, 0, false, "150", 150},
        {"failure 303 -> 151.5 rounds to even", false, 303, 0, false, "152", 152},
        {"double money after a success", true, 500, 0, true, "1000", 1000},
        {"rewarded x3 on 120", true, 120, 3, false, "360", 360},
        {"rewarded x2 after a failure", false, 301, 2, false, "300", 300},
        {"rewarded x1.5 on 301", true, 301, 1.5f, false, "452", 452},
    };
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(c.name);
        stars.clear();
        paid.clear();
        PlayerPrefs::SetInt("LevelID", 1);
        // LevelID 1 must pick the middle entry; the 10 and 30 around it would expose an index that
        // is off by one. A case without a rewarded view stores 0, so the usual 2 is passed
        // instead.
        RewardPopUp* popup = MakePopup({10, c.base, 30}, c.rewardedMultiplier > 0 ? c.rewardedMultiplier : 2);
        popup->ShowFirstStar(c.success);
        Seconds(1);
        if (c.rewardedMultiplier > 0) {
            popup->ApplyRewardedMultiplier();
            popup->ApplyRewardedMultiplier();  // a second view pays nothing more
            EXPECT_FALSE(buttons->activeSelf());
            Seconds(1);
        }
        if (c.doubleMoney) {
            popup->DoubleMoney();
            Seconds(1);
        }
        EXPECT_EQ(counter->text, c.shown);
        popup->SendMoney();
        popup->SendMoney();  // every exit button pays; only once
        // The list must hold exactly one payment, so a second credit fails here even though the
        // amount itself is right.
        EXPECT_EQ(paid, (std::vector<int>{c.credited}));
        Destroy(popup->gameObject());
        rt.Frame(0.01);
    }
}

TEST_F(RewardMoney, ALevelBeyondTheTablePaysTheLastEntryAndSaysSo) {
    // Index 7 lies past a table of two entries, so the last one, 200, is paid and the mismatch is
    // logged.
    PlayerPrefs::SetInt("LevelID", 7);
    RewardPopUp* popup = MakePopup({100, 200});
    popup->SetMoney(true);
    popup->SendMoney();
    EXPECT_EQ(paid, (std::vector<int>{200}));
    EXPECT_TRUE(logs.Contains("no reward for level index 7 (table has 2)"));
}

TEST_F(RewardMoney, StarsPopInOneAfterAnotherAndOnlyEarnedOnesLight) {
    RewardPopUp* popup = MakePopup({100});
    popup->_scaleDuration = 0.3f;
    popup->_starMaxScale = 1.5f;
    // The star grows for 0.3 s and shrinks back for 0.3 / 1.5 = 0.2 s, which gives 0.5 s in all.
    EXPECT_FLOAT_EQ(popup->StarDuration(), 0.5f);
    for (Image* s : stars) EXPECT_FLOAT_EQ(s->transform()->localScale().x, 0);
    // With two stars earned, the call for the third one still runs below but must leave its scale
    // at 0.
    popup->SetEarnedStars(2);
    EXPECT_FLOAT_EQ(popup->ShowFirstStar(true), 0.5f);
    Seconds(0.3);
    EXPECT_NEAR(stars[0]->transform()->localScale().x, 1.5f, 0.05f);  // overshoot at T
    Seconds(0.2);
    EXPECT_NEAR(stars[0]->transform()->localScale().x, 1.0f, 0.02f);  // settled at T + T/max
    popup->ShowSecondStar();
    Seconds(0.5);
    popup->ShowThirdStar();
    Seconds(0.5);
    EXPECT_NEAR(stars[1]->transform()->localScale().x, 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(stars[2]->transform()->localScale().x, 0);  // not earned: stays dark
}

TEST_F(RewardMoney, WithoutAnAnimatedCounterThePlainLabelShowsThePay) {
    GameObject* go = GameObject::Create("Plain");
    auto* label = go->AddComponent<Text>();
    auto* popup = go->AddComponent<RewardPopUp>();
    popup->_levelsReward = {301};
    popup->_touchMoneyText = label;
    rt.Frame(0.01);
    popup->SetMoney(false);
    EXPECT_EQ(label->text, "150");
    // No _rewardedMultiplier is set here, so the step from 150 to 300 also pins the default of 2.
    popup->ApplyRewardedMultiplier();
    EXPECT_EQ(label->text, "300");
    popup->SendMoney();
    EXPECT_EQ(paid, (std::vector<int>{300}));
}

// This test has no fixture, so it clears the prefs and ends its subscriptions itself; the
// callbacks refer to local lists and must not outlive them.
TEST(RewardScript, CityPayIsWhatTheLabelShows) {
    Runtime rt;
    PlayerPrefs::DeleteAll();
    std::vector<int> paid;
    auto sub = Menu::CurrencyEvents::OnDollarsAdded.Subscribe([&](int a) { paid.push_back(a); });
    std::vector<std::string> analytics;
    auto aSub = Analytics::AnalyticsEvents::OnMultipleParametrisedEventTriggered.Subscribe(
        [&](const std::string& name, const Analytics::EventParams& p) { analytics.push_back(name); });
    struct Case {
        bool success, doubled;
        const char* shown;
        int credited;
    };
    // A failed city level pays 0 rather than half. Doubling is not a plain product either: after a
    // success it gives 2 x 400 = 800, but after a failure it gives the base 400 instead of twice
    // zero.
    for (const Case& c : {Case{true, false, "400", 400}, Case{false, false, "0", 0},
                          Case{true, true, "800", 800}, Case{false, true, "400", 400}}) {
        PlayerPrefs::SetInt("LevelID", 1);
        GameObject* go = GameObject::Create("City");
        auto* label = go->AddComponent<Text>();
        GameObject* buttons = GameObject::Create("Buttons", go);
        auto* script = go->AddComponent<LevelRewardScript>();
        script->_levelsReward = {100, 400};
        script->_touchMoneyText = label;
        script->_rewardButtons = buttons;
        rt.Frame(0.02);
        script->SetMoney(c.success);
        if (c.doubled) script->DoubleMoney();
        EXPECT_EQ(label->text, c.shown);
        EXPECT_EQ(buttons->activeSelf(), !c.doubled);
        paid.clear();
        // Both exits are called in a row, yet one payment is expected. For the plain failure that
        // is a single payment of 0, not an empty list.
        script->ContinueRacing();
        script->SendMoney();
        EXPECT_EQ(paid, (std::vector<int>{c.credited}));
        EXPECT_EQ(PlayerPrefs::GetInt("LevelID"), 1);
        Destroy(go);
        rt.Frame(0.02);
    }
    // One event for each of the four cases, so the second exit call must not report again.
    EXPECT_EQ(analytics, (std::vector<std::string>(4, "AfterLevelActivity")));
    Menu::CurrencyEvents::OnDollarsAdded.Unsubscribe(sub);
    Analytics::AnalyticsEvents::OnMultipleParametrisedEventTriggered.Unsubscribe(aSub);
    PlayerPrefs::DeleteAll();
}

}  // namespace
