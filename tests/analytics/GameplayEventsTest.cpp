// Every gameplay emitter call, through the hub and the product sink, to the event name and
// properties the product-analytics SDK receives.
#include <functional>

#include "AnalyticsFixture.h"
#include "analytics/AdBreakAnalytics.h"
#include "analytics/AdsEvents.h"
#include "analytics/CarSelectionAnalytics.h"
#include "analytics/CarSwitchAnalytics.h"
#include "analytics/LevelFailedAnalytics.h"
#include "analytics/LevelFinishAnalytics.h"
#include "analytics/LevelFinishEvents.h"
#include "analytics/LevelNoticeAnalytics.h"
#include "analytics/LevelStartEvent.h"
#include "analytics/MainMenuAnalytics.h"
#include "analytics/PauseAnalytics.h"
#include "analytics/RatePopUpAnalytics.h"
#include "analytics/RestartEvents.h"
#include "analytics/ShopAnalytics.h"
#include "analytics/SingleButtonClicked.h"
#include "analytics/VideoAdAnalytics.h"

using namespace TarnGame;
using namespace TarnGame::Analytics;
using TarnEngine::GameObject;

namespace {

// Calls analytics emitters and compares what the recorder received with exact JSON text. Most
// emitter calls are rows of one table, run by a single test that keeps one component of each kind
// on one object and clears the recorder between rows. The remaining tests cover what a row cannot
// express: sending on start, a missing event name, and the stored key and static event for
// completing level one. Tests that look at product events start the product sink first, because it
// carries hub events to the recorder.
struct Emitters {
    // These pointers do not own anything; the components belong to the game object the test
    // creates.
    LevelStartEvent* start;
    LevelFinishAnalytics* finish;
    LevelFailedAnalytics* failed;
    LevelNoticeAnalytics* notice;
    CarSwitchAnalytics* carSwitch;
    CarSelectionAnalytics* car;
    AdBreakAnalytics* adBreak;
    VideoAdAnalytics* video;
    MainMenuAnalytics* menu;
    PauseAnalytics* pause;
    RestartEvents* restart;
    RatePopUpAnalytics* rate;
    ShopAnalytics* shop;
    SingleButtonClicked* button;
};

// One emitter call with the single event it must produce. The level type comes last and has a
// default, so only rows that need another type have to name it.
struct Row {
    // Shown through SCOPED_TRACE when the row fails, which is how a failure inside the loop is
    // tied to its row.
    const char* what;
    // The emitters come in as an argument because the table is built before any runtime or
    // component exists.
    std::function<void(Emitters&)> call;
    // Compared as text, so the order of the properties and the lack of spaces matter: LevelName
    // has to come before LevelType.
    const char* expected;  // the SDK's LogEvent payload
    // Made the current level type before the call. None of the calls takes a type itself, so a
    // "LevelType" property has to come from this state, as in the "x3" row, which expects Stunt.
    LevelType levelType = LevelType::Career;
};

// Numbers go out as strings: SendEventCarSelected(4) gives "CarId":"4". An event without
// properties has no "properties" key at all, as "Drive" shows, instead of an empty object. Several
// calls may share an event name and differ only in their properties: LevelFailed carries LevelName
// for the failure itself and ButtonName for the button pressed afterwards. The interstitial rows
// ignore their argument because those senders are static functions. A new emitter call needs a row
// here, and a new emitter type also needs a field in Emitters.
const Row kRows[] = {
    {"level started", [](Emitters& e) { e.start->SendLevelStarted(1); },
     R"({"event":"LevelStarted","properties":{"LevelName":"1","LevelType":"Career"}})"},
    {"level completed", [](Emitters& e) { e.finish->SendLevelCompleted(1); },
     R"({"event":"LevelCompleted","properties":{"LevelName":"1","LevelType":"Career"}})"},
    {"claim", [](Emitters& e) { e.finish->SendClaimClicked(); },
     R"({"event":"AfterLevelActivity","properties":{"ButtonName":"Claim","LevelType":"Career"}})"},
    {"x3", [](Emitters& e) { e.finish->SendX3Clicked(); },
     R"({"event":"AfterLevelActivity","properties":{"ButtonName":"X3","LevelType":"Stunt"}})",
     LevelType::Stunt},
    {"home after level", [](Emitters& e) { e.finish->SendHomeClicked(); },
     R"({"event":"AfterLevelActivity","properties":{"ButtonName":"Home","LevelType":"Career"}})"},
    {"retry after level", [](Emitters& e) { e.finish->SendRetryClicked(); },
     R"({"event":"AfterLevelActivity","properties":{"ButtonName":"Retry","LevelType":"Career"}})"},
    {"next", [](Emitters& e) { e.finish->SendNextClicked(); },
     R"({"event":"AfterLevelActivity","properties":{"ButtonName":"Next","LevelType":"Impossible"}})",
     LevelType::Impossible},
    {"level failed in parking", [](Emitters& e) { e.failed->SendLevelFailed(3); },
     R"({"event":"LevelFailed","properties":{"LevelName":"3","LevelType":"Parking"}})", LevelType::Parking},
    {"failed home", [](Emitters& e) { e.failed->SendLevelFailedHome(); },
     R"({"event":"LevelFailed","properties":{"ButtonName":"Home","LevelType":"Career"}})"},
    {"failed skip", [](Emitters& e) { e.failed->SendLevelFailedSkip(); },
     R"({"event":"LevelFailed","properties":{"ButtonName":"Skip","LevelType":"Career"}})"},
    {"failed retry", [](Emitters& e) { e.failed->SendLevelFailedRetry(); },
     R"({"event":"LevelFailed","properties":{"ButtonName":"Retry","LevelType":"Career"}})"},
    {"level notice", [](Emitters& e) { e.notice->SendEventLevelNoticeTriggered(5); },
     R"({"event":"LevelNotice","properties":{"LevelName":"5"}})"},
    {"level notice accept", [](Emitters& e) { e.notice->SendEventAcceptOfferTriggered(); },
     R"({"event":"LevelNoticeActivity","properties":{"EventName":"Accept"}})"},
    {"level notice deny", [](Emitters& e) { e.notice->SendEventDenyOfferTriggered(); },
     R"({"event":"LevelNoticeActivity","properties":{"EventName":"Deny"}})"},
    {"car switch", [](Emitters& e) { e.carSwitch->SendEventCarSwitchTriggered("SedanSpawn"); },
     R"({"event":"CarSwitch","properties":{"LevelName":"SedanSpawn"}})"},
    {"car switch accept", [](Emitters& e) { e.carSwitch->SendEventAcceptCarSwitchTriggered(); },
     R"({"event":"CarSwitchActivity","properties":{"CarName":"Accept"}})"},
    {"car switch deny", [](Emitters& e) { e.carSwitch->SendEventDenyCarSwitchTriggered(); },
     R"({"event":"CarSwitchActivity","properties":{"CarName":"Deny"}})"},
    {"car selected", [](Emitters& e) { e.car->SendEventCarSelected(4); },
     R"({"event":"CarSelected","properties":{"CarId":"4"}})"},
    {"car opened", [](Emitters& e) { e.car->SendEventCarOpened(2); },
     R"({"event":"CarOpened","properties":{"CarId":"2"}})"},
    {"customization", [](Emitters& e) { e.car->SendEventCustomizationClicked(); },
     R"({"event":"Customization"})"},
    {"drive", [](Emitters& e) { e.car->SendEventDriveClicked(); }, R"({"event":"Drive"})"},
    {"interstitial start", [](Emitters&) { AdsEvents::SendInterstitialStarted(); },
     R"({"event":"Interstitial","properties":{"EventName":"Start"}})"},
    {"interstitial end", [](Emitters&) { AdsEvents::SendInterstitialEnded(); },
     R"({"event":"Interstitial","properties":{"EventName":"End"}})"},
    {"ad break", [](Emitters& e) { e.adBreak->SendShow(); }, R"({"event":"AdBreak"})"},
    {"ad break close", [](Emitters& e) { e.adBreak->SendClose(); },
     R"({"event":"AdBreakActivity","properties":{"ButtonName":"Close"}})"},
    {"video ad", [](Emitters& e) { e.video->SendEventVideoAdClicked("Garage"); },
     R"({"event":"VideoAd","properties":{"ScreeName":"Garage"}})"},
    {"rate us", [](Emitters& e) { e.menu->SendEventRateUs(); },
     R"({"event":"MainMenu","properties":{"ButtonName":"RateUs"}})"},
    {"more games", [](Emitters& e) { e.menu->SendEventMoreGames(); },
     R"({"event":"MainMenu","properties":{"ButtonName":"MoreGames"}})"},
    {"privacy policy", [](Emitters& e) { e.menu->SendEventPrivacyPolicy(); },
     R"({"event":"MainMenu","properties":{"ButtonName":"PrivacyPolicy"}})"},
    {"shop pressed", [](Emitters& e) { e.menu->SendEventShopPressed(); },
     R"({"event":"MainMenu","properties":{"ButtonName":"Shop"}})"},
    {"pause", [](Emitters& e) { e.pause->SendPause(); }, R"({"event":"Pause"})"},
    {"pause garage", [](Emitters& e) { e.pause->SendGarage(); },
     R"({"event":"PauseActivity","properties":{"ButtonName":"Garage"}})"},
    {"pause skip", [](Emitters& e) { e.pause->SendSkip(); },
     R"({"event":"PauseActivity","properties":{"ButtonName":"Skip"}})"},
    {"pause continue", [](Emitters& e) { e.pause->SendContinue(); },
     R"({"event":"PauseActivity","properties":{"ButtonName":"Continue"}})"},
    {"restart menu", [](Emitters& e) { e.restart->SendRestartMenuClicked(); }, R"({"event":"RestartMenu"})"},
    {"restart", [](Emitters& e) { e.restart->SendRestartClicked(); },
     R"({"event":"Restart","properties":{"ButtonName":"Restart"}})"},
    {"restart skip", [](Emitters& e) { e.restart->SendSkipClicked(); },
     R"({"event":"Restart","properties":{"ButtonName":"Skip"}})"},
    {"restart continue", [](Emitters& e) { e.restart->SendContinueClicked(); },
     R"({"event":"Restart","properties":{"ButtonName":"Continue"}})"},
    {"rated", [](Emitters& e) { e.rate->SendEventRated(4); },
     R"({"event":"RateWindow","properties":{"ButtonName":"4"}})"},
    {"rate closed", [](Emitters& e) { e.rate->SendEventClosed(); },
     R"({"event":"RateWindow","properties":{"ButtonName":"NoThanks"}})"},
    {"shop open", [](Emitters& e) { e.shop->SendShopOpened(); }, R"({"event":"ShopOpen"})"},
    {"shop close", [](Emitters& e) { e.shop->SendShopClosed(); },
     R"({"event":"ShopActivity","properties":{"EventName":"Close"}})"},
    {"shop item selected", [](Emitters& e) { e.shop->SendShopItemSelected("NeonKit"); },
     R"({"event":"ShopActivity","properties":{"ItemSelected":"NeonKit"}})"},
    {"shop item bought", [](Emitters& e) { e.shop->SendShopItemBought("NeonKit"); },
     R"({"event":"ShopActivity","properties":{"ItemBought":"NeonKit"}})"},
    {"coins from ads", [](Emitters& e) { e.shop->SendShopCoinsObtained(250); },
     R"({"event":"ShopActivity","properties":{"CoinsFromAds":"250"}})"},
    {"authored button", [](Emitters& e) { e.button->SendSingleButtonClickedEvent("ClaimSpinReward"); },
     R"({"event":"ClaimSpinReward"})"},
};

// Adds nothing to the shared fixture except a suite name. Each test gets a newly built fixture, so
// preferences and recorded calls do not carry over between tests.
class GameplayEvents : public TarnTest::AnalyticsFixture {};

TEST_F(GameplayEvents, EachEmitterCallSendsItsEventAndProperties) {
    // Has to run before the rows: without a sink the hub events would not reach the recorder and
    // each comparison would see an empty list.
    StartProductSink();
    GameObject* go = GameObject::Create("Emitters");
    // The initializers follow the field order of Emitters. An entry left off the end would leave
    // its pointer null, and the row that uses it would crash.
    Emitters e{go->AddComponent<LevelStartEvent>(),      go->AddComponent<LevelFinishAnalytics>(),
               go->AddComponent<LevelFailedAnalytics>(), go->AddComponent<LevelNoticeAnalytics>(),
               go->AddComponent<CarSwitchAnalytics>(),   go->AddComponent<CarSelectionAnalytics>(),
               go->AddComponent<AdBreakAnalytics>(),     go->AddComponent<VideoAdAnalytics>(),
               go->AddComponent<MainMenuAnalytics>(),    go->AddComponent<PauseAnalytics>(),
               go->AddComponent<RestartEvents>(),        go->AddComponent<RatePopUpAnalytics>(),
               go->AddComponent<ShopAnalytics>(),        go->AddComponent<SingleButtonClicked>()};
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        // Set for each row, so the Stunt of one row does not leak into the next. The index stays 0
        // throughout, which shows that LevelName comes from the argument: the parking row passes 3
        // and expects "3".
        Game::LevelUtils::SetCurrentLevelWithType(row.levelType, 0);
        // Drops the previous row's event; without it the list would grow and the second row would
        // already fail.
        recorder.Clear();
        row.call(e);
        // The whole list is compared, so a call that sends its event twice, or sends an extra one,
        // fails as well as one that sends the wrong text.
        EXPECT_EQ(Events(), std::vector<std::string>{row.expected});
    }
}

