// The roster and its selection: first launch, wrap in both directions with the analytics
// index before the move, ownership only growing, "CarIndex" kept only for owned cars, the
// purchase table (short by one, exact, VIP in coins) and the play button's single listener.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "analytics/AnalyticsEvents.h"
#include "analytics/CarSelectionAnalytics.h"
#include "garage/Currency.h"
#include "garage/menu/BuyButton.h"
#include "garage/menu/CarCatalog.h"
#include "garage/menu/CarSelection.h"
#include "garage/menu/MenuUIEvents.h"
#include "garage/menu/PlayButton.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "support/TestSupport.h"

using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Menu;

namespace {

// Drives a car roster in a fresh runtime and checks what browsing, unlocking and buying leave in
// PlayerPrefs, in the static events and in the car objects. The fixture wipes the preferences
// around each test, because ownership, money and the selected index are stored there and would
// carry over. Make puts the wallet and analytics in place, fills the roster and then runs one
// frame, so a test receives a selection that has already started. Listeners on static events
// capture locals, so they are unsubscribed before those locals go out of scope. The two
// RosterContent tests skip the fixture and load the catalogue from JSON files.
class Roster : public ::testing::Test {
protected:
    Roster() { PlayerPrefs::DeleteAll(); }
    ~Roster() override { PlayerPrefs::DeleteAll(); }

    // n cars: car i costs 1000 * i dollars; the cars listed in vip cost 50 coins.
    CarSelection* Make(int n, std::vector<int> vip = {}) {
        // A test that needs money must write "Dollars" and "Coins" before calling Make, as the
        // purchase table does.
        GameObject::Create("Wallet")->AddComponent<Currency>();
        GameObject* go = GameObject::Create("CarSelection");
        analytics = go->AddComponent<Analytics::CarSelectionAnalytics>();
        auto* s = go->AddComponent<CarSelection>();
        s->_carSelectionAnalytics = analytics;
        for (int i = 0; i < n; ++i) {
            Car c;
            c.Cost = 1000 * i;
            // A VIP index replaces the dollar price set above: with vip = {5}, car 5 costs 50
            // coins instead of 5000 dollars.
            for (int v : vip)
                if (v == i) c.Vip = true, c.Cost = 50;
            s->_cars.push_back(c);
        }
        // The roster must be complete before this frame, since the car objects exist once it has
        // run: with n = 3, Cars then holds three entries.
        rt.Frame(1.0 / 60);
        return s;
    }
    // Members outlive the destructor body and are built before the constructor body, so both wipes
    // of the preferences run while this runtime exists.
    Runtime rt;
    LogCapture logs;
    Analytics::CarSelectionAnalytics* analytics = nullptr;
};

TEST_F(Roster, FirstLaunchOwnsAndShowsCarZero) {
    std::vector<std::string> seen;
    // Subscribed before Make, because the event for car 0 is raised while the selection starts up;
    // subscribing later would leave seen empty.
    auto sub = MenuUIEvents::ChoseUnlockedCar.Subscribe(
        [&](const CarEntity& e) { seen.push_back("owned " + std::to_string(e.CarData.Index)); });
    CarSelection* s = Make(3);
    MenuUIEvents::ChoseUnlockedCar.Unsubscribe(sub);
    EXPECT_EQ(s->GetCarIndex(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("BoughtCar0", 0), 1);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("CarIndex", -1), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"owned 0"}));
    ASSERT_EQ(s->Cars.size(), 3u);
    EXPECT_TRUE(s->Cars[0]->activeSelf());
    EXPECT_FALSE(s->Cars[1]->activeSelf());
}

TEST_F(Roster, ArrowsWrapAndReportTheIndexBeforeTheMove) {
    CarSelection* s = Make(6);
    std::vector<std::string> sent;
    // Subscribed after Make, so that only the three arrow presses are recorded and not the
    // start-up.
    auto sub = Analytics::AnalyticsEvents::OnParametrisedEventTriggered.Subscribe(
        [&](const std::string&, const std::optional<std::string>&, const std::optional<std::string>& v) {
            sent.push_back(v.value_or(""));
        });
    struct Step {
        bool right;
        int shown;
    };
    // 0 -> left wraps to 5 -> right wraps to 0 -> right 1.
    for (Step st : {Step{false, 5}, Step{true, 0}, Step{true, 1}}) {
        st.right ? s->SelectRight() : s->SelectLeft();
        EXPECT_EQ(s->GetCarIndex(), st.shown);
        // The whole row is checked after each press, so a car left visible from the previous step
        // fails the test too.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(s->Cars[static_cast<size_t>(i)]->activeSelf(), i == st.shown);
    }
    Analytics::AnalyticsEvents::OnParametrisedEventTriggered.Unsubscribe(sub);
    // Each value is the car being left: 0 on the way to 5, 5 on the way to 0, and 0 on the way to
    // 1.
    EXPECT_EQ(sent, (std::vector<std::string>{"0", "5", "0"}));
    // Browsing locked cars never stores one the player cannot drive.
    EXPECT_EQ(PlayerPrefs::GetInt("CarIndex", -1), 0);
}

