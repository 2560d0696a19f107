// The city's shop, obstacles and area switches as the player meets them: the SHOP button opens
// the shop paused, a locked item says how to earn it, CLOSE resumes; the items show what is
// stored; driving into the port hides the traffic and opens the airfield, and back out again.
#include <gtest/gtest.h>

#include "controls/InputManager.h"
#include "levels/CarSwitchData.h"
#include "levels/pickups/CollidableObject.h"
#include "levels/shop/Shop.h"
#include "levels/shop/ShopItem.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

// Boots the city scene headless for one test and puts the shared state back afterwards. Input,
// stored prefs, car-switch data and the time scale outlive a single harness, so the constructor
// sets what the scene depends on before loading it, and the destructor undoes the pause and the
// input. Tests then drive the running scene through h and check it by object path.
struct City {
    City() {
        InputManager::Reset();
        Tarn_InputFeed::Reset();
        PlayerPrefs::SetString("CurrentScene", "City");
        // Both assignments hang on the if through the comma. A switch left pending by an earlier
        // test would otherwise start the car at the stored pose instead of the city's spawn.
        if (auto* d = Game::CarSwitchData::existing()) d->isSwitchingCars = false, d->JustEnteredGame = true;
        // Must be stored before LoadScene, as the tests expect the shop to come up with this one
        // item already unlocked.
        PlayerPrefs::SetInt("ItemStatus1", 1);  // earned on an earlier drive
        h.LoadScene("City");
        h.RunFor(0.5);
    }
    ~City() {
        // Runs on a failed ASSERT too: a test that stops while the shop is open would otherwise
        // leave the time scale at 0 for the next one.
        Time::SetTimeScale(1);
        InputManager::Reset();
        Tarn_InputFeed::Reset();
    }
    // A path that finds nothing counts as not shown, so false means either hidden or absent. An
    // inactive parent also makes it false.
    bool Shown(const char* path) {
        GameObject* go = h.runtime().Find(path);
        return go && go->activeInHierarchy();
    }
    HeadlessHarness h;
};

TEST(CityItems, TheShopOpensPausedShowsWhatIsStoredAndCloses) {
    City c;
    auto* shop = c.h.runtime().FindObjectOfType<Game::Shop>(true);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->_shopItems.size(), 6u);
    // The one is ItemStatus1, stored by the fixture.
    EXPECT_EQ(shop->UnlockedCount(), 1);
    EXPECT_FALSE(c.Shown("ShopCanvas/ShopPanel"));
    ASSERT_TRUE(UiTest::Click(c.h.runtime(), "ShopCanvas/ShopButton"));
    c.h.RunFrames(2);
    EXPECT_TRUE(c.Shown("ShopCanvas/ShopPanel"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(c.Shown("ShopCanvas/ShopPanel/Item1/Unlocked"));
    EXPECT_FALSE(c.Shown("ShopCanvas/ShopPanel/Item1/Locked"));
    // An item already owned can't be pressed again.
    EXPECT_FALSE(c.h.runtime().Find("ShopCanvas/ShopPanel/Item1")->GetComponent<Button>()->interactable());
    // A locked item still takes the click, which brings up the hint.
    ASSERT_TRUE(UiTest::Click(c.h.runtime(), "ShopCanvas/ShopPanel/Item4"));
    c.h.RunFrames(1);
    EXPECT_EQ(c.h.runtime().Find("ShopCanvas/ShopPanel/Hint")->GetComponent<Text>()->text,
              "COLLECT 50 COINS IN ONE DRIVE TO UNLOCK IT");
    ASSERT_TRUE(UiTest::Click(c.h.runtime(), "ShopCanvas/ShopPanel/Close"));
    c.h.RunFrames(2);
    EXPECT_FALSE(c.Shown("ShopCanvas/ShopPanel"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The street's obstacles are there to knock over.
    EXPECT_GE(c.h.runtime().FindObjectsOfType<Game::CollidableObject>().size(), 10u);
}

TEST(CityItems, ThePortHidesTheTrafficAndOpensTheAirfield) {
    City c;
    GameObject* player = c.h.runtime().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    // The tagged object may sit below the car's root, so the controller is looked up through its
    // parents.
    auto* car = player->GetComponentInParent<Tarn_CarController>();
    ASSERT_NE(car, nullptr);
    // The state before the move, so that the checks after it prove a change.
    EXPECT_TRUE(c.Shown("RampAssets/Traffic"));
    EXPECT_FALSE(c.Shown("RampAssets/Areas/Port/Airfield"));
    // x = 560 lies inside the port; the short run after the jump gives the area switch time to
    // react.
    car->transform()->SetPosition({560, 0.6f, 0});
    c.h.RunFor(0.3);
    EXPECT_FALSE(c.Shown("RampAssets/Traffic"));
    EXPECT_FALSE(c.Shown("RampAssets/LevelPoints"));
    EXPECT_TRUE(c.Shown("RampAssets/Areas/Port/Airfield"));
    // Back on the street, near where a plain city load starts the car (z about -120).
    car->transform()->SetPosition({2.5f, 0.6f, -120});
    c.h.RunFor(0.3);
    EXPECT_TRUE(c.Shown("RampAssets/Traffic"));
    EXPECT_TRUE(c.Shown("RampAssets/LevelPoints"));
    EXPECT_FALSE(c.Shown("RampAssets/Areas/Port/Airfield"));
}

}  // namespace