TEST_F(GameplayEvents, OlderFinishEmitterSendsTheStoredZeroBasedLevelOnStart) {
    StartProductSink();
    // The stored value goes out unchanged: 2 is sent as "2", with no step up to a one-based
    // number.
    TarnEngine::PlayerPrefs::SetInt("LevelID", 2);
    GameObject::Create("Result")->AddComponent<LevelFinishEvents>();
    EXPECT_TRUE(Events().empty()) << "sent on start, not on creation";
    // One frame is enough for the component to start, and the event appears only then.
    Frames(1);
    // Unlike SendLevelCompleted, this emitter sends no LevelType.
    EXPECT_EQ(Events(),
              std::vector<std::string>{R"({"event":"LevelCompleted","properties":{"LevelName":"2"}})"});
}

TEST_F(GameplayEvents, AuthoredButtonWithoutANameIsReportedAndSendsNothing) {
    // The sink runs here so that an empty event list is the emitter's doing and not the result of
    // nobody listening.
    StartProductSink();
    TarnEngine::LogCapture log;
    GameObject::Create("SpinButton")->AddComponent<SingleButtonClicked>()->SendSingleButtonClickedEvent("");
    EXPECT_TRUE(Events().empty());
    // The message carries the name of the game object, which lets the button be found in its
    // scene.
    EXPECT_TRUE(log.Contains("SingleButtonClicked on 'SpinButton': no event name set"));
}

