// The reward cards: which set a level offers, taking cards and the window's events in order,
// the icons turning after the first take, the shuffle, and what a taken dollar card pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "flow/LevelUtils.h"
#include "garage/CurrencyEvents.h"
#include "levels/rewards/LevelRewards.h"
#include "levels/rewards/RewardItem.h"
#include "levels/rewards/RewardWindow.h"
#include "levels/ui/ResultWindows.h"
#include "platform/core/Application.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"

using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Game;

namespace {

// Opens the real card window on parking level index 3, clicks cards through the UI driver and
// checks the callbacks, the icons and the payments that follow. Open builds the result screens
// afresh and shows the cards, CardPath turns a card index into the path to click, and Seconds
// moves time on for delayed effects. Dollar payments arrive through a subscription that fills the
// paid list, while a car is read back from the prefs. Prefs are wiped before and after each test,
// because the level and the purchases are kept there.
class Cards : public ::testing::Test {
protected:
    Cards() {
        Screen::SetSize(1920, 1080);
        PlayerPrefs::DeleteAll();
        // Index 3 decides which set Open shows: a list holding 3 gives the car cards, while {1, 5}
        // or an empty list gives the dollar cards.
        LevelUtils::SetCurrentLevelWithType(LevelType::Parking, 3);
        paidSub = Menu::CurrencyEvents::OnDollarsAdded.Subscribe([this](int a) { paid.push_back(a); });
    }
    ~Cards() override {
        Menu::CurrencyEvents::OnDollarsAdded.Unsubscribe(paidSub);
        PlayerPrefs::DeleteAll();
    }
    void Seconds(double s) {
        // Adding 0.5 before the cast rounds to the nearest frame count, so a product a hair below
        // 90 still runs 90 frames rather than 89.
        for (int i = 0; i < static_cast<int>(s * 100 + 0.5); ++i) rt.Frame(0.01);
    }
    // The card window of the result screens, opened on the current level.
    RewardWindow* Open(std::vector<int> carLevels = {}) {
        ResultWindowsSettings s;
        s.levelsReward = {100};
        s.carRewardLevels = std::move(carLevels);
        w = ResultWindows::Build(s);
        w.ShowCards();
        rt.Frame(0.01);
        return w.rewardWindow;
    }
    // Cards are addressed by object name, not by position, so the shuffle cannot change which card
    // a path reaches. Index i here is also the index in the set's _items.
    std::string CardPath(const RewardWindow* win, int i) const {
        return std::string("ResultCanvas/CardWindow/Window/Body/") +
               (win->IsCarReward() ? "CarCards" : "DollarCards") + "/Items/Card" + std::to_string(i);
    }

