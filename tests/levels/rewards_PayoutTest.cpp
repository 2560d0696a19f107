// The pay of a finished level through the whole result screen: the star sequence counts the
// money up, Claim pays it into the wallet, and the x2 button doubles it only after a rewarded
// video watched to the end on the local test network; a video closed early pays no extra.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/rewarded/RewardedConstraint.h"
#include "flow/LevelUtils.h"
#include "flow/PrefsKeys.h"
#include "garage/Currency.h"
#include "levels/rewards/RewardPopUp.h"
#include "levels/rewards/RewardedCash.h"
#include "levels/ui/LevelStatusPopUp.h"
#include "levels/ui/ResultWindows.h"
#include "platform/core/Application.h"
#include "platform/sdk/LocalAdScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"

using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Game;

namespace {

constexpr const char* kBody = "ResultCanvas/ResultWindow/Window/Body";
const std::string kDouble = std::string(kBody) + "/Multiplier/RewardButtons/Double";
const std::string kClaim = std::string(kBody) + "/Multiplier/RewardButtons/Claim";
const std::string kNext = std::string(kBody) + "/Navigation/Next";

class Payout : public AdsTest::AdsFixture {
protected:
    Payout() {
        Screen::SetSize(1920, 1080);
        LevelUtils::SetCurrentLevelWithType(LevelType::Parking, 2);
        GameObject::Create("Wallet")->AddComponent<Menu::Currency>();
    }

    // The facade with a rewarded video loaded, then the result screen of a level paying 500.
    void ShowResult(bool success) {
        ads = MakeFacade();
        ads->InitializeAds();
        ASSERT_TRUE(RunUntil([&] { return ads->IsRewardedAvailable(); }, 3));
        ResultWindowsSettings s;
        s.levelsReward = {100, 200, 500, 800};
        w = ResultWindows::Build(s);
        w.statusPopUp->Init(success);
        w.resultWindow->SetActive(true);
        RunFor(4);  // 2 s wait, then three stars 0.5 s apart; the count is done
        ASSERT_TRUE(UiTest::IsReachable(rt, kDouble));
    }
    int Dollars() const { return PlayerPrefs::GetInt("Dollars", 4500); }
    std::string Counter() const { return w.rewardedCash->_text->text; }

