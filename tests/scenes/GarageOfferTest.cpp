// The garage's timed offer as a player meets it: after the countdown on the first visit of a
// launch, again after another countdown once declined, at once on a later visit; a watched
// video hands over the offer car and the offer never returns, in a new launch too; a player
// who owns the car is never offered it.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdInitializer.h"
#include "ads/AdSettings.h"
#include "ads/IronSourceFactory.h"
#include "ads/Offer.h"
#include "flow/PrefsKeys.h"
#include "garage/menu/CarSelection.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

constexpr double kCountdown = 5;  // seconds; the shipped offer waits longer
const std::string kOffer = "GarageCanvas/Offer";
const std::string kBody = kOffer + "/Window/Body/";

struct Garage {
    HeadlessHarness h;
    double shippedCountdown = Ads::AdSettings::Current().offerCountdown;
    Garage() {
        h.runtime();
        Ads::AdSettings::Current().offerCountdown = kCountdown;
        GameObject* go = GameObject::Create("Ads");
        h.runtime().DontDestroyOnLoad(go);
        go->AddComponent<Ads::IronSourceFactory>();
        auto* ads = go->AddComponent<Ads::AdInitializer>();
        ads->InitializeAds();
        Visit();
        h.RunUntil([ads] { return ads->IsRewardedAvailable(); }, 3);
    }
    ~Garage() { Ads::AdSettings::Current().offerCountdown = shippedCountdown; }
    void Visit() {
        h.LoadScene("Garage");
        h.RunFor(0.2);
    }
    bool Shown() {
        GameObject* go = h.runtime().Find(kOffer);
        return go && go->activeInHierarchy();
    }
    Menu::CarSelection* selection() { return h.runtime().FindObjectOfType<Menu::CarSelection>(); }
    int OfferCar() { return selection()->MaxCarIndex() - 1; }
};

TEST(GarageOffer, WaitsOnTheFirstVisitAndAfterNoThanksThenShowsAtOnceUntilTaken) {
    Garage g;
    g.h.RunFor(kCountdown - 1.5);
    EXPECT_FALSE(g.Shown());
    g.h.RunFor(1.5);
    ASSERT_TRUE(g.Shown());
    const int car = g.OfferCar();
    GameObject* name = g.h.runtime().Find(kBody + "CarName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetComponent<Text>()->text,
              g.selection()->_cars[static_cast<size_t>(car)].setup.displayName);
    ASSERT_TRUE(UiTest::Click(g.h.runtime(), kBody + "NoThanks"));
    g.h.RunFor(kCountdown - 1);
    EXPECT_FALSE(g.Shown());
    g.h.RunFor(2);
    EXPECT_TRUE(g.Shown());  // another countdown brought it back
    ASSERT_TRUE(UiTest::Click(g.h.runtime(), kBody + "NoThanks"));

    // Back from a level in the same launch: due at once, shown once the rate-us pop-up and the
    // daily reward this visit opens are closed (never over another window).
    g.Visit();
    EXPECT_FALSE(g.Shown());
    for (const char* close : {"GarageCanvas/RateUs/Panel/Window/Body/Back",
                              "GarageCanvas/DailyReward/Calendar/Window/Body/Close"}) {
        g.h.RunFor(1.5);  // the one before has animated away
        EXPECT_FALSE(g.Shown());
        ASSERT_TRUE(UiTest::Click(g.h.runtime(), close));
    }
    EXPECT_TRUE(g.h.RunUntil([&] { return g.Shown(); }, 3));
    ASSERT_TRUE(UiTest::Click(g.h.runtime(), kBody + "GetIt"));
    ASSERT_TRUE(g.h.RunUntil([&] { return Menu::CarSelection::IsCarUnlocked(car); }, 12));
    g.h.RunFor(0.2);
    EXPECT_FALSE(g.Shown());
    EXPECT_EQ(g.selection()->GetCarIndex(), car);
    EXPECT_EQ(PlayerPrefs::GetInt(std::string(PrefsKeys::OfferTaken), 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(std::string(PrefsKeys::CarIndex), 0), car);

    for (bool newLaunch : {false, true}) {
        SCOPED_TRACE(newLaunch ? "a new launch" : "the same launch");
        if (newLaunch) Ads::Offer::ResetLaunch();
        g.Visit();
        g.h.RunFor(kCountdown + 2);
        EXPECT_FALSE(g.Shown());
    }
}

TEST(GarageOffer, APlayerWhoOwnsTheCarIsNeverOfferedIt) {
    Garage g;
    Menu::CarSelection::UnlockCarSilent(g.OfferCar());  // won on the spin wheel, say
    g.h.RunFor(kCountdown + 1);
    EXPECT_FALSE(g.Shown());
    EXPECT_EQ(PlayerPrefs::GetInt(std::string(PrefsKeys::OfferTaken), 0), 1);
}

}  // namespace
