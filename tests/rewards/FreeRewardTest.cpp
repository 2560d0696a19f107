// The free reward: a completed video pays the announced cost once and shows the payout
// counting up; a video closed early or one that could not start pays nothing; the payout
// pop-up hears the cost whichever pop-up starts first; the offer's analytics.
#include <gtest/gtest.h>

#include "ads/rewarded/RewardedConstraint.h"
#include "analytics/AnalyticsFixture.h"
#include "garage/Currency.h"
#include "garage/menu/MenuUIEvents.h"
#include "garage/ui/UniqueId.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"
#include "rewards/FreeRewardButtons.h"
#include "rewards/FreeRewardPopup.h"

using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Menu;

namespace {

// Builds the free-reward scene and plays the ad's part by calling RewardedResult on the gate. A
// success travels from the gate through the watch button to the wallet and the payout pop-up,
// while the cost reaches button and payout from the offer at start. Make must finish its one frame
// before a test relies on that cost.
class FreeReward : public TarnTest::AnalyticsFixture {
protected:
    // Plain pointers into the scene. The struct destroys nothing, so a test that calls Make more
    // than once has to remove the objects itself.
    struct Parts {
        FreeRewardPopup* offer;
        FreeRewardFinishedPopup* payout;
        Ads::RewardedConstraint* gate;
        FreeRewardShowAdButton* watch;
        GameObject* wallet;
    };
    // The pop-ups in the given order of creation (so of start), with a 500 offer.
    Parts Make(bool payoutFirst) {
        // Zeroed first because the members are filled in a varying order. The lambda below
        // captures p by reference and writes into this same object.
        Parts p{};
        p.wallet = GameObject::Create("Wallet");
        p.wallet->AddComponent<Currency>();
        auto makePayout = [&] {
            GameObject* go = GameObject::Create("Payout");
            p.payout = go->AddComponent<FreeRewardFinishedPopup>();
            p.payout->_rewardText = GameObject::Create("Amount", go)->AddComponent<Text>();
        };
        if (payoutFirst) makePayout();
        p.offer = GameObject::Create("Offer")->AddComponent<FreeRewardPopup>();
        if (!payoutFirst) makePayout();
        GameObject* w = GameObject::Create("Watch");
        w->AddComponent<UI::UniqueId>()->Id = "FreeRewardTest";
        p.gate = w->AddComponent<Ads::RewardedConstraint>();
        p.gate->_rememberResult = false;
        p.watch = w->AddComponent<FreeRewardShowAdButton>();
        // One frame lets the components start. After it both pop-ups have hidden themselves and
        // the cost has been passed on.
        Frames(1);
        return p;
    }
    static std::string Label(FreeRewardFinishedPopup* p) { return p->_rewardText->text; }
    UiTest::Systems systems{rt};
};

TEST_F(FreeReward, AFullVideoPaysTheCostOnceAndTheCounterRunsUpToIt) {
    for (bool payoutFirst : {false, true}) {
        SCOPED_TRACE(payoutFirst ? "payout starts first" : "offer starts first");
        // Each pass needs the starting balance back, otherwise the second would add its payout to
        // the first one's total.
        PlayerPrefs::DeleteAll();
        Parts p = Make(payoutFirst);
        int finished = 0;
        // The handler refers to a counter local to this pass, while the event outlives it. That is
        // why the subscription is removed at the end of the pass.
        auto sub = MenuUIEvents::OnFreeRewardFinished.Subscribe([&] { ++finished; });
        EXPECT_FALSE(p.offer->gameObject()->activeSelf());
        EXPECT_FALSE(p.payout->gameObject()->activeSelf());
        EXPECT_EQ(p.payout->Cost(), 500);
        EXPECT_EQ(p.watch->_adCost, 500);

        p.gate->RewardedResult(true);
        // The starting balance of 4500 plus the offer's 500. The money is there at once and does
        // not wait for the counter on screen.
        EXPECT_EQ(PlayerPrefs::GetInt("Dollars", 0), 5000);
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(p.payout->gameObject()->activeSelf());
        EXPECT_EQ(Label(p.payout), "0");  // before the count
        Frames(30);
        // Parsing also checks the text: std::stoi throws if the label does not begin with a
        // number, and that fails the test.
        const int midway = std::stoi(Label(p.payout));
        EXPECT_GT(midway, 0);
        EXPECT_LT(midway, 500);
        // Seventy frames in all since the result, enough for the count to finish exactly on the
        // cost and not overshoot it.
        Frames(40);
        EXPECT_EQ(Label(p.payout), "500");
        MenuUIEvents::OnFreeRewardFinished.Unsubscribe(sub);
        // The objects of this pass must go before the next set is made, or old pop-ups and buttons
        // would still hear the shared events.
        for (GameObject* go :
             {p.offer->gameObject(), p.payout->gameObject(), p.watch->gameObject(), p.wallet})
            rt.DestroyImmediate(go);
    }
}

TEST_F(FreeReward, AnAbortedOrFailedVideoPaysNothing) {
    Parts p = Make(false);
    int finished = 0;
    auto sub = MenuUIEvents::OnFreeRewardFinished.Subscribe([&] { ++finished; });
    p.gate->RewardedResult(false);  // could not start
    p.watch->ShowAd();              // no ad service here: the view fails at once
    // Gives a late answer or a delayed payout time to show up before the balance is checked.
    Frames(10);
    // Holds both when the key is absent and when the untouched starting balance has been stored.
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars", 4500), 4500);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(p.watch->Paid(), 0);
    EXPECT_FALSE(p.payout->gameObject()->activeSelf());
    MenuUIEvents::OnFreeRewardFinished.Unsubscribe(sub);
}

TEST_F(FreeReward, OfferOpensAndClosesThroughTheBusAndReportsItsButtons) {
    StartProductSink();
    Parts p = Make(false);
    // The button is a temporary without a game object or any link to the offer, so the request can
    // only arrive through the shared event.
    FreeRewardShowPopupButton().ShowPopUp();
    EXPECT_TRUE(p.offer->gameObject()->activeSelf());
    FreeRewardCancelButton().HidePopUp();
    EXPECT_FALSE(p.offer->gameObject()->activeSelf());
    p.offer->SendEventOpen();
    p.offer->SendEventWatch();
    p.offer->SendEventNoThanks();
    // The whole list is compared, so opening and closing above must send nothing themselves. Only
    // the three explicit calls report, in call order.
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            R"({"event":"Plusik","properties":{"ButtonName":"Plusik"}})",
                            R"({"event":"PlusikActivity","properties":{"ButtonName":"Watch"}})",
                            R"({"event":"PlusikActivity","properties":{"ButtonName":"NoThanks"}})"}));
}

}  // namespace
