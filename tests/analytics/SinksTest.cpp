// The product sink's property maps and life cycle, and the two revenue sinks.
#include <clocale>
#include <cmath>
#include <locale>
#include <sstream>

#include "AnalyticsFixture.h"
#include "analytics/AnalyticsEvents.h"
#include "analytics/ByteBrewService.h"
#include "analytics/SingularService.h"
#include "platform/core/Log.h"
#include "platform/sdk/ImpressionFeed.h"

using namespace TarnGame;
using namespace TarnGame::Analytics;
using Menu::AmplitudeService;
using TarnEngine::GameObject;
using TarnEngine::ImpressionData;
using TarnEngine::ImpressionFeed;

namespace {

// Tests send events and ad impressions into the sinks and compare what the recorder received. A
// call on AnalyticsEvents or ImpressionFeed reaches the subscribed sink component, which calls its
// SDK, and the recorder keeps each call as JSON. A sink has to be initialised before the send:
// StartProductSink covers the product sink, StartSinks the two revenue sinks. The recorder and the
// static events are shared within a test, so loops clear the recorder before each case. The last
// tests repeat one impression with the global locale changed and put the locale back afterwards.
class ProductSink : public TarnTest::AnalyticsFixture {};

// Leaving out name or value selects a fallback: the key is the name, or else the event, and the
// value is the given value, or else the key. So "VideoAd" with only "ScreeName" gives
// {"ScreeName":"ScreeName"}, and "LevelNotice" with only "7" gives {"LevelNotice":"7"}.
struct ParamCase {
    const char* event;
    std::optional<std::string> name, value;
    const char* expected;
};

TEST_F(ProductSink, ParametrisedEventsBecomeOneEntryMaps) {
    const ParamCase cases[] = {
        {"Pause", std::nullopt, std::nullopt, R"({"event":"Pause","properties":{"Pause":"Pause"}})"},
        {"VideoAd", "ScreeName", std::nullopt,
         R"({"event":"VideoAd","properties":{"ScreeName":"ScreeName"}})"},
        {"LevelNotice", std::nullopt, "7", R"({"event":"LevelNotice","properties":{"LevelNotice":"7"}})"},
        {"CarSelected", "CarId", "4", R"({"event":"CarSelected","properties":{"CarId":"4"}})"},
    };
    StartProductSink();
    for (const auto& c : cases) {
        // Without this the records of earlier cases would stay in Events(), and the comparison
        // with a one-element vector would fail from the second case on.
        recorder.Clear();
        AnalyticsEvents::SendParametrisedEventTriggered(c.event, c.name, c.value);
        EXPECT_EQ(Events(), std::vector<std::string>{c.expected}) << c.event;
    }
}

// Enumeration members turn into strings, while 3, 88.5 and true keep their JSON types and so have
// no quotes. The whole text is compared, which also pins the property order to the order of the
// list passed in.
TEST_F(ProductSink, MultiEventsSendEnumerationMembersByNameAndKeepOtherValues) {
    StartProductSink();
    AnalyticsEvents::SendMultipleParametrisedEventTriggered(
        ToString(MultipleGameplayEvents::CheckpointPassed), {{"Checkpoint", 3},
                                                             {"Speed", 88.5},
                                                             {"Clean", true},
                                                             {"Button", MultipleEventButtons::DoubleMoney},
                                                             {"LevelType", LevelType::Impossible},
                                                             {"Car", "Sedan"}});
    EXPECT_EQ(Events(),
              std::vector<std::string>{
                  R"({"event":"CheckpointPassed","properties":{"Checkpoint":3,"Speed":88.5,"Clean":true,)"
                  R"("Button":"DoubleMoney","LevelType":"Impossible","Car":"Sedan"}})"});
}

TEST_F(ProductSink, EventsBeforeInitializeAreLost) {
    auto* sink = GameObject::Create("AmplitudeService")->AddComponent<AmplitudeService>();
    // The component exists but has not subscribed yet. The comparison below expects "Late" alone,
    // so "Early" must be neither queued nor replayed by Initialize.
    AnalyticsEvents::SendSingleEventTriggered("Early");
    sink->Initialize();
    AnalyticsEvents::SendSingleEventTriggered("Late");
    EXPECT_EQ(Events(), std::vector<std::string>{R"({"event":"Late"})"});
}

TEST_F(ProductSink, SecondInitializeNeitherSetsUpNorSubscribesAgain) {
    AmplitudeService* sink = StartProductSink();
    sink->Initialize();
    // The initializer scene entered again: its copy destroys itself, and the boot flow's call
    // on that copy goes to the live sink, which is already set up.
    auto* copy = GameObject::Create("AmplitudeService")->AddComponent<AmplitudeService>();
    copy->Initialize();
    // Gives the copy's destruction a frame to take effect before the instance and the
    // subscriptions are checked.
    Frames(1);
    EXPECT_EQ(AmplitudeService::Instance(), sink);
    // The three send methods are each tried once, because a repeated subscription could affect one
    // kind of event and not the others. A sink subscribed twice would give a count of 2.
    AnalyticsEvents::SendSingleEventTriggered("Play");
    AnalyticsEvents::SendParametrisedEventTriggered("Pause");
    AnalyticsEvents::SendMultipleParametrisedEventTriggered("LevelStarted", {{"LevelName", "1"}});
    EXPECT_EQ(CountEvent("Play"), 1);
    EXPECT_EQ(CountEvent("Pause"), 1);
    EXPECT_EQ(CountEvent("LevelStarted"), 1);
    EXPECT_EQ(recorder.Calls("product", "Init").size(), 1u);
    EXPECT_EQ(AnalyticsEvents::OnSingleEventTriggered.SubscriberCount(), 1u);
}

TEST_F(ProductSink, SurvivesSceneLoadsAndAReenteredInitializerScene) {
    rt.RegisterScene("Initializer", [](TarnEngine::SceneBuild&) {
        GameObject::Create("AmplitudeService")->AddComponent<AmplitudeService>();
    });
    rt.RegisterScene("Garage", [](TarnEngine::SceneBuild&) { GameObject::Create("Garage"); });
    rt.LoadSceneNow("Initializer");
    AmplitudeService* live = AmplitudeService::Instance();
    // A fatal check, because the pointer is dereferenced on the next line.
    ASSERT_NE(live, nullptr);
    live->Initialize();
    rt.LoadSceneNow("Garage");
    // Entering the scene again builds a second AmplitudeService. After one frame the first must be
    // the only one left, at the same address as before the loads.
    rt.LoadSceneNow("Initializer");
    Frames(1);
    EXPECT_EQ(AmplitudeService::Instance(), live);
    EXPECT_EQ(rt.FindObjectsOfType<AmplitudeService>().size(), 1u);
    // Goes through Instance() as a caller after the second load would. If this call subscribed
    // again, "Drive" would be counted twice.
    AmplitudeService::Instance()->Initialize();
    AnalyticsEvents::SendSingleEventTriggered("Drive");
    EXPECT_EQ(CountEvent("Drive"), 1);
}

TEST_F(ProductSink, DestroyUnsubscribesAndEndsTheSession) {
    AmplitudeService* sink = StartProductSink();
    TarnEngine::Destroy(sink->gameObject());
    // Destruction needs this frame to run the sink's clean-up. The event sent afterwards must find
    // no subscriber, and the session must have been ended exactly once.
    Frames(1);
    AnalyticsEvents::SendSingleEventTriggered("AfterDestroy");
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(AnalyticsEvents::OnSingleEventTriggered.HasSubscribers());
    EXPECT_EQ(recorder.Calls("product", "SessionEnd").size(), 1u);
}

// ---- revenue sinks ------------------------------------------------------------------------

class RevenueSinks : public TarnTest::AnalyticsFixture {
protected:
    // Has to run before ImpressionFeed::Report, since an impression reported earlier has no
    // subscriber to reach. Unlike the product sink, these two need no explicit Initialize call.
    void StartSinks() {
        GameObject* go = GameObject::Create("Attribution");
        go->AddComponent<Game::Attribution::ByteBrewService>();
        go->AddComponent<Attribution::SingularService>();
        Frames(1);  // they subscribe and initialise on start
    }
    // Just the unit and the revenue vary between tests. The network, placement and instance name
    // reappear in the expected payloads, so changing them here means changing those strings too;
    // instanceId, country and precision appear in none of them.
    static ImpressionData Impression(std::string unit, std::optional<double> revenue) {
        ImpressionData i;
        i.adUnit = std::move(unit);
        i.adNetwork = "SimNetwork";
        i.placement = "DoubleMoney";
        i.instanceName = "sim-bidding";
        i.instanceId = "0";
        i.country = "DE";
        i.precision = "BID";
        i.revenue = revenue;
        return i;
    }
    // Returns JSON text instead of parsed values, so key order and number formatting are part of
    // what the tests compare.
    std::vector<std::string> Payloads(const char* provider, const char* call) const {
        std::vector<std::string> out;
        for (const auto& r : recorder.Calls(provider, call)) out.push_back(r.payload.dump());
        return out;
    }
};

// The value is kept in two forms because they can differ: 0.00002 is sent as the text "0.00002" in
// the custom event but prints as 2e-05 when it is a JSON number.
struct RevenueCase {
    const char* unit;
    double revenue;
    const char* type;
    const char* value;   // the custom event's text
    const char* number;  // the JSON number in the SDK calls
};

// The ad unit decides the type: "rewarded_video" becomes "Reward" and "banner" becomes "Banner",
// while "offerwall" is reported as "Interstitial" just like "interstitial" itself.
TEST_F(RevenueSinks, ImpressionWithRevenueReachesBothSdks) {
    const RevenueCase cases[] = {
        {"rewarded_video", 0.0021, "Reward", "0.0021", "0.0021"},
        {"banner", 0.0005, "Banner", "0.0005", "0.0005"},
        {"banner", 0.00002, "Banner", "0.00002", "2e-05"},
        {"interstitial", 0.013, "Interstitial", "0.013", "0.013"},
        {"offerwall", 1.25, "Interstitial", "1.25", "1.25"},
    };
    StartSinks();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        recorder.Clear();
        ImpressionFeed::Report(Impression(c.unit, c.revenue));
        // Copied into std::string so that the raw literals below can be joined with +, which two
        // character pointers do not support.
        std::string unit = c.unit, value = c.value, number = c.number, type = c.type;
        EXPECT_EQ(Payloads("revenue", "TrackAdEvent"),
                  std::vector<std::string>{R"({"type":")" + type + R"(","provider":"SimNetwork","unit":")" +
                                           unit + R"(","location":"DoubleMoney","revenue":)" + number + "}"});
        EXPECT_EQ(Payloads("revenue", "CustomEvent"),
                  std::vector<std::string>{
                      R"({"event":"ad_impression","parameters":{"ad_platform":"ironSource",)"
                      R"("ad_source":"SimNetwork","ad_unit_name":")" +
                      unit + R"(","ad_format":"sim-bidding","currency":"USD","value":")" + value + "\"}}"});
        EXPECT_EQ(Payloads("attribution", "AdRevenue"),
                  std::vector<std::string>{R"({"platform":"IronSource","currency":"USD","revenue":)" +
                                           number + "}"});
        // Ad event first, then the custom event.
        ASSERT_GE(recorder.Records().size(), 2u);
        // Since the first two records belong to the revenue SDK, the attribution SDK's AdRevenue
        // call has to come after both.
        EXPECT_EQ(recorder.Records()[0].call, "TrackAdEvent");
        EXPECT_EQ(recorder.Records()[1].call, "CustomEvent");
    }
}

