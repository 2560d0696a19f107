// Pickups: coins count toward milestones whose shown target doubles, each milestone's reward
// comes when its banner hides and carries its own index; video-paid cash pays only on a
// completed view, asks again after a decline and ignores an answer that comes after the car
// left; coins and notes pay once and hide; broken props fall and go after their delay.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "garage/CurrencyEvents.h"
#include "levels/GameplayEvents.h"
#include "levels/LevelFixture.h"
#include "levels/pickups/BreakableObject.h"
#include "levels/pickups/CoinsTracker.h"
#include "levels/pickups/Collectable.h"
#include "levels/pickups/RewardedDollar.h"
#include "platform/physics/Rigidbody.h"

using namespace TarnEngine;
using namespace TarnGame::Game;
using TarnGame::Menu::CurrencyEvents;

namespace {

// Plays pickups through their own calls and the hub's signals, with no car or collision involved.
// Coin signals sent on the hub reach a CoinsTracker, whose milestone listeners append to granted,
// while Collect() on a coin, note or cash prop pays through the static CurrencyEvents, which the
// fixture sums in coinsPaid and dollarsPaid. The hub is made in the constructor, so it exists
// before any pickup does. Frames and Run move the clock on for Start, banners and delays.
class Pickups : public TarnTest::LevelFixture {
protected:
    Pickups() {
        hub = GameObject::Create("GameplayEvents")->AddComponent<GameplayEvents>();
        coinsSub = CurrencyEvents::CoinsAdded.Subscribe([this](int n) { coinsPaid += n; });
        dollarsSub = CurrencyEvents::OnDollarsAdded.Subscribe([this](int n) { dollarsPaid += n; });
    }
    // The currency events are static and outlive the fixture, and both handlers capture this, so a
    // handler left subscribed would write into a destroyed object during the next test.
    ~Pickups() override {
        CurrencyEvents::CoinsAdded.Unsubscribe(coinsSub);
        CurrencyEvents::OnDollarsAdded.Unsubscribe(dollarsSub);
    }
    // With a null banner the rewards are expected inside the call that signals the coin; with a
    // banner they wait until it hides, _notifyTime (1 s) later.
    CoinsTracker* Tracker(int coins, int step, int milestones, GameObject* banner) {
        auto* t = GameObject::Create("Tracker")->AddComponent<CoinsTracker>();
        for (int i = 0; i < coins; ++i) t->_coins.push_back(GameObject::Create("Coin")->AddComponent<Coin>());
        t->_coinsCollectedStepAmount = step;
        t->_milestonePanel = banner;
        t->_notifyTime = 1;
        t->_collectedEvents.resize(static_cast<size_t>(milestones));  // listeners stay with their event
        // Milestone k is given car 10 + k, so a granted pair such as (1, 11) shows that neither
        // the index nor the car was mixed up.
        for (int k = 0; k < milestones; ++k) {
            t->_collectedEvents[static_cast<size_t>(k)].AddListener([this](int index, int car) {
                granted.push_back({index, car});
            });
            t->_rewardCarIndexes.push_back(10 + k);
        }
        // All fields have to be set by now, because Start runs in this frame and must find the
        // whole configuration.
        Frames(1);  // Start
        return t;
    }
    GameplayEvents* hub = nullptr;
    int coinsPaid = 0, dollarsPaid = 0;
    std::vector<std::pair<int, int>> granted;  // (milestone index, car)
    SubscriptionId coinsSub = 0, dollarsSub = 0;
};

TEST_F(Pickups, MilestonesFireAtEveryStepWhileTheShownTargetDoubles) {
    // First row: the target reads 20 up to coin 19, 40 from coin 20 and 80 from coin 40, so the
    // 4th entry (20 coins) is 40 and the 8th (40 coins) is 80. In the second row coin 40 is also
    // the last one: its milestone still fires, but the target stays at 40.
    const struct {
        int coins, step, milestones;
        std::vector<int> targets;  // shown target after each 5 coins
        int fired;
    } cases[] = {
        {45, 20, 2, {20, 20, 20, 40, 40, 40, 40, 80, 80}, 2},
        {40, 20, 2, {20, 20, 20, 40, 40, 40, 40, 40}, 2},      // the last coin: the target stays
        {10, 0, 0, {0, 0}, 0},                                 // a step of 0 never matches
        {45, 20, 1, {20, 20, 20, 40, 40, 40, 40, 80, 80}, 1},  // no reward authored for the second
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + "/" + std::to_string(c.step));
        granted.clear();
        CoinsTracker* t = Tracker(c.coins, c.step, c.milestones, nullptr);
        EXPECT_EQ(t->coinsAmount(), c.coins);
        for (size_t i = 0; i < c.targets.size(); ++i) {
            for (int n = 0; n < 5; ++n) hub->SendCoinCollected();
            EXPECT_EQ(t->currentTargetAmount(), c.targets[i]) << "after " << (i + 1) * 5 << " coins";
        }
        ASSERT_EQ(static_cast<int>(granted.size()), c.fired);
        for (int k = 0; k < c.fired; ++k)
            EXPECT_EQ(granted[static_cast<size_t>(k)], std::make_pair(k, 10 + k));
        // The hub is shared by all rows, so the old tracker has to go before the next row signals
        // its coins; otherwise it could count them too and add to granted.
        runtime.Destroy(t->gameObject());
        Frames(1);
    }
}

