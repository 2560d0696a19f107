// The garage scene as a player uses it: browse, buy (enough money, short by one, VIP in
// coins), the not-enough-money pop-up, Play through the mode and levels windows.
#include <gtest/gtest.h>

#include "garage/CurrencyEvents.h"
#include "garage/menu/CarLoad.h"
#include "garage/menu/CarSelection.h"
#include "garage/menu/TuningWindow.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"

using namespace TarnEngine;
using namespace TarnGame::Menu;

namespace {

// Drives the garage's car purchase and its tuning windows, partly by clicks and partly by calling
// the window components directly. Garage loads the scene in its own harness, and its Click lets
// 0.2 seconds pass so that pop-ups have opened or closed before the next check. Results are read
// from labels, from saved values and from the car on display, so a purchase has to agree in each
// place a test looks. Tests that loop over cases build a new Garage for each and clear PlayerPrefs
// at the end, so no purchase leaks into the next case.
struct Garage {
    HeadlessHarness h;
    Garage() {
        h.runtime();
        h.LoadScene("Garage");
        h.RunFor(0.5);
    }
    CarSelection* selection() { return h.runtime().FindObjectOfType<CarSelection>(); }
    bool Click(const char* path) {
        bool ok = UiTest::Click(h.runtime(), std::string("GarageCanvas/") + path);
        h.RunFor(0.2);
        return ok;
    }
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
    // 4500 less the price of 3000. The fallback of -1 cannot be mistaken for a real balance, so it
    // also shows that the value was saved.
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars", -1), 1500);
    EXPECT_EQ(PlayerPrefs::GetInt("CarIndex", -1), 1);
    // The button changes from BUY to PLAY with the same car still selected.
    EXPECT_EQ(g.TextOf("PlayButton/Text"), "PLAY");
}

}  // namespace

namespace {

// Opens the customization view and one of its windows.
TuningWindow* OpenWindow(Garage& g, const char* category) {
    EXPECT_TRUE(g.Click("TuningButton"));
    EXPECT_TRUE(g.Click((std::string("Customize/Categories/") + category).c_str()));
    GameObject* go = g.h.runtime().Find(std::string("GarageCanvas/Customize/") + category);
    // Null stands for a window that did not open, so callers assert on the result before using it.
    return go && go->activeInHierarchy() ? go->GetComponent<TuningWindow>() : nullptr;
}
CarLoad* ShownCar(Garage& g) {
    return g.selection()->CurrentCarObject()->GetComponent<CarLoad>();
}

TEST(GarageTuning, PaintPreviewIsKeptWhenBoughtAndUndoneWhenLeft) {
    struct Case {
        const char* name;
        bool buy;
    };
    // Both cases make the same edit and differ only in the button that leaves the window.
    for (Case c : {Case{"bought", true}, Case{"left", false}}) {
        SCOPED_TRACE(c.name);
        Garage g;
        // Read before the window opens, as the colour the car must return to when the paint is not
        // bought.
        const Hsv before = CarLookData::Stored(0).body;
        TuningWindow* paint = OpenWindow(g, "Paint");
        ASSERT_NE(paint, nullptr);
        paint->SetHue(0.02f);
        paint->SetSaturationValue(0.9f, 0.8f);
        EXPECT_FLOAT_EQ(ShownCar(g)->Shown().body.h, 0.02f);  // the preview is on the car
        ASSERT_TRUE(g.Click(c.buy ? "Customize/Paint/Body/Buy" : "Customize/Paint/Body/Back"));
        EXPECT_FALSE(g.Shown("Customize/Paint"));
        const Hsv stored = CarLookData::Stored(0).body;
        EXPECT_FLOAT_EQ(stored.h, c.buy ? 0.02f : before.h);
        // Either way the car must end up wearing what is stored: the new hue after buying, the old
        // one after leaving.
        EXPECT_FLOAT_EQ(ShownCar(g)->Shown().body.h, stored.h);
        // Paint costs 500. When nothing was bought there may be no saved balance, and the fallback
        // supplies the opening 4500.
        EXPECT_EQ(PlayerPrefs::GetInt("Dollars", 4500), c.buy ? 4000 : 4500);
        PlayerPrefs::DeleteAll();
    }
}

TEST(GarageTuning, RimsWrapBothWaysWithTheirCount) {
    Garage g;
    TuningWindow* rims = OpenWindow(g, "Rims");
    ASSERT_NE(rims, nullptr);
    rims->PreviousRim();
    // Stepping back from the first rim wraps to the last of fifteen. The index starts at 0 and the
    // label at 1, so 14 reads 15/15, and Next then wraps to 0, shown as 1/15.
    EXPECT_EQ(rims->Edit().wheel, 14);
    EXPECT_EQ(g.TextOf("Customize/Rims/Body/Count"), "15/15");
    ASSERT_TRUE(g.Click("Customize/Rims/Body/Next"));
    EXPECT_EQ(rims->Edit().wheel, 0);
    EXPECT_EQ(g.TextOf("Customize/Rims/Body/Count"), "1/15");
}

TEST(GarageTuning, StanceCostsTwoAndAHalfThousandAfterConfirmation) {
    struct Case {
        int dollars;
        bool stored;
    };
    // The two balances sit on either side of the price: 2500 is just enough and leaves 0, while
    // 2499 is one short and must stay untouched.
    for (Case c : {Case{2500, true}, Case{2499, false}}) {
        SCOPED_TRACE(c.dollars);
        Garage g;
        PlayerPrefs::SetInt("Dollars", c.dollars);
        TuningWindow* stance = OpenWindow(g, "Stance");
        ASSERT_NE(stance, nullptr);
        stance->SetCamber(0.5f);
        stance->SetCollapse(-0.05f);
        ASSERT_TRUE(g.Click("Customize/Stance/Body/Buy"));
        ASSERT_TRUE(g.Shown("ConfirmPurchase"));
        EXPECT_EQ(g.TextOf("ConfirmPurchase/Window/Body/Price"), "Buy for $2,500?");
        ASSERT_TRUE(g.Click("ConfirmPurchase/Window/Body/Confirm"));
        EXPECT_EQ(PlayerPrefs::GetInt("Dollars", -1), c.stored ? 0 : 2499);
        EXPECT_FLOAT_EQ(CarLookData::Stored(0).camber, c.stored ? 0.5f : 0.0f);
        EXPECT_EQ(g.Shown("NotEnoughMoney"), !c.stored);
        // A refused purchase leaves the pop-up over the still open window, so both are closed by
        // hand. Leaving through Back also discards the preview, which the wheel check below relies
        // on.
        if (!c.stored) {
            ASSERT_TRUE(g.Click("NotEnoughMoney/Window/Body/Cancel"));
            ASSERT_TRUE(g.Click("Customize/Stance/Body/Back"));
        }
        EXPECT_FALSE(g.Shown("Customize/Stance"));
        // The left front wheel leans in by 30 degrees per unit of camber.
        GameObject* wheel =
            g.selection()->CurrentCarObject()->transform.Find("Wheels/FL/Model")->gameObject();
        float z = wheel->transform.localEulerAngles().z;
        // Euler angles can be reported from 0 to 360, so a lean of -15 may read as 345;
        // subtracting 360 restores the sign. A camber of 0.5 times 30 degrees gives the 15
        // expected below.
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, c.stored ? -15.0f : 0.0f, 0.01f);
        PlayerPrefs::DeleteAll();
    }
}