// A run of completions and what it should leave behind. Both results depend on level 1 alone; the
// other numbers are there to show that they change nothing.
struct FirstLevelCase {
    std::vector<int> completed;  // level numbers, in order
    // How many times FirstLevelCompleted is raised over the whole run.
    int raised;
    // The key's value afterwards; 0 also stands for a key that was never written, since the test
    // reads it with a default of 0.
    int stored;
};

TEST_F(GameplayEvents, CompletingLevelOneStoresTheKeyAndRaisesOncePerCompletion) {
    // Completing 1, 2, 1 raises the event twice, once for each 1, while the key simply stays 1.
    // The run 0, 3 raises nothing, so level numbers count from one here and 0 is not taken for the
    // first level.
    const FirstLevelCase cases[] = {{{2}, 0, 0}, {{1}, 1, 1}, {{1, 2, 1}, 2, 1}, {{0, 3}, 0, 0}};
    for (const auto& c : cases) {
        // A key stored by an earlier case would otherwise make the next one look completed: the
        // last case follows one that stores 1 and expects 0.
        TarnEngine::PlayerPrefs::DeleteAll();
        int raised = 0;
        auto sub = LevelFinishAnalytics::FirstLevelCompleted.Subscribe([&] { ++raised; });
        auto* finish = GameObject::Create("Result")->AddComponent<LevelFinishAnalytics>();
        for (int level : c.completed) finish->SendLevelCompleted(level);
        // The event is static while the handler refers to this iteration's counter, so it has to
        // be removed before the counter goes out of scope.
        LevelFinishAnalytics::FirstLevelCompleted.Unsubscribe(sub);
        EXPECT_EQ(raised, c.raised) << c.completed.size();
        EXPECT_EQ(TarnEngine::PlayerPrefs::GetInt(LevelFinishAnalytics::FirstLevelCompletedKey, 0), c.stored);
        // The helper has to agree with the raw key, both when it is set and when it is absent.
        EXPECT_EQ(LevelFinishAnalytics::IsFirstLevelCompleted(), c.stored == 1);
    }
}

TEST_F(GameplayEvents, LevelCompletedIsSentBeforeFirstLevelCompletedIsRaised) {
    // The handler below reads the recorded events, so the sink must be running before the level is
    // completed.
    StartProductSink();
    std::vector<std::string> order;
    // Notes the newest recorded event at the moment of the raise. If the raise came first,
    // LevelCompleted would not yet be in the recorder.
    auto sub = LevelFinishAnalytics::FirstLevelCompleted.Subscribe([&] { order.push_back(Events().back()); });
    GameObject::Create("Result")->AddComponent<LevelFinishAnalytics>()->SendLevelCompleted(1);
    LevelFinishAnalytics::FirstLevelCompleted.Unsubscribe(sub);
    // A single entry also shows that one completion raises the event once.
    EXPECT_EQ(order,
              std::vector<std::string>{
                  R"({"event":"LevelCompleted","properties":{"LevelName":"1","LevelType":"Career"}})"});
}

}  // namespace