TEST_F(Pickups, AMilestonesRewardComesWhenItsBannerHidesWithItsOwnIndex) {
    GameObject* banner = GameObject::Create("Banner");
    CoinsTracker* t = Tracker(45, 20, 2, banner);
    for (int n = 0; n < 20; ++n) hub->SendCoinCollected();
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_TRUE(granted.empty());
    // Coins 21 to 25 must be counted without disturbing the waiting reward: the total becomes 25,
    // yet only (0, 10) is granted.
    for (int n = 0; n < 5; ++n) hub->SendCoinCollected();  // more coins while it shows
    // Just past the 1 s notify time, so the banner has hidden.
    Run(1.1);
    EXPECT_FALSE(banner->activeSelf());
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0], std::make_pair(0, 10));
    EXPECT_EQ(t->collectedAmount(), 25);
}

TEST_F(Pickups, CoinsAndNotesPayOnceAndHide) {
    auto* coin = GameObject::Create("Coin")->AddComponent<Coin>();
    coin->Amount = 2;
    auto* note = GameObject::Create("Note")->AddComponent<Dollar>();
    note->Amount = 250;
    int coinSignals = 0;
    std::vector<int> notes;
    // The coin signal carries no amount and comes once per coin, even though this coin pays 2; the
    // note's signal carries its 250.
    hub->CoinCollected.Subscribe([&] { ++coinSignals; });
    hub->DollarsCollected.Subscribe([&](int n) { notes.push_back(n); });
    coin->Collect();
    note->Collect();
    EXPECT_EQ(coinsPaid, 2);
    EXPECT_EQ(coinSignals, 1);
    EXPECT_EQ(dollarsPaid, 250);
    EXPECT_EQ(notes, std::vector<int>{250});
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_FALSE(note->gameObject()->activeSelf());
}

TEST_F(Pickups, VideoPaidCashPaysOnlyOnACompletedView) {
    auto* cash = GameObject::Create("Cash")->AddComponent<RewardedDollar>();
    cash->Amount = 500;
    int declined = 0;
    cash->_declineRewarded.AddListener([&] { ++declined; });
    cash->Collect();  // driving in asks
    ASSERT_TRUE(hub->HasPendingRewarded());
    // A decline tells the listeners but leaves the prop active, which is what makes a second ask
    // possible.
    hub->SendRewardedResponse(false);  // declined
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(dollarsPaid, 0);
    EXPECT_TRUE(cash->gameObject()->activeSelf());
    cash->Collect();  // driving in again asks again
    ASSERT_TRUE(hub->HasPendingRewarded());
    // The order matters: leaving withdraws the request, so the completed view reported afterwards
    // finds nothing to pay and the total stays 0.
    hub->SendRewardedDeactivate();    // the car left first
    hub->SendRewardedResponse(true);  // the late answer
    EXPECT_EQ(dollarsPaid, 0);
    cash->Collect();
    hub->SendRewardedResponse(true);
    EXPECT_EQ(dollarsPaid, 500);
    EXPECT_TRUE(cash->rewardedTaken());
    EXPECT_FALSE(cash->gameObject()->activeSelf());
    // Once taken, a further Collect() raises no request at all, so no second video could be
    // offered for the same cash.
    cash->Collect();  // paid once
    EXPECT_FALSE(hub->HasPendingRewarded());
    EXPECT_EQ(dollarsPaid, 500);
}

TEST_F(Pickups, BrokenPropsFallAndGoAfterTheirDelay) {
    // An infinite delay stands for a prop that breaks but is never removed.
    const float never = std::numeric_limits<float>::infinity();
    for (float delay : {2.0f, never}) {
        SCOPED_TRACE(delay);
        GameObject* go = GameObject::Create("Crate");
        auto* body = go->AddComponent<Rigidbody>();
        auto* prop = go->AddComponent<BreakableObject>();
        prop->_destroyDelay = delay;
        Frames(1);
        EXPECT_FALSE(body->useGravity());
        // The Ref turns false once the object is destroyed, so it can be tested after the delay,
        // when the raw pointer may dangle.
        Ref<GameObject> alive(go);
        // Called directly with a force of 5000, so no real joint has to be built and broken.
        prop->OnJointBreak(5000);
        EXPECT_TRUE(body->useGravity());
        Run(1.5);
        EXPECT_TRUE(alive);
        // 2.5 s have now passed since the break: beyond the 2 s delay, so that crate is gone,
        // while the infinite one is still there and is removed by hand below.
        Run(1.0);
        EXPECT_EQ(static_cast<bool>(alive), delay == never);
        if (alive) runtime.Destroy(go);
        Frames(1);
    }
}

}  // namespace