TEST_F(RevenueSinks, ImpressionWithoutRevenueSendsNothing) {
    StartSinks();
    // Drops the SDK start-up calls, so an empty recorder means that the impression sent nothing.
    recorder.Clear();
    // Capturing starts after StartSinks, which keeps start-up messages out of the check that the
    // log is empty. A missing revenue is an ordinary case and must pass without a message.
    TarnEngine::LogCapture log;
    ImpressionFeed::Report(Impression("rewarded_video", std::nullopt));
    EXPECT_TRUE(recorder.Records().empty());
    EXPECT_TRUE(log.Entries().empty());
    // NaN is a present value, so a check for an empty optional lets it through. Both sinks have to
    // catch it separately, send nothing and log a message under their own name.
    ImpressionFeed::Report(Impression("banner", std::nan("")));
    EXPECT_TRUE(recorder.Records().empty());
    EXPECT_TRUE(log.Contains(
        "ByteBrewService: impression from 'SimNetwork' (banner) has a revenue that is not a number"));
    EXPECT_TRUE(log.Contains("SingularService: impression from 'SimNetwork' (banner)"));
}

TEST_F(RevenueSinks, EachSdkIsInitialisedOnceAndACopyStaysSilent) {
    StartSinks();
    // Both sinks were already initialised on start, so these calls must add no second Init record.
    Game::Attribution::ByteBrewService::Instance()->Initialize();
    Attribution::SingularService::Instance()->Initialize();
    GameObject* copy = GameObject::Create("Attribution");
    copy->AddComponent<Game::Attribution::ByteBrewService>();
    copy->AddComponent<Attribution::SingularService>();
    Frames(2);
    EXPECT_EQ(recorder.Calls("revenue", "Init").size(), 1u);
    EXPECT_EQ(recorder.Calls("attribution", "Init").size(), 1u);
    recorder.Clear();
    // With a subscribed copy, this one impression would be sent twice to each SDK. The subscriber
    // count of 2 below stands for one live sink of each kind.
    ImpressionFeed::Report(Impression("banner", 0.5));
    EXPECT_EQ(recorder.Calls("revenue", "TrackAdEvent").size(), 1u);
    EXPECT_EQ(recorder.Calls("attribution", "AdRevenue").size(), 1u);
    EXPECT_EQ(ImpressionFeed::OnImpression.SubscriberCount(), 2u);
}

