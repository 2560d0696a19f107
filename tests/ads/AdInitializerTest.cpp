// The ad facade on the local test network: the "ShowAds" switch, interstitial requests and
// their callbacks, rewarded videos, the banner, pacing and the singleton rules.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/BannerMediator.h"
#include "ads/InterstitialMediator.h"
#include "ads/ShowBigBanner.h"
#include "analytics/AnalyticsEvents.h"
#include "analytics/LevelFinishAnalytics.h"

using namespace TarnEngine;
using namespace TarnGame::Ads;

namespace {

class Facade : public AdsTest::AdsFixture {};

// The flag is read before it is overwritten: the first facade sees no stored value and reports
// true, yet the preference is already 0 by the time the constructor's caller can look. The second
// facade reads that 0.
TEST_F(Facade, FirstPlayIsReadOnceAndStoredAsZeroAtCreation) {
    AdInitializer* first = MakeFacade();
    EXPECT_TRUE(first->FirstPlay());
    EXPECT_EQ(PlayerPrefs::GetInt("FirstPlay", 1), 0);
    Destroy(first->gameObject());
    // The frame lets the destruction take effect; with the first facade still registered, the next
    // one would count as a second copy.
    rt.Frame(1.0 / 60);
    EXPECT_EQ(AdInitializer::Instance(), nullptr);
    EXPECT_FALSE(MakeFacade()->FirstPlay());
}

TEST_F(Facade, ASecondCopyDestroysItsOwnObjectAndLeavesTheFirst) {
    AdInitializer* first = MakeFacade("First");
    first->InitializeAds();
    // Held as a Ref and not as a raw pointer, because the object is expected to be gone after the
    // frame and the Ref then tests false.
    Ref<GameObject> second = MakeFacade("Second")->gameObject();
    rt.Frame(1.0 / 60);
    EXPECT_FALSE(second);
    EXPECT_EQ(AdInitializer::Instance(), first);
    EXPECT_TRUE(first->AdsInitialized());
    EXPECT_EQ(first->gameObject()->scene(), &rt.PersistentScene());
}

// Each value picks the point at which a request stops: the stored switch, the InitializeAds call,
// the load, or the show itself. The test body turns it into preferences and network settings
// before the facade exists.
enum class Setup { AdsOff, UnitMissing, NotLoaded, LoadedThenClosed, LoadedShowFails };
// Expected outcome of one request. callbacksAtOnce is counted right after TryShowInterstitial
// returns, and callbacksAfter holds the further ones during the next 5 s, so their sum is 1 in
// each row. ended counts InterstitialEnded, which a failed show raises too.
struct InterstitialCase {
    const char* name;
    Setup setup;
    bool returns;
    int callbacksAtOnce;
    int callbacksAfter;
    int ended;
    int endReports;  // analytics: only a real close
};

class InterstitialRequest : public Facade, public ::testing::WithParamInterface<InterstitialCase> {};

// The caller's callback has to run whether or not an ad appears, since a game flow may wait on it.
// A false return goes with a callback that has already run, a true return with one that is still
// to come.
TEST_P(InterstitialRequest, CallbackArrivesExactlyOnce) {
    const InterstitialCase& c = GetParam();
    if (c.setup == Setup::AdsOff) PlayerPrefs::SetInt("ShowAds", 0);
    settings.localNetwork.fill = c.setup != Setup::NotLoaded;
    settings.localNetwork.failShows = c.setup == Setup::LoadedShowFails;
    Apply();
    AdInitializer* ads = MakeFacade();
    int ended = 0, reports = 0, callbacks = 0;
    ads->InterstitialEnded.Subscribe([&] { ++ended; });
    auto sub = TarnGame::Analytics::AnalyticsEvents::OnParametrisedEventTriggered.Subscribe(
        [&](const std::string& name, const std::optional<std::string>& key,
            const std::optional<std::string>& value) {
            if (name == "Interstitial" && key == "EventName" && value == "End") ++reports;
        });
    // Skipping InitializeAds leaves the facade without an interstitial unit, and the request must
    // still be answered.
    if (c.setup != Setup::UnitMissing) ads->InitializeAds();
    RunFor(2);
    EXPECT_EQ(ads->TryShowInterstitial([&] { ++callbacks; }), c.returns);
    EXPECT_EQ(callbacks, c.callbacksAtOnce);
    RunFor(5);  // the test interstitial closes itself after 3 s
    EXPECT_EQ(callbacks, c.callbacksAtOnce + c.callbacksAfter);
    EXPECT_EQ(ended, c.ended);
    EXPECT_EQ(reports, c.endReports);
    // The event is static and outlives this test, while the handler refers to the local counter,
    // so it has to be removed before the function returns.
    TarnGame::Analytics::AnalyticsEvents::OnParametrisedEventTriggered.Unsubscribe(sub);
    EXPECT_TRUE(logs.Contains("Show ads: "));
}

// LoadedThenClosed returns true with 0 callbacks, then the ad closes after 3 s and gives one
// callback, one end and one report. LoadedShowFails differs in the last number alone: the flow
// goes on, but no "End" is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialRequest,
    ::testing::Values(InterstitialCase{"AdsOff", Setup::AdsOff, false, 1, 0, 0, 0},
                      InterstitialCase{"UnitMissing", Setup::UnitMissing, false, 1, 0, 0, 0},
                      InterstitialCase{"NotLoaded", Setup::NotLoaded, false, 1, 0, 0, 0},
                      InterstitialCase{"LoadedThenClosed", Setup::LoadedThenClosed, true, 0, 1, 1, 1},
                      InterstitialCase{"LoadedShowFails", Setup::LoadedShowFails, true, 0, 1, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Close answers false right after the show and true 1.1 s later. The whole test ends about 1.2 s
// into the ad, well before it would close itself at 3 s, so the callback comes from the player's
// close.
TEST_F(Facade, ThePlayerCanCloseTheInterstitialOnceTheCloseButtonWorks) {
    AdInitializer* ads = MakeFacade();
    ads->InitializeAds();
    RunFor(1);
    int callbacks = 0;
    ASSERT_TRUE(ads->TryShowInterstitial([&] { ++callbacks; }));
    LocalAdScreen* screen = net().ShownScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->Close()) << "the close button works after 1 s";
    RunFor(1.1);
    EXPECT_TRUE(screen->Close());
    RunFor(0.1);
    EXPECT_EQ(callbacks, 1);
}

// The switch covers forced interstitials as well as the banner. Rewarded videos stay available
// because the player asks for them.
TEST_F(Facade, AdsOffHidesBannerAndInterstitialsButAVideoStillPays) {
    PlayerPrefs::SetInt("ShowAds", 0);
    AdInitializer* ads = MakeFacade();
    ads->InitializeAds();
    RunFor(1);
    ads->ShowBanner();
    ads->ForceShowInterstitial();
    RunFor(1);
    EXPECT_FALSE(net().IsBannerVisible());
    EXPECT_EQ(net().ShownScreen(), nullptr);
    ASSERT_TRUE(ads->IsRewardedAvailable());
    int paid = 0;
    // Adds 1 for a paid video and 100 for a refused one, so a total of 1 proves a single
    // successful callback; one of each would give 101.
    ads->ShowRewarded([&](bool ok) { paid += ok ? 1 : 100; });
    RunFor(6);
    EXPECT_EQ(paid, 1);
}

// RemoveAds acts within the call: the banner is gone and "ShowAds" is stored as 0 before another
// frame runs. A later ShowBanner must not bring the banner back.
TEST_F(Facade, RemoveAdsHidesTheBannerAndIsRememberedForTheNextLaunch) {
    AdInitializer* ads = MakeFacade();
    ads->InitializeAds();
    ads->ShowBanner();
    RunFor(1.5);
    EXPECT_TRUE(net().IsBannerVisible());
    ads->RemoveAds();
    EXPECT_FALSE(net().IsBannerVisible());
    EXPECT_FALSE(ads->IsAdShowing());
    EXPECT_EQ(PlayerPrefs::GetInt("ShowAds", 1), 0);
    ads->ShowBanner();
    RunFor(0.5);
    EXPECT_FALSE(net().IsBannerVisible());
}

TEST_F(Facade, MediatorsForwardAndShowBigBannerHides) {
    AdInitializer* ads = MakeFacade();
    ads->InitializeAds();
    auto* screen = GameObject::Create("Screen");
    auto* mediator = screen->AddComponent<BannerMediator>();
    // Has to be set before the first frame runs, because nothing else in this test asks for the
    // banner that is expected after 1.5 s.
    mediator->_showBannerAtStart = true;
    auto* big = screen->AddComponent<ShowBigBanner>();
    auto* interstitials = screen->AddComponent<InterstitialMediator>();
    RunFor(1.5);
    EXPECT_TRUE(net().IsBannerVisible());
    mediator->HideBanner();  // inert by design
    EXPECT_TRUE(net().IsBannerVisible());
    big->HideBanner();
    EXPECT_FALSE(net().IsBannerVisible());
    big->ShowBannner();
    EXPECT_TRUE(net().IsBannerVisible());
    // The forwarded request is given a short time before the screen is checked, and the kind check
    // rules out that a rewarded video was opened instead.
    interstitials->ShowInterstitial();
    RunFor(0.1);
    ASSERT_NE(net().ShownScreen(), nullptr);
    EXPECT_EQ(net().ShownScreen()->kind(), LocalAdScreen::Kind::Interstitial);
}

// One rewarded request and the answers its callback should give. An empty results list means the
// callback never ran, which is different from a single false.
struct RewardedCase {
    const char* name;
    bool fill;
    double closeAt;  // seconds into the video; negative: let it run
    std::vector<bool> results;
};

class RewardedThroughFacade : public Facade, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedThroughFacade, PaysOnlyForAVideoRunToTheEnd) {
    const RewardedCase& c = GetParam();
    settings.localNetwork.fill = c.fill;
    Apply();
    AdInitializer* ads = MakeFacade();
    std::vector<bool> availability;
    // Subscribed before InitializeAds, so that the first change to available, when the initial
    // load finishes, is recorded too.
    ads->RewardedAvailabilityChanged.Subscribe([&](bool a) { availability.push_back(a); });
    ads->InitializeAds();
    RunFor(1);
    EXPECT_EQ(ads->IsRewardedAvailable(), c.fill);
    std::vector<bool> results;
    ads->ShowRewarded([&](bool ok) { results.push_back(ok); });
    if (c.closeAt >= 0) {
        RunFor(c.closeAt);
        ASSERT_NE(net().ShownScreen(), nullptr);
        EXPECT_TRUE(net().ShownScreen()->Close());
    }
    // Long enough for a video left alone to finish and for the next one to load, and for a wrong
    // late answer to show up after an early close.
    RunFor(6);
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(net().ShownScreen(), nullptr);
    if (c.fill) {
        // available, used up by the show, available again after the reload
        EXPECT_EQ(availability, (std::vector<bool>{true, false, true}));
    }
}

// Completed answers true. ClosedEarly is cut off at 2 s and gets no answer at all, while NoFill
// has nothing to show and is told false.
INSTANTIATE_TEST_SUITE_P(Cases, RewardedThroughFacade,
                         ::testing::Values(RewardedCase{"Completed", true, -1, {true}},
                                           RewardedCase{"ClosedEarly", true, 2, {}},
                                           RewardedCase{"NoFill", false, -1, {false}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Timeline: the ad is loaded at 0.2 s but the start pause lasts until 1 s, so the request at 0.5 s
// is refused and the one at 1.2 s shows. At 2.7 s the next ad is loaded, yet the 10 s interval
// blocks TryShow while Force still gets through.
TEST_F(Facade, EnforcedPacingRefusesTryShowDuringThePauseButNotForce) {
    settings.enforcePacing = true;
    settings.pacingStartDelay = 1;
    settings.pacingInterval = 10;
    settings.localNetwork.loadSeconds = 0.2;
    settings.localNetwork.interstitialSeconds = 1;
    Apply();
    AdInitializer* ads = MakeFacade();
    ads->InitializeAds();
    RunFor(0.5);  // loaded, but the start pause runs
    int callbacks = 0;
    EXPECT_FALSE(ads->TryShowInterstitial([&] { ++callbacks; }));
    // A refusal by pacing answers the callback at once, just like a missing ad.
    EXPECT_EQ(callbacks, 1);
    RunFor(0.7);
    EXPECT_TRUE(ads->InterstitialShowingAllowed());
    EXPECT_FLOAT_EQ(ads->InterstitialDelay(), 10);
    EXPECT_TRUE(ads->TryShowInterstitial());
    RunFor(1.5);  // closed and reloaded
    EXPECT_FALSE(ads->InterstitialShowingAllowed());
    EXPECT_FALSE(ads->TryShowInterstitial());
    ads->ForceShowInterstitial();
    RunFor(0.1);
    EXPECT_NE(net().ShownScreen(), nullptr) << "level completion forces an interstitial";
    RunFor(1.5);
    // Runs out the 10 s interval after the forced ad, which has closed by itself after 1 s.
    RunFor(10);
    EXPECT_TRUE(ads->InterstitialShowingAllowed());
    EXPECT_TRUE(ads->TryShowInterstitial());
}

// The 1.5 s between the two requests cover the 1 s ad and its 0.2 s reload, so the second one
// shows although hardly any time has passed since the first.
TEST_F(Facade, WithoutEnforcedPacingEveryRequestMayShow) {
    settings.localNetwork.loadSeconds = 0.2;
    settings.localNetwork.interstitialSeconds = 1;
    Apply();
    AdInitializer* ads = MakeFacade();
    ads->InitializeAds();
    RunFor(0.5);
    EXPECT_TRUE(ads->TryShowInterstitial());
    RunFor(1.5);
    EXPECT_TRUE(ads->TryShowInterstitial()) << "pacing state is kept but not enforced";
}

TEST_F(Facade, OnAFirstPlayCheckFirstPlayHoldsInterstitialsUntilTheFirstLevelIsDone) {
    settings.enforcePacing = true;
    Apply();
    AdInitializer* ads = MakeFacade();
    ASSERT_TRUE(ads->FirstPlay());
    ads->InitializeAds();
    ads->CheckFirstPlay();
    // Time enough for the ad to load, so the refusal below comes from the first-play hold and not
    // from a missing ad.
    RunFor(3);
    EXPECT_FALSE(ads->InterstitialShowingAllowed());
    EXPECT_FALSE(ads->TryShowInterstitial());
    // The event lifts the hold within the call; no frame runs before the next checks.
    TarnGame::Analytics::LevelFinishAnalytics::FirstLevelCompleted.Raise();
    EXPECT_TRUE(ads->InterstitialShowingAllowed());
    EXPECT_FLOAT_EQ(ads->InterstitialDelay(), 15);
    EXPECT_TRUE(ads->TryShowInterstitial());
}

TEST_F(Facade, ApplicationPauseFreezesTheAdOnScreen) {
    AdInitializer* ads = MakeFacade();
    ads->InitializeAds();
    RunFor(1);
    int callbacks = 0;
    ASSERT_TRUE(ads->TryShowInterstitial([&] { ++callbacks; }));
    rt.SendApplicationPause(true);
    EXPECT_TRUE(net().IsPaused());
    // More than three times the ad's 3 s length, so a timer that kept running would have closed
    // it. After resuming, 4 s are enough even if the full 3 s remain.
    RunFor(10);
    EXPECT_EQ(callbacks, 0);
    rt.SendApplicationPause(false);
    RunFor(4);
    EXPECT_EQ(callbacks, 1);
}

// With a first delay of 2 s and a limit of 60 s the wait doubles after each failure. The fifth
// load fails at 32.5 s and its 32 s wait ends at 64.5 s, after the test, which gives five failures
// and five announced waits.
TEST_F(Facade, OfflineTheInterstitialIsAskedForAgainAfterGrowingPausesNotInALoop) {
    settings.localNetwork.fill = false;
    settings.localNetwork.loadSeconds = 0.5;
    settings.interstitialRetry = {2, 60};
    Apply();
    AdInitializer* ads = MakeFacade();
    ads->InitializeAds();
    // Loads at 0, 2.5, 7, 15.5 and 32 s each fail 0.5 s later; the next waits 32 s.
    RunFor(60);
    std::vector<std::string> waits;
    int failures = 0;
    for (const LogEntry& e : logs.Entries()) {
        if (e.text.rfind("Interstitial is failed to load 509", 0) == 0) ++failures;
        // Matches lines that begin with this text; 27 is its length including the last space, so
        // what remains is the delay, such as "2 s". Changing the log text means changing the
        // number.
        if (e.text.rfind("Interstitial load retry in ", 0) == 0) waits.push_back(e.text.substr(27));
    }
    EXPECT_EQ(failures, 5);
    EXPECT_EQ(waits, (std::vector<std::string>{"2 s", "4 s", "8 s", "16 s", "32 s"}));
    int callbacks = 0;
    EXPECT_FALSE(ads->TryShowInterstitial([&] { ++callbacks; }));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(Facade, RewardedBeforeInitializeAnswersFalse) {
    AdInitializer* ads = MakeFacade();
    int calls = 0;
    // Starts as true, so that the false checked below must have come from the callback.
    bool result = true;
    ads->ShowRewarded([&](bool ok) { ++calls, result = ok; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
    EXPECT_FALSE(ads->IsRewardedAvailable());
}

}  // namespace