TEST_F(Roster, UnlockKeepsOrChangesTheSelectionAndAlwaysAnnounces) {
    CarSelection* s = Make(4);
    std::vector<int> unlocked;
    auto sub = CarSelection::CarUnlocked.Subscribe([&](int i) { unlocked.push_back(i); });
    s->UnlockCar(2, false);  // a daily reward: the shown car stays
    EXPECT_EQ(s->GetCarIndex(), 0);
    EXPECT_TRUE(CarSelection::IsCarUnlocked(2));
    s->UnlockCar(2, false);  // already owned: announced again
    s->UnlockCar(3, true);
    EXPECT_EQ(s->GetCarIndex(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("CarIndex", -1), 3);
    // Four cars give the valid indices 0..3, so 9 must neither move the selection nor reach the
    // CarUnlocked listener.
    s->UnlockCar(9, true);  // outside the roster: refused, logged
    CarSelection::CarUnlocked.Unsubscribe(sub);
    EXPECT_EQ(unlocked, (std::vector<int>{2, 2, 3}));
    EXPECT_EQ(s->GetCarIndex(), 3);
    EXPECT_FALSE(logs.Errors().empty());
}

TEST_F(Roster, SilentUnlockShowsAsOwnedOnTheNextVisit) {
    // This static call needs no CarSelection instance. It has to come before Make, so that the
    // selection starts with car 2 already owned.
    CarSelection::UnlockCarSilent(2);  // a reward pickup in a level, no garage alive
    CarSelection* s = Make(3);
    bool owned = false;
    auto sub =
        MenuUIEvents::ChoseUnlockedCar.Subscribe([&](const CarEntity& e) { owned = e.CarData.Index == 2; });
    // From car 0 of three, the first left wraps to 2 and the second lands on 1. The lambda assigns
    // instead of accumulating, so an event for another owned car after car 2 would set owned back
    // to false.
    s->SelectLeft();
    s->SelectLeft();
    MenuUIEvents::ChoseUnlockedCar.Unsubscribe(sub);
    EXPECT_EQ(s->GetCarIndex(), 1);
    // The subscription has ended, so owned still holds the result of the first pass over car 2;
    // this step ends the browsing on that car.
    s->SelectRight();
    EXPECT_TRUE(owned);
    EXPECT_EQ(PlayerPrefs::GetInt("CarIndex", -1), 2);
}

// One attempt to buy car 5. The first amounts are the wallet before it, the After pair what
// PlayerPrefs must hold afterwards. A refused row repeats its starting amounts, because a refusal
// takes nothing, and a paid VIP row lowers the coins alone: 60 - 50 = 10.
struct PurchaseCase {
    const char* name;
    int dollars, coins;
    bool vip;
    bool bought;
    int dollarsAfter, coinsAfter;
};

TEST_F(Roster, PurchaseTable) {
    for (PurchaseCase c : {PurchaseCase{"short by one", 4999, 0, false, false, 4999, 0},
                           PurchaseCase{"exact price", 5000, 0, false, true, 0, 0},
                           PurchaseCase{"VIP in coins", 5000, 60, true, true, 5000, 10},
                           PurchaseCase{"VIP short of coins", 99999, 49, true, false, 99999, 49}}) {
        SCOPED_TRACE(c.name);
        // All rows run inside one fixture, so the car and money stored by the previous row must be
        // cleared here.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("Dollars", c.dollars);
        PlayerPrefs::SetInt("Coins", c.coins);
        CarSelection* s = c.vip ? Make(6, {5}) : Make(6);  // car 5: 5000 dollars, or 50 coins
        auto* buy = GameObject::Create("Buy")->AddComponent<BuyCarButton>();
        buy->_carSelection = s;
        int failed = 0, succeeded = 0, tryUnlock = 0;
        buy->_purchaseFailed.AddListener([&] { ++failed; });
        buy->_purchaseSuccessful.AddListener([&] { ++succeeded; });
        // The comparison adds 1 for a "TryCarUnlock" event and 0 for other events, which may
        // arrive through the same channel.
        auto sub = Analytics::AnalyticsEvents::OnSingleEventTriggered.Subscribe(
            [&](const std::string& e) { tryUnlock += e == "TryCarUnlock"; });
        s->ChangeCarIndexTo(5);
        // Gives the button the entity of car 5 before the confirmation is sent. The results are
        // checked right after that, with no frame in between.
        buy->UpdateButtonValue(s->Entity(5));
        buy->SendConfirmation();
        Analytics::AnalyticsEvents::OnSingleEventTriggered.Unsubscribe(sub);
        EXPECT_EQ(CarSelection::IsCarUnlocked(5), c.bought);
        EXPECT_EQ(s->GetCarIndex(), 5);
        // The shown car is 5 in either outcome, but the stored index moves there only with
        // ownership; after a refusal it is still the 0 written at first launch.
        EXPECT_EQ(PlayerPrefs::GetInt("CarIndex", -1), c.bought ? 5 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("Dollars", -1), c.dollarsAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), c.coinsAfter);
        EXPECT_EQ(succeeded, c.bought ? 1 : 0);
        EXPECT_EQ(failed, c.bought ? 0 : 1);
        EXPECT_EQ(tryUnlock, c.bought ? 0 : 1);
        // Removes this row's objects and runs a frame, so that the next row's selection, wallet
        // and button are the only ones in the shared runtime.
        for (auto* o : rt.FindObjectsOfType<CarSelection>()) Destroy(o->gameObject());
        for (auto* o : rt.FindObjectsOfType<Currency>()) Destroy(o->gameObject());
        Destroy(buy->gameObject());
        rt.Frame(1.0 / 60);
    }
}