    Runtime rt;
    UiTest::Systems systems{rt};
    ResultWindows w;
    std::vector<int> paid;
    SubscriptionId paidSub = 0;
};

TEST_F(Cards, TheLevelPicksTheCarSetOrTheDollarSet) {
    RewardWindow* dollars = Open({1, 5});
    EXPECT_FALSE(dollars->IsCarReward());
    EXPECT_FALSE(dollars->_carRewards->gameObject()->activeSelf());
    EXPECT_EQ(dollars->_rewardText->text, dollars->_dollarsRewardText);
    // Both screens use the same object names, so the first canvas has to be gone before the second
    // Open or a path could match the old one.
    Destroy(w.canvas->gameObject());
    rt.Frame(0.01);
    RewardWindow* cars = Open({3});
    EXPECT_TRUE(cars->IsCarReward());
    EXPECT_FALSE(cars->_dollarRewards->gameObject()->activeSelf());
    EXPECT_EQ(cars->_rewardText->text, cars->_carRewardText);
}

TEST_F(Cards, TakingACardPaysItAndTurnsTheOthersAfterASecond) {
    RewardWindow* win = Open();
    LevelRewards* set = win->CurrentRewards();
    std::vector<std::string> order;
    set->_itemAcquired.AddListener([&] { order.push_back("acquired"); });
    set->_lastItemAcquired.AddListener([&] { order.push_back("last"); });
    set->_firstRewardAcquired.AddListener([&] { order.push_back("first"); });
    for (auto& card : set->_items) {
        EXPECT_TRUE(card->IsClickable());
        EXPECT_TRUE(card->IsPulsing());
        EXPECT_TRUE(card->_lockedPart->activeSelf());
    }
    ASSERT_TRUE(UiTest::Click(rt, CardPath(win, 1)));
    RewardItem* taken = set->_items[1].Get();
    EXPECT_TRUE(taken->Received);
    EXPECT_TRUE(taken->_unlockedPart->activeSelf());
    EXPECT_EQ(taken->_item->sprite, taken->_itemData.UnlockedIcon);
    EXPECT_EQ(taken->ItemButton->colors.disabled, Color(1, 1, 1, 1));
    EXPECT_EQ(paid, (std::vector<int>{500}));
    // "last" is missing because two cards are still untaken; the first take raises the general
    // event before the "first" one.
    EXPECT_EQ(order, (std::vector<std::string>{"acquired", "first"}));
    for (auto& card : set->_items) EXPECT_FALSE(card->IsClickable());
    // Clicking an unclickable card does nothing.
    ASSERT_TRUE(UiTest::Click(rt, CardPath(win, 0)));
    EXPECT_EQ(paid.size(), 1u);
    RewardItem* other = set->_items[0].Get();
    // The two waits bracket the one-second delay: at 0.9 s the card still has its old icon, at 1.1
    // s it has turned.
    Seconds(0.9);
    EXPECT_EQ(other->_item->sprite, other->_itemData.LockedIcon);
    Seconds(0.2);
    EXPECT_EQ(other->_item->sprite, other->_lockedIcon);
}

TEST_F(Cards, TheLastCardRaisesAcquiredThenLast) {
    RewardWindow* win = Open();
    LevelRewards* set = win->CurrentRewards();
    std::vector<std::string> order;
    set->_itemAcquired.AddListener([&] { order.push_back("acquired"); });
    set->_lastItemAcquired.AddListener([&] { order.push_back("last"); });
    for (int i = 0; i < 3; ++i) {
        // A take makes all the cards unclickable, so without this call the second and third clicks
        // would do nothing.
        set->ActivateItems();  // e.g. after a rewarded view for another pick
        ASSERT_TRUE(UiTest::Click(rt, CardPath(win, i)));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"acquired", "acquired", "acquired", "last"}));
    EXPECT_EQ(set->ReceivedItemsCount(), 3);
    // Sorting a copy checks the three amounts without tying them to the order in which the cards
    // were taken.
    std::vector<int> sorted = paid;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{250, 500, 1000}));
}

TEST_F(Cards, ACarCardGivesTheRewardCar) {
    RewardWindow* win = Open({3});
    ASSERT_TRUE(UiTest::Click(rt, CardPath(win, 2)));
    EXPECT_EQ(PlayerPrefs::GetInt("BoughtCar1"), 1);
    EXPECT_TRUE(paid.empty());
}

TEST_F(Cards, TheShuffleIsAPermutationAndFollowsTheSeed) {
    auto orderAfterShuffle = [&](std::uint32_t seed) {
        // The seed is set right before Open because the shuffle draws from the shared generator
        // while the window is being opened; any draw in between would change the order.
        Random::InitState(seed);
        RewardWindow* win = Open();
        std::vector<std::string> names;
        for (Transform* c : win->CurrentRewards()->_itemsParent->transform.children())
            names.push_back(c->gameObject()->name);
        Destroy(w.canvas->gameObject());
        rt.Frame(0.01);
        return names;
    };
    std::set<std::vector<std::string>> seen;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        auto names = orderAfterShuffle(seed);
        std::vector<std::string> sorted = names;
        std::sort(sorted.begin(), sorted.end());
        // Sorting removes the order, so this fails if the shuffle loses or repeats a card.
        EXPECT_EQ(sorted, (std::vector<std::string>{"Card0", "Card1", "Card2"}));
        seen.insert(names);
    }
    // Three cards have 3 x 2 x 1 = 6 orders, and the fixed seeds 1 to 40 make the result
    // repeatable.
    EXPECT_EQ(seen.size(), 6u);  // every order of three turns up
    EXPECT_EQ(orderAfterShuffle(7), orderAfterShuffle(7));
}

}  // namespace
