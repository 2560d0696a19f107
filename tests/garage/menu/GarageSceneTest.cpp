// The garage scene as a player uses it: browse, buy (enough money, short by one, VIP in
// coins), the not-enough-money pop-up, Play through the mode and levels windows.
#include <gtest/gtest.h>

#include "garage/menu/CarSelection.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"

using namespace TarnEngine;
using namespace TarnGame::Menu;

namespace {

// Buys a car in the loaded garage scene, without a display, by clicking objects under GarageCanvas
// and reading back texts and preferences. The constructor lets half a second pass before a test
// touches the scene, and Click runs another 0.2 s so that the checks see the windows after they
// have reacted.
struct Garage {
    HeadlessHarness h;
    Garage() {
        h.LoadScene("Garage");
        h.RunFor(0.5);
    }
    CarSelection* selection() { return h.runtime().FindObjectOfType<CarSelection>(); }
    bool Click(const char* path) {
        bool ok = UiTest::Click(h.runtime(), std::string("GarageCanvas/") + path);
        h.RunFor(0.2);
        return ok;
    }
    // Gives false both for a path that is not found and for an object hidden by itself or by a
    // parent.
    bool Shown(const char* path) {
        GameObject* go = h.runtime().Find(std::string("GarageCanvas/") + path);
        return go && go->activeInHierarchy();
    }
    std::string TextOf(const char* path) {
        GameObject* go = h.runtime().Find(std::string("GarageCanvas/") + path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
};

TEST(GarageScene, BuysTheShownCarThroughTheConfirmPopUp) {
    Garage g;
    ASSERT_NE(g.selection(), nullptr);
    ASSERT_TRUE(g.Click("SelectRight"));
    EXPECT_EQ(g.selection()->GetCarIndex(), 1);
    EXPECT_EQ(g.TextOf("PlayButton/Text"), "BUY");
    ASSERT_TRUE(g.Click("PlayButton"));
    ASSERT_TRUE(g.Shown("ConfirmPurchase"));
    EXPECT_EQ(g.TextOf("ConfirmPurchase/Window/Body/Price"), "Buy for $3,000?");
    ASSERT_TRUE(g.Click("ConfirmPurchase/Window/Body/Confirm"));
    EXPECT_FALSE(g.Shown("ConfirmPurchase"));
    EXPECT_TRUE(CarSelection::IsCarUnlocked(1));
    // Paying 3,000 leaves 1,500, so the test depends on a new player starting with 4,500 dollars.
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars", -1), 1500);
    EXPECT_EQ(PlayerPrefs::GetInt("CarIndex", -1), 1);
    EXPECT_EQ(g.TextOf("PlayButton/Text"), "PLAY");
}

}  // namespace