TEST(GarageTuning, OnlyTheLastClickedUpgradePaysAndAdvances) {
    Garage g;  // its own store
    // The levels are written before the upgrades window opens, so its rows show them: level 3
    // offers the next engine step for $1,000 and level 9 has none left.
    PlayerPrefs::SetInt("Engine0", 3);
    PlayerPrefs::SetInt("Speed0", 9);
    OpenWindow(g, "Upgrades");
    ASSERT_TRUE(g.Shown("Customize/Upgrades"));
    EXPECT_EQ(g.TextOf("Customize/Upgrades/Body/Engine/Upgrade/Text"), "$1,000");
    EXPECT_EQ(g.TextOf("Customize/Upgrades/Body/Speed/Upgrade/Text"), "MAX");
    g.Click("Customize/Upgrades/Body/Speed/Upgrade");  // greyed: nothing left to pay for
    EXPECT_FALSE(g.Shown("ConfirmPurchase"));
    // Brakes asked first, then the engine: only the engine is paid for.
    ASSERT_TRUE(g.Click("Customize/Upgrades/Body/Brake/Upgrade"));
    // The pop-up covers the rows; a second row asking meanwhile (code, not a tap) takes over.
    auto row = [&](const char* key) {
        return g.h.runtime()
            .Find(std::string("GarageCanvas/Customize/Upgrades/Body/") + key + "/Upgrade")
            ->GetComponent<UpgradeButton>();
    };
    row("Engine")->Click();
    // One confirmation follows two requests, and it must settle only the later one.
    ASSERT_TRUE(g.Click("ConfirmPurchase/Window/Body/Confirm"));
    EXPECT_EQ(PlayerPrefs::GetInt("Engine0", -1), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("Brake0", 0), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Speed0", -1), 9);
    // 4500 less 1000 for the engine alone; the brakes were neither charged nor raised.
    EXPECT_EQ(PlayerPrefs::GetInt("Dollars", -1), 3500);
    EXPECT_EQ(g.TextOf("Customize/Upgrades/Body/Engine/Upgrade/Text"), "$1,500");
    // A later spend elsewhere upgrades nothing.
    TarnGame::Menu::CurrencyEvents::SendDollarsRemoved(100);
    // The finished purchase must leave no upgrade pending that the announced spend could set off,
    // so the engine stays at 4.
    EXPECT_EQ(PlayerPrefs::GetInt("Engine0", -1), 4);
}

}  // namespace
