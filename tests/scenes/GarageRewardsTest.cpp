// The garage's bottom-bar windows as a player uses them: the shop buys a pack once through the
// local test store (and nothing when the store declines); the free-reward slot shakes without a
// video, and with one it carries a red dot, plays the video and pays the offer once; the rate
// and store slots open the game's store page through the URL opener.
#include <gtest/gtest.h>

#include "ads/AdInitializer.h"
#include "ads/IronSourceFactory.h"
#include "garage/menu/Downbar.h"
#include "garage/menu/LinkButton.h"
#include "garage/menu/ShopAnimations.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/net/UrlOpener.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/LocalTestStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

// Plays through the garage's bottom bar on a headless harness and compares window visibility,
// label text and saved balances after each step. Garage does the shared setup, and its helpers
// take paths relative to GarageCanvas. When a test asks for a video, the ads are started and
// awaited before the scene loads, so the garage opens with one ready. The store is static state
// that outlives a garage, so it is reset before each one; the late-approval test drives the
// harness directly because its purchase must come before the scene.
struct Garage {
    HeadlessHarness h;
    // withVideo: the ad facade starts first and has a rewarded video loaded.
    explicit Garage(bool withVideo = false) {
        Store::Use(nullptr);
        h.runtime();
        if (withVideo) {
            GameObject* go = GameObject::Create("Ads");
            go->AddComponent<Ads::IronSourceFactory>();
            auto* ads = go->AddComponent<Ads::AdInitializer>();
            ads->InitializeAds();
            // The fatal ASSERT macros cannot be used in a constructor, so a video that never loads
            // is recorded as a failure and the test carries on.
            EXPECT_TRUE(h.RunUntil([ads] { return ads->IsRewardedAvailable(); }, 5));
        }
        h.LoadScene("Garage");
        h.RunFor(0.5);
    }
    // The result says whether the click was delivered; the short run afterwards lets its effects
    // show before the caller looks.
    bool Click(const std::string& path) {
        bool ok = UiTest::Click(h.runtime(), "GarageCanvas/" + path);
        h.RunFor(0.1);
        return ok;
    }
    GameObject* Find(const std::string& path) { return h.runtime().Find("GarageCanvas/" + path); }
    // A missing object and one under an inactive parent both count as not shown.
    bool Shown(const std::string& path) {
        GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        GameObject* go = Find(path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // The fallback is the opening balance, which applies until a balance has been saved.
    int Dollars() { return PlayerPrefs::GetInt("Dollars", 4500); }
    int Coins() { return PlayerPrefs::GetInt("Coins", 0); }
};

const std::string kArea = "Shop/Area/";

TEST(GarageShop, OpensBuysAPackOnceAndADeclinedPurchasePaysNothing) {
    Garage g;
    auto* shop = g.Find("Shop")->GetComponent<Menu::ShopAnimations>();
    // Asks whether a pointer could hit the button, which must be false while the shop is closed
    // even if the object exists.
    EXPECT_FALSE(UiTest::IsReachable(g.h.runtime(), "GarageCanvas/" + kArea + "TopRow/dollars_small/Buy"));
    ASSERT_TRUE(g.Click("Downbar/Shop"));
    g.h.RunFor(1.4);  // fade, then the rows slide in
    EXPECT_FLOAT_EQ(shop->canvasGroup()->alpha, 1);
    EXPECT_TRUE(g.Shown(kArea + "Back"));
    EXPECT_TRUE(g.Shown(kArea + "TestStore"));

    ASSERT_TRUE(g.Click(kArea + "TopRow/dollars_small/Buy"));
    // The result is ignored because only the effect matters, and the coin balance checked below
    // must stay at 0.
    g.Click(kArea + "BottomRow/coins_small/Buy");  // one purchase at a time: this tap does nothing
    g.h.RunFor(0.5);
    // The opening 4500 plus the pack's 5000; a second payment would give 14500.
    EXPECT_EQ(g.Dollars(), 9500);
    EXPECT_EQ(g.Coins(), 0);
    EXPECT_EQ(g.TextOf(kArea + "Status"), "+5,000 dollars");
    // Nothing may stay open in the store, because the next garage credits whatever is still
    // unconsumed.
    EXPECT_TRUE(Store::Current().Unconsumed().empty());

    ASSERT_TRUE(g.Click(kArea + "TestAnswer"));  // the test store now declines
    ASSERT_TRUE(g.Click(kArea + "BottomRow/coins_small/Buy"));
    g.h.RunFor(0.5);
    EXPECT_EQ(g.Coins(), 0);
    EXPECT_EQ(g.TextOf(kArea + "Status"), "Purchase failed: declined by the test store");
    EXPECT_EQ(g.TextOf(kArea + "TestAnswer/Text"), "TEST STORE DECLINES");

    ASSERT_TRUE(g.Click(kArea + "Back"));
    g.h.RunFor(1.2);
    EXPECT_FLOAT_EQ(shop->canvasGroup()->alpha, 0);
    // An invisible shop that still blocked raycasts would swallow taps meant for the garage
    // beneath, which the reachability check on the play button also covers.
    EXPECT_FALSE(shop->canvasGroup()->blocksRaycasts);
    EXPECT_TRUE(UiTest::IsReachable(g.h.runtime(), "GarageCanvas/PlayButton"));
}

TEST(GarageShop, APurchaseApprovedAfterTheShopClosedIsCreditedByTheNextGarage) {
    Store::Use(nullptr);
    {
        // The inner scope destroys the harness before the store is reset for later tests.
        HeadlessHarness h;
        h.runtime();
        Store::Current().Purchase("coins_medium");  // answered while no shop listens
        h.RunFor(0.5);
        // Without a purchase really waiting here, the credit checked below would prove nothing.
        ASSERT_EQ(Store::Current().Unconsumed().size(), 1u);
        h.LoadScene("Garage");
        h.RunFor(0.5);
        EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 160);
        EXPECT_TRUE(Store::Current().Unconsumed().empty());
        h.LoadScene("Garage");  // nothing is credited twice
        h.RunFor(0.5);
        EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 160);
    }
    Store::Use(nullptr);
}