TEST_F(Roster, PlayButtonKeepsOneListenerThroughEveryMode) {
    GameObject* go = GameObject::Create("Play");
    auto* button = go->AddComponent<Button>();
    auto* buy = go->AddComponent<BuyCarButton>();
    auto* play = go->AddComponent<PlayButton>();
    int played = 0, unlocked = 0;
    play->_play.AddListener([&] { ++played; });
    play->_unlockCar.AddListener([&] { ++unlocked; });
    // The play button is set up before the selection exists, so the first frame starts them
    // together and car 0 already puts the button in play mode.
    CarSelection* s = Make(3);
    EXPECT_EQ(button->onClick.ListenerCount(), 1);
    EXPECT_FALSE(buy->enabled());
    s->SelectRight();
    EXPECT_EQ(button->onClick.ListenerCount(), 1);
    EXPECT_TRUE(buy->enabled());
    button->onClick.Invoke();
    s->SelectLeft();
    EXPECT_EQ(button->onClick.ListenerCount(), 1);
    button->onClick.Invoke();
    // One click was made on locked car 1 and one on owned car 0. A listener left over from an
    // earlier mode would raise one of these counts to 2.
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(played, 1);
}

TEST(RosterContent, ShippedRosterHasEightCarsAcrossClassesWithAFreeStarter) {
    Application::SetAssetsPath(std::string(TARN_SOURCE_DIR) + "/assets");
    LogCapture logs;
    std::vector<Car> cars = CarCatalog::LoadDefault();
    ASSERT_GE(cars.size(), 8u);
    // The text after << is evaluated only when the check fails, so Errors()[0] is not read from an
    // empty list.
    EXPECT_TRUE(logs.Errors().empty()) << logs.Errors()[0];
    EXPECT_EQ(cars[0].Cost, 0);
    EXPECT_FALSE(cars[0].Vip);
    std::set<std::string> ids;
    bool vip = false, ad = false;
    for (const Car& c : cars) {
        ids.insert(c.setup.id);
        vip = vip || c.Vip;
        ad = ad || (c.AdConstrained && c.AdsAmount > 0);
    }
    // A set drops duplicates, so two cars sharing an id would make it smaller than the roster.
    EXPECT_EQ(ids.size(), cars.size());
    EXPECT_TRUE(vip);
    EXPECT_TRUE(ad);
}

TEST(RosterContent, BadFieldsAreNamedAndTakeSafeDefaults) {
    TarnTest::TempDir dir;
    std::ofstream(dir / "a.json") << R"({"id":"a"})";
    std::ofstream(dir / "roster.json")
        << R"({"cars":[{"file":"a.json","cost":100},{"file":"a.json","cost":-5,"adConstrained":true,"adsAmount":0}]})";
    LogCapture logs;
    std::vector<Car> cars = CarCatalog::Load((dir / "roster.json").string());
    ASSERT_EQ(cars.size(), 2u);
    EXPECT_EQ(cars[0].Cost, 0);  // the starter is free
    EXPECT_EQ(cars[1].Cost, 0);
    // An ad count of 0 is raised to 1, so the car still takes one view to unlock.
    EXPECT_EQ(cars[1].AdsAmount, 1);
    EXPECT_EQ(cars[1].AdsWatched(), 0);
    // Car 0 is not ad-constrained, and -1 sets it apart from an ad car with no views yet, which
    // gives 0.
    EXPECT_EQ(cars[0].AdsWatched(), -1);
    int named = 0;  // the car file's own complaints come too; count the roster's
    for (const std::string& e : logs.Errors()) named += e.find("roster.json: car ") != std::string::npos;
    EXPECT_EQ(named, 3);  // the starter's price, the negative cost, the ad count
}

}  // namespace