// Number punctuation in the German style: "\3" groups digits by three, so a stream using it prints
// 1234.5 as "1.234,5". Any revenue formatted through the global locale would then show a comma.
struct CommaNumpunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class RevenueText : public RevenueSinks {
protected:
    // The revenue goes out as "0.0021" in the custom event, the diagnostic line and the files.
    void ExpectInvariantRevenue() {
        // The caller must have changed the locale already, so that start-up, formatting and file
        // writing all run under it.
        StartSinks();
        TarnEngine::LogCapture log;
        ImpressionFeed::Report(Impression("rewarded_video", 0.0021));
        auto custom = recorder.Calls("revenue", "CustomEvent");
        // A failed fatal check returns from this helper only, so the calling test still goes on to
        // restore the locale.
        ASSERT_EQ(custom.size(), 1u);
        EXPECT_EQ(custom[0].payload["parameters"]["value"], "0.0021");
        EXPECT_TRUE(log.Contains("revenue 0.0021"));
        EXPECT_FALSE(log.Contains("0,0021"));
        // The two files are joined so that a single search rules out the comma form in both.
        std::string files = TarnTest::ReadFile(dir / "analytics" / "revenue.jsonl") +
                            TarnTest::ReadFile(dir / "analytics" / "attribution.jsonl");
        EXPECT_NE(files.find(R"("revenue":0.0021)"), std::string::npos) << files;
        EXPECT_NE(files.find(R"("value":"0.0021")"), std::string::npos) << files;
        EXPECT_EQ(files.find("0,0021"), std::string::npos) << files;
    }
};