    UiTest::Systems systems{rt};
    Ads::AdInitializer* ads = nullptr;
    ResultWindows w;
};

TEST_F(Payout, ClaimPaysTheLevelRewardOnce) {
    ShowResult(true);
    EXPECT_EQ(Counter(), "500");
    ASSERT_TRUE(UiTest::Click(rt, kClaim));
    EXPECT_EQ(Dollars(), 5000);
    EXPECT_FALSE(w.rewardPopUp->_rewardButtons->activeSelf());
    // Next pays what is due; it was paid already.
    ASSERT_TRUE(UiTest::Click(rt, kNext));
    EXPECT_EQ(Dollars(), 5000);
    EXPECT_EQ(LevelUtils::GetCurrentLevelIndex(), 3);
    EXPECT_TRUE(LevelUtils::IsLevelCompleted(LevelType::Parking, 2));
}

TEST_F(Payout, ACompletedRewardedViewDoublesThePay) {
    ShowResult(true);
    ASSERT_TRUE(UiTest::Click(rt, kDouble));
    ASSERT_TRUE(RunUntil([&] { return net().ShownScreen() != nullptr; }, 2));
    // The video runs to the end and closes itself; the facade answers in a later frame.
    ASSERT_TRUE(RunUntil([&] { return !w.rewardPopUp->_rewardButtons->activeSelf(); }, 10));
    RunFor(1.5);  // the counter runs on to the doubled pay
    EXPECT_EQ(Counter(), "1000");
    EXPECT_EQ(w.rewardPopUp->TotalMoney(), 1000);
    ASSERT_TRUE(UiTest::Click(rt, kNext));
    EXPECT_EQ(Dollars(), 5500);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelResult_DoubleRewardLevelResult_DoubleReward_IsRewardedWatched"), 1);
}

TEST_F(Payout, AVideoClosedEarlyPaysNoExtraAndTheOfferStays) {
    ShowResult(true);
    ASSERT_TRUE(UiTest::Click(rt, kDouble));
    ASSERT_TRUE(RunUntil([&] { return net().ShownScreen() != nullptr; }, 2));
    RunFor(1);
    ASSERT_TRUE(UiTest::Click(rt, "LocalAds/Rewarded/Close"));
    RunFor(8);
    EXPECT_TRUE(w.rewardPopUp->_rewardButtons->activeSelf());
    EXPECT_EQ(Counter(), "500");
    ASSERT_TRUE(UiTest::Click(rt, kClaim));
    EXPECT_EQ(Dollars(), 5000);
}

TEST_F(Payout, ADoubledPayIsCreditedEvenWhenNextIsPressedMidCount) {
    ShowResult(false);  // time ran out: half the pay, 250
    EXPECT_EQ(Counter(), "250");
    ASSERT_TRUE(UiTest::Click(rt, kDouble));
    ASSERT_TRUE(RunUntil([&] { return !w.rewardPopUp->_rewardButtons->activeSelf(); }, 10));
    ASSERT_TRUE(UiTest::Click(rt, kNext));  // the multiplier count has not finished yet
    EXPECT_EQ(Dollars(), 5000);
}

// Pay shown is never lost: it is kept pending from the moment it is shown (doubled after a
// completed view) until it is claimed, and a wallet starting with some left credits it once.
TEST_F(Payout, ShownPayStaysPendingUntilClaimedAndAnotherWalletCreditsIt) {
    ShowResult(true);
    EXPECT_EQ(Menu::Currency::PendingDollars(), 500);
    ASSERT_TRUE(UiTest::Click(rt, kDouble));
    ASSERT_TRUE(RunUntil([&] { return !w.rewardPopUp->_rewardButtons->activeSelf(); }, 10));
    RunFor(1.5);
    EXPECT_EQ(Menu::Currency::PendingDollars(), 1000) << "the doubled pay is what is kept";
    // The game goes away here; the next wallet to start (the next launch's) pays it.
    Destroy(w.canvas->gameObject());
    for (Menu::Currency* c : rt.FindObjectsOfType<Menu::Currency>()) Destroy(c->gameObject());
    RunFor(0.1);
    GameObject::Create("NextLaunchWallet")->AddComponent<Menu::Currency>();
    RunFor(0.1);
    EXPECT_EQ(Dollars(), 5500);
    EXPECT_EQ(Menu::Currency::PendingDollars(), 0);
    GameObject::Create("AnotherWallet")->AddComponent<Menu::Currency>();
    RunFor(0.1);
    EXPECT_EQ(Dollars(), 5500) << "paid once";
}

TEST_F(Payout, ClaimedPayLeavesNothingPending) {
    ShowResult(true);
    ASSERT_TRUE(UiTest::Click(rt, kClaim));
    EXPECT_EQ(Dollars(), 5000);
    EXPECT_EQ(Menu::Currency::PendingDollars(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(std::string(PrefsKeys::PendingDollars)));
}

TEST_F(Payout, WithoutARewardedVideoTheDoubleButtonIsOff) {
    settings.localNetwork.fill = false;
    Apply();
    ads = MakeFacade();
    ads->InitializeAds();
    RunFor(1);
    ResultWindowsSettings s;
    s.levelsReward = {100, 200, 500};
    w = ResultWindows::Build(s);
    w.statusPopUp->Init(true);
    w.resultWindow->SetActive(true);
    RunFor(4);
    auto* button = rt.Find(kDouble)->GetComponent<Button>();
    EXPECT_FALSE(button->interactable());
    ASSERT_TRUE(UiTest::Click(rt, kClaim));
    EXPECT_EQ(Dollars(), 5000);
}

}  // namespace