TEST(GarageFreeReward, WithoutAVideoTheSlotShakesAndOffersNothing) {
    Garage g;
    auto* bar = g.Find("Downbar")->GetComponent<Menu::Downbar>();
    EXPECT_FALSE(bar->IsReady("FreeReward"));
    // Clicks through UiTest directly, since the helper's extra 0.1 seconds would move the reading
    // past the 0.05 seconds at which the tilt is measured.
    ASSERT_TRUE(UiTest::Click(g.h.runtime(), "GarageCanvas/Downbar/FreeReward"));
    g.h.RunFor(0.05);
    // The absolute value accepts a tilt to either side.
    EXPECT_GT(std::abs(g.Find("Downbar/FreeReward")->transform.localEulerAngles().z), 1.0f);
    EXPECT_FALSE(g.Shown("FreeReward"));
    g.h.RunFor(1);
    EXPECT_NEAR(g.Find("Downbar/FreeReward")->transform.localEulerAngles().z, 0, 1e-3);
}

TEST(GarageFreeReward, AVideoWatchedToTheEndPaysTheOfferOnce) {
    Garage g(true);
    auto* bar = g.Find("Downbar")->GetComponent<Menu::Downbar>();
    EXPECT_TRUE(bar->IsReady("FreeReward"));
    EXPECT_TRUE(g.Shown("Downbar/FreeReward/Dot"));
    ASSERT_TRUE(g.Click("Downbar/FreeReward"));
    ASSERT_TRUE(g.Shown("FreeReward"));
    EXPECT_EQ(g.TextOf("FreeReward/Window/Body/Amount"), "500");
    ASSERT_TRUE(g.Click("FreeReward/Window/Body/Watch"));
    EXPECT_FALSE(g.Shown("FreeReward"));
    ASSERT_TRUE(g.h.RunUntil([&] { return g.Shown("FreeRewardFinished"); }, 12));
    // The balance is already 4500 + 500 before Collect is pressed, so the end of the video pays
    // and Collect only closes the window. The same figure is checked again afterwards to catch a
    // second payment.
    EXPECT_EQ(g.Dollars(), 5000);
    g.h.RunFor(1.2);
    EXPECT_EQ(g.TextOf("FreeRewardFinished/Window/Body/Amount"), "500");
    ASSERT_TRUE(g.Click("FreeRewardFinished/Window/Body/Collect"));
    EXPECT_FALSE(g.Shown("FreeRewardFinished"));
    g.h.RunFor(3);
    EXPECT_EQ(g.Dollars(), 5000);
}

TEST(GarageShop, TheShopVideoPaysItsCoinsOnce) {
    Garage g(true);
    ASSERT_TRUE(g.Click("Downbar/Shop"));
    g.h.RunFor(1.4);
    ASSERT_TRUE(g.Click(kArea + "FreeCoins"));
    ASSERT_TRUE(g.h.RunUntil([&] { return g.Coins() > 0; }, 12));
    // The wait above ends at the first coins, so the extra time gives a repeated payment the
    // chance to show up as 50.
    g.h.RunFor(2);
    EXPECT_EQ(g.Coins(), 25);
    EXPECT_EQ(g.TextOf(kArea + "Status"), "+25 coins");
}

TEST(GarageRating, RateAndStoreSlotsOpenTheStorePage) {
    Garage g;
    RecordingUrlOpener* rec = RecordingUrlOpener::CurrentRecorder();
    ASSERT_NE(rec, nullptr);
    // Drops anything recorded while the scene loaded, so the counts below start from zero.
    rec->Clear();
    // The expected address comes from LinkButton itself, so the test keeps no copy that could go
    // stale.
    const std::string page = Menu::LinkButton::RatePageUrl();
    ASSERT_TRUE(g.Click("Downbar/Link"));
    EXPECT_EQ(rec->opened(), std::vector<std::string>{page});

    ASSERT_TRUE(g.Click("Downbar/Rate"));
    ASSERT_TRUE(g.Shown("RatePopUp"));
    g.Click("RatePopUp/Window/Body/Submit");  // no star yet: nothing
    EXPECT_TRUE(g.Shown("RatePopUp"));
    EXPECT_TRUE(rec->opened().size() == 1);
    ASSERT_TRUE(g.Click("RatePopUp/Window/Body/Stars/Star4"));
    ASSERT_TRUE(g.Click("RatePopUp/Window/Body/Submit"));
    EXPECT_FALSE(g.Shown("RatePopUp"));
    // One entry comes from the link slot and one from the four-star rating; the submit without a
    // star added none.
    EXPECT_EQ(rec->opened(), (std::vector<std::string>{page, page}));

    ASSERT_TRUE(g.Click("Downbar/Rate"));  // three stars: thanked, no store
    ASSERT_TRUE(g.Click("RatePopUp/Window/Body/Stars/Star3"));
    ASSERT_TRUE(g.Click("RatePopUp/Window/Body/Submit"));
    EXPECT_EQ(rec->opened().size(), 2u);
}

}  // namespace