TEST_F(RevenueText, InvariantUnderACustomCommaLocale) {
    // The locale takes ownership of the facet and deletes it, so there is no delete here. A locale
    // built from a custom facet has no name, so the standard promises no change to the C locale;
    // the German test covers that side.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
    // A stream takes the global locale when it is constructed, so the probe has to be created
    // after the switch.
    std::ostringstream probe;
    probe << 0.0021;
    EXPECT_EQ(probe.str(), "0,0021") << "the test locale must be in effect";
    ExpectInvariantRevenue();
    // The global locale belongs to the whole process, and without this later tests would format
    // numbers with a comma.
    std::locale::global(previous);
}

TEST_F(RevenueText, InvariantUnderTheGermanLocale) {
    // Passing nullptr only queries the C locale. The result is copied because a later setlocale
    // call may overwrite the buffer it points to.
    std::string previousC = std::setlocale(LC_ALL, nullptr);
    std::locale german;
    try {
        german = std::locale("de_DE.UTF-8");
    } catch (const std::runtime_error&) {
        // The skip comes before any global state is changed, so there is nothing to restore on
        // this path.
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
    }
    std::locale previous = std::locale::global(german);  // sets the C locale too
    ExpectInvariantRevenue();
    std::locale::global(previous);
    // Restoring the C++ locale need not bring back the exact C locale from before, so that one is
    // set again from its saved name, and last.
    std::setlocale(LC_ALL, previousC.c_str());
}

}  // namespace
