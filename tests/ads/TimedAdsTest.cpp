// The game's own ad timers: the level's fuel-gauge ad break (warnings, then an interstitial,
// then a new run), the city's countdown popup (its timeline, a new delay when no ad shows, and
// no extra cycle from someone else's interstitial), and the garage offer across launches.
#include <gtest/gtest.h>

#include "ads/AdBreak.h"
#include "ads/AdsFixture.h"
#include "ads/CityAds.h"
#include "ads/Offer.h"
#include "platform/ui/Text.h"

using namespace TarnEngine;
using namespace TarnGame::Ads;

namespace {

class TimedAds : public AdsTest::AdsFixture {
protected:
    TimedAds() {
        rt.RegisterScene("City", [](SceneBuild&) {});
        rt.LoadSceneNow("City");
        rt.Frame(1.0 / 60);
    }
    Text* MakeText(const char* name) { return GameObject::Create(name)->AddComponent<Text>(); }
    double now = 0;  // s since the timer under test started
    void RunTo(double t) {
        RunFor(t - now);
        now = t;
    }
};

TEST_F(TimedAds, AdBreakWarnsThenAsksForAnAdAndRunsAgain) {
    StartAds(true, false);  // nothing to show: the gauge refills at once
    auto* gauge = GameObject::Create("AdBreak")->AddComponent<AdBreak>();
    gauge->_secondsInterval = 30;
    gauge->_secondsToDisplayWarn = 10;
    gauge->_secondsToDisplayAdWarn = 3;
    gauge->_initialDelay = 0.1f;
    gauge->_adWarnPanel = GameObject::Create("Panel");
    gauge->_adWarnText = MakeText("Warn");
    gauge->_progressText = MakeText("Progress");
    const struct {
        int left;
        bool panel;
        const char* warn;
        float g;  // the line's green: 0 red, 1 white
        const char* gauge;
    } rows[] = {{29, false, "", 0, "96%"},
                {11, false, "", 0, "36%"},
                {10, true, "LOW FUEL: 10", 0, "33%"},
                {4, true, "LOW FUEL: 4", 0, "13%"},
                {3, true, "AD BREAK IN 3", 1, "10%"},
                {1, true, "AD BREAK IN 1", 1, "3%"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.left);
        RunTo(0.1 + (30 - r.left) + 0.5);
        EXPECT_EQ(gauge->_adWarnPanel->activeSelf(), r.panel);
        EXPECT_EQ(gauge->_progressText->text, r.gauge);
        if (r.panel) {
            EXPECT_EQ(gauge->_adWarnText->text, r.warn);
            EXPECT_FLOAT_EQ(gauge->_adWarnText->color.r, 1);
            EXPECT_FLOAT_EQ(gauge->_adWarnText->color.g, r.g);
        }
    }
    EXPECT_EQ(gauge->adsAsked(), 0);
    RunTo(30.1 + 0.5);
    EXPECT_EQ(gauge->adsAsked(), 1);
    EXPECT_EQ(gauge->_progressText->text, "100%");  // refilled
    RunTo(61.6);
    EXPECT_EQ(gauge->adsAsked(), 2);
}

TEST_F(TimedAds, CityAdsCountdownTimelineAndNoExtraCycles) {
    for (bool fill : {true, false}) {
        SCOPED_TRACE(fill ? "an ad shows" : "no ad to show");
        AdInitializer* ads = StartAds(true, fill);
        auto* city = GameObject::Create("CityAds")->AddComponent<CityAds>();
        city->_secondsInterval = 60;
        city->_adWarnInterval = 5;
        city->_countdownPopup = GameObject::Create("Popup");
        city->_adCountdownText = MakeText("Count");
        now = 0;
        rt.Frame(1.0 / 60);  // Start
        if (fill) {
            RunTo(10);
            ads->TryShowInterstitial();  // someone else's ad, ended well before the popup
            RunTo(20);
        }
        RunTo(54.8);
        EXPECT_FALSE(city->_countdownPopup->activeSelf());
        RunTo(55.2);
        EXPECT_TRUE(city->_countdownPopup->activeSelf());
        EXPECT_EQ(city->_adCountdownText->text, "AD BREAK IN 5");
        RunTo(60.2);
        EXPECT_EQ(city->_adCountdownText->text, "AD BREAK IN 0");
        EXPECT_EQ(city->adsAsked(), 0);
        RunTo(61.2);
        EXPECT_FALSE(city->_countdownPopup->activeSelf());
        EXPECT_EQ(city->adsAsked(), 1);
        // The next cycle: from the ad's end when one showed (it closes itself), else at once.
        const double next = fill ? 61 + settings.localNetwork.interstitialSeconds + 61 : 61 + 61;
        RunTo(next - 1);
        EXPECT_EQ(city->adsAsked(), 1);
        RunTo(next + 1);
        EXPECT_EQ(city->adsAsked(), 2);
        rt.Destroy(city->gameObject());
        rt.Destroy(ads->gameObject());
        rt.Frame(1.0 / 60);
    }
}

TEST_F(TimedAds, OfferWaitsOnTheFirstVisitOfALaunchAndNeverReturnsOnceTaken) {
    Offer::ResetLaunch();
    int shown = 0;
    auto visit = [&](double seconds) {
        auto* offer = GameObject::Create("Offer")->AddComponent<Offer>();
        offer->_offerCountdown = 20;
        offer->_offerActivated.AddListener([&] { ++shown; });
        rt.Frame(1.0 / 60);  // Start
        RunFor(seconds);
        return offer;
    };
    Offer* first = visit(19);
    EXPECT_EQ(shown, 0);
    RunFor(1.5);
    EXPECT_EQ(shown, 1);  // after the countdown
    rt.Destroy(first->gameObject());
    rt.Frame(1.0 / 60);
    Offer* second = visit(0.1);
    EXPECT_EQ(shown, 2);  // a later visit of the same launch: at once
    second->CloseOffer();
    second->StopOffer();  // a stopped countdown never shows it
    RunFor(25);
    EXPECT_EQ(shown, 2);
    rt.Destroy(second->gameObject());
    rt.Frame(1.0 / 60);
    Offer::ResetLaunch();  // the game is started again
    Offer* third = visit(5);
    EXPECT_EQ(shown, 2);  // the countdown again
    third->OfferTaken();
    EXPECT_EQ(PlayerPrefs::GetInt("OfferTaken", 0), 1);
    rt.Destroy(third->gameObject());
    rt.Frame(1.0 / 60);
    Offer::ResetLaunch();
    visit(30);
    EXPECT_EQ(shown, 2);  // taken: never again
}

}  // namespace
