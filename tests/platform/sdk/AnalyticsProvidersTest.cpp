// Local analytics providers: one JSON line per call in the data directory's analytics/
// folder, mirrored to the in-memory recorder; credentials never written; numbers written the
// same whatever the locale.
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <locale>
#include <regex>
#include <sstream>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsProviders.h"
#include "platform/sdk/AnalyticsRecorder.h"
#include "platform/sdk/LocalAdRevenueAnalytics.h"
#include "platform/sdk/LocalAttributionAnalytics.h"
#include "platform/sdk/LocalProductAnalytics.h"
#include "support/TestSupport.h"

using namespace TarnEngine;
using json = nlohmann::ordered_json;

namespace {

// A missing file gives an empty vector, because the stream then yields no lines. A blank line
// would throw, since empty text is not valid JSON.
std::vector<json> ReadLines(const std::filesystem::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));  // throws if unreadable
    return out;
}

// Keeps the call names in file order, so a test can compare a whole sequence at once.
std::vector<std::string> CallsOf(const std::vector<json>& lines) {
    std::vector<std::string> calls;
    for (const json& l : lines) calls.push_back(l["call"]);
    return calls;
}

// A decimal comma and dot grouping, as a German-style locale would give iostreams.
struct CommaNumpunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The single byte is a count, not a character: groups of three digits, repeated, so 1234
    // prints as 1.234 under this facet.
    std::string do_grouping() const override { return "\3"; }
};

// Points the data path at a temporary directory before the providers are made and keeps a recorder
// alive for the whole test, so a call can be checked both in its file and in memory.
class LocalAnalytics : public ::testing::Test {
protected:
    void SetUp() override { Application::SetDataPath(dir.str()); }
    std::filesystem::path File(const char* name) const { return dir / "analytics" / name; }

    TarnTest::TempDir dir;
    AnalyticsRecorder recorder;
};

TEST_F(LocalAnalytics, ProductWritesOneReadableLinePerCallWithTimeAndSession) {
    LocalProductAnalytics sdk;
    sdk.SetServerUrl("https://events.example.test/2/httpapi");
    sdk.SetLogging(false);
    sdk.TrackSessionEvents(true);
    sdk.Init("key");
    sdk.LogEvent("Drive");
    sdk.LogEvent("LevelCompleted", {{"LevelName", "1"}, {"Stars", 3LL}, {"Ratio", 0.25}, {"First", true}});
    sdk.Shutdown();

    auto lines = ReadLines(File(LocalProductAnalytics::kFileName));
    // Seven calls give eight lines: with session events on, Init adds SessionStart after its own
    // line, and Shutdown shows up only as SessionEnd.
    EXPECT_EQ(CallsOf(lines),
              (std::vector<std::string>{"SetServerUrl", "SetLogging", "TrackSessionEvents", "Init",
                                        "SessionStart", "LogEvent", "LogEvent", "SessionEnd"}));
    // regex_match needs the whole string to fit, so the time must have exactly three fraction
    // digits and end in Z.
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const json& l : lines) {
        EXPECT_TRUE(std::regex_match(l["time"].get<std::string>(), iso)) << l.dump();
        // The id is read after Shutdown and still equals the one in each line, so neither Init nor
        // the end of the session changes it here.
        EXPECT_EQ(l["session"], sdk.journal().session());
        EXPECT_EQ(l["session"].get<std::string>().size(), 16u);
    }
    // Index 5 is the first LogEvent, after four setup calls and SessionStart. An event without
    // properties gets no "properties" key at all.
    EXPECT_EQ(lines[5]["payload"].dump(), R"({"event":"Drive"})");
    // Comparing the dumped text also checks key order, which ordered_json keeps as inserted, and
    // value types: the string "1" stays quoted while 3 and true are bare.
    EXPECT_EQ(
        lines[6]["payload"].dump(),
        R"({"event":"LevelCompleted","properties":{"LevelName":"1","Stars":3,"Ratio":0.25,"First":true}})");
    // This one asserts, because the next line indexes the second record.
    ASSERT_EQ(recorder.Calls("product", "LogEvent").size(), 2u);
    EXPECT_EQ(recorder.Calls("product", "LogEvent")[1].payload, lines[6]["payload"]);
}

TEST_F(LocalAnalytics, PauseEndsTheSessionAndResumeStartsANewOne) {
    LocalProductAnalytics sdk;
    sdk.TrackSessionEvents(true);
    sdk.Init("key");
    // The id is copied before the pause, since resuming replaces the one the journal holds.
    std::string first = sdk.journal().session();
    sdk.ApplicationPaused(true);
    sdk.ApplicationPaused(true);  // a second pause changes nothing
    sdk.ApplicationPaused(false);
    sdk.LogEvent("Play");

    auto lines = ReadLines(File(LocalProductAnalytics::kFileName));
    EXPECT_EQ(CallsOf(lines), (std::vector<std::string>{"TrackSessionEvents", "Init", "SessionStart",
                                                        "SessionEnd", "SessionStart", "LogEvent"}));
    // SessionEnd still carries the old id; the new one begins with the SessionStart that resuming
    // writes, and later events share it.
    EXPECT_EQ(lines[3]["session"], first);
    EXPECT_NE(lines[4]["session"], first);
    EXPECT_EQ(lines[5]["session"], lines[4]["session"]);
}

TEST_F(LocalAnalytics, CallsBeforeInitAreDroppedWithAWarning) {
    LogCapture log;
    LocalProductAnalytics product;
    LocalAdRevenueAnalytics revenue;
    LocalAttributionAnalytics attribution;
    product.LogEvent("Early");
    revenue.TrackAdEvent(AdEventType::Banner, "net", "banner", "p", 0.1);
    revenue.CustomEvent("ad_impression", {});
    attribution.AdRevenue("IronSource", "USD", 0.1);
    // Dropped means not recorded either: four early calls on three providers leave the recorder
    // empty, and each leaves its own warning in the log.
    EXPECT_TRUE(recorder.Records().empty());
    EXPECT_TRUE(log.Contains("event 'Early' logged before Init"));
    EXPECT_TRUE(log.Contains("TrackAdEvent before Init"));
    EXPECT_TRUE(log.Contains("CustomEvent before Init"));
    EXPECT_TRUE(log.Contains("AdRevenue before Init"));
    product.Init("k");
    // The repeated Init only warns. The recorder still holds one Init, the first.
    product.Init("k");
    EXPECT_TRUE(log.Contains("Init called again"));
    EXPECT_EQ(recorder.Calls("product", "Init").size(), 1u);
}

// Gathers what the three providers leave behind, in their files and in the log, then searches that
// text for each of the three values.
TEST_F(LocalAnalytics, CredentialsAndServerAddressNeverReachFilesOrLog) {
    const std::string key = "pk-7f3a-SECRET", secret = "sk-SECRET-91",
                      url = "https://secret-host.example/collect";
    LogCapture log;
    {
        // The providers live in an inner scope, so they are destroyed before their files are read
        // back.
        LocalProductAnalytics product;
        product.SetServerUrl(url);
        product.SetLogging(true);
        product.Init(key);
        product.LogEvent("Play");
        LocalAdRevenueAnalytics revenue;
        revenue.Init(key, secret);
        LocalAttributionAnalytics attribution;
        attribution.Init(key, secret);
    }
    std::string all;
    for (const auto& e : std::filesystem::directory_iterator(dir / "analytics"))
        all += TarnTest::ReadFile(e.path());
    for (const auto& e : log.Entries()) all += e.text + "\n";
    // Guards against a hollow pass: had nothing been gathered, the searches below would find no
    // secret for the wrong reason.
    EXPECT_NE(all.find("Play"), std::string::npos);
    for (const std::string& s : {key, secret, url}) EXPECT_EQ(all.find(s), std::string::npos) << s;
    // The record tells only whether each value was given, as two booleans, so a missing key can
    // still be noticed without showing one.
    EXPECT_EQ(recorder.Calls("revenue", "Init")[0].payload.dump(), R"({"appIdSet":true,"secretSet":true})");
}

TEST_F(LocalAnalytics, RevenueAndAttributionWriteTheirOwnFiles) {
    LocalAdRevenueAnalytics revenue;
    revenue.Init("id", "");
    revenue.TrackAdEvent(AdEventType::Reward, "SimNetwork", "rewarded_video", "DoubleMoney", 0.0021);
    revenue.CustomEvent("ad_impression", {{"currency", "USD"}, {"value", "0.0021"}});
    LocalAttributionAnalytics attribution;
    // Empty credentials still count as an Init: the revenue call that follows is written, not
    // dropped.
    attribution.Init("", "");
    attribution.AdRevenue("IronSource", "USD", 0.0021);

    auto rev = ReadLines(File(LocalAdRevenueAnalytics::kFileName));
    ASSERT_EQ(rev.size(), 3u);
    EXPECT_EQ(
        rev[1]["payload"].dump(),
        R"({"type":"Reward","provider":"SimNetwork","unit":"rewarded_video","location":"DoubleMoney","revenue":0.0021})");
    // The value was passed as a string and stays quoted, unlike the revenue above, which is a
    // double and is written bare.
    EXPECT_EQ(rev[2]["payload"].dump(),
              R"({"event":"ad_impression","parameters":{"currency":"USD","value":"0.0021"}})");
    auto att = ReadLines(File(LocalAttributionAnalytics::kFileName));
    ASSERT_EQ(att.size(), 2u);
    EXPECT_EQ(att[1]["payload"].dump(), R"({"platform":"IronSource","currency":"USD","revenue":0.0021})");
}

// Numbers in the lines stay "0.0021" under a decimal-comma locale, both the C++ global locale
// and (when the machine has one) the C locale.
void ExpectInvariantNumbers(const std::filesystem::path& dir) {
    // The provider is made here, after the caller has switched the locale, so all its work happens
    // under that locale.
    LocalAttributionAnalytics attribution;
    attribution.Init("", "");
    attribution.AdRevenue("IronSource", "USD", 0.0021);
    // The small value tests the decimal sign alone. This one also tests grouping: the custom facet
    // would turn it into 1.234,5.
    attribution.AdRevenue("IronSource", "USD", 1234.5);
    std::string text = TarnTest::ReadFile(dir / "analytics" / LocalAttributionAnalytics::kFileName);
    EXPECT_NE(text.find(R"("revenue":0.0021})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("revenue":1234.5})"), std::string::npos) << text;
    EXPECT_EQ(text.find("0,0021"), std::string::npos) << text;
}

TEST_F(LocalAnalytics, NumbersStayInvariantUnderACustomCommaLocale) {
    // The new locale owns the facet and deletes it with its last reference, so the bare new needs
    // no delete. The former global locale is kept to be put back at the end, because the setting
    // holds for the whole process.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
    // A stream takes the global locale when it is constructed, so the probe must be made after the
    // switch.
    std::ostringstream probe;
    probe << 0.5;
    EXPECT_EQ(probe.str(), "0,5") << "the test locale must be in effect";
    ExpectInvariantNumbers(dir.path());
    std::locale::global(previous);
}

TEST_F(LocalAnalytics, NumbersStayInvariantUnderTheGermanCLocale) {
    // Copied into a string because a later setlocale call may overwrite the storage the returned
    // pointer refers to.
    std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
    char buf[16];
    // snprintf follows the C locale, so the comma proves that the switch took effect before the
    // provider is tested.
    std::snprintf(buf, sizeof buf, "%.1f", 0.5);
    EXPECT_STREQ(buf, "0,5");
    ExpectInvariantNumbers(dir.path());
    std::setlocale(LC_ALL, previous.c_str());
}

TEST_F(LocalAnalytics, UnwritableDirectoryIsReportedOnceAndCallsStillRecorded) {
    std::filesystem::path blocker = dir / "not-a-dir";
    // The temporary stream closes at the end of the statement, so the blocking file is complete
    // before its path is used.
    std::ofstream(blocker) << "x";
    Application::SetDataPath(blocker.string());  // analytics/ cannot be created below a file
    LogCapture log;
    LocalProductAnalytics sdk;
    sdk.Init("");
    sdk.LogEvent("A");
    sdk.LogEvent("B");
    int reports = 0;
    for (const auto& e : log.Entries())
        if (e.text.find("cannot write " + (blocker / "analytics" / "product.jsonl").string()) !=
            std::string::npos)
            ++reports;
    // Init, A and B all meet the same unwritable path, yet it is reported once. Recording does not
    // depend on the file, so both events are still in memory.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(recorder.Calls("product", "LogEvent").size(), 2u);
}

TEST_F(LocalAnalytics, ALineLeftUnterminatedByAnEarlierSessionNeverSwallowsTheNextCall) {
    // What a disk that filled mid-write, or a kill mid-write, leaves behind.
    std::filesystem::create_directories(dir / "analytics");
    { std::ofstream(File(LocalProductAnalytics::kFileName), std::ios::binary) << "{\"time\":\"2026-12-2"; }
    LocalProductAnalytics sdk;
    sdk.SetLogging(false);
    sdk.SetLogging(true);
    std::ifstream in(File(LocalProductAnalytics::kFileName));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The torn line plus one line for each SetLogging call. Were the first record appended
    // straight to the torn text, there would be only two lines and that record could not be
    // parsed.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "{\"time\":\"2026-12-2");  // the torn line stays alone
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(json::parse(lines[i])["call"], "SetLogging") << lines[i];
}

TEST_F(LocalAnalytics, RecordersNestAndStopRecordingWhenGone) {
    LocalAttributionAnalytics sdk;
    sdk.Init("", "");
    {
        AnalyticsRecorder inner;
        sdk.AdRevenue("IronSource", "USD", 0.5);
        EXPECT_EQ(inner.Records().size(), 1u);
    }
    sdk.AdRevenue("IronSource", "USD", 0.25);
    // The fixture's recorder saw both calls, so the inner one did not take the first away from it,
    // and the second went through normally after the inner one was gone.
    EXPECT_EQ(recorder.Calls("attribution", "AdRevenue").size(), 2u);
}

// A provider a real SDK adapter could be: the registry hands it out until reset.
struct CountingProduct : ProductAnalytics {
    // Points at a counter owned by the test, which must outlive the provider. The registry owns
    // the provider, so the test reads the count through its own variable.
    int* logged;
    explicit CountingProduct(int* l) : logged(l) {}
    void SetServerUrl(const std::string&) override {}
    void SetLogging(bool) override {}
    void TrackSessionEvents(bool) override {}
    void Init(const std::string&) override {}
    bool IsInitialized() const override { return true; }
    void LogEvent(const std::string&) override { ++*logged; }
    void LogEvent(const std::string&, const AnalyticsProperties&) override { ++*logged; }
    void ApplicationPaused(bool) override {}
    void Shutdown() override {}
};

TEST_F(LocalAnalytics, RegistryServesAnInstalledProviderAndFallsBackToLocal) {
    // The registry is shared by the whole process, so the test starts by putting it into a known
    // state.
    AnalyticsProviders::ResetToLocal();
    // Casting a pointer gives null for another type, where casting a reference would throw.
    EXPECT_NE(dynamic_cast<LocalProductAnalytics*>(&AnalyticsProviders::Product()), nullptr);
    EXPECT_NE(dynamic_cast<LocalAdRevenueAnalytics*>(&AnalyticsProviders::AdRevenue()), nullptr);
    EXPECT_NE(dynamic_cast<LocalAttributionAnalytics*>(&AnalyticsProviders::Attribution()), nullptr);
    int logged = 0;
    AnalyticsProviders::SetProductAnalytics(std::make_unique<CountingProduct>(&logged));
    AnalyticsProviders::Product().LogEvent("X");
    EXPECT_EQ(logged, 1);
    // The local provider got nothing: the installed one took the call, and it does not record.
    EXPECT_TRUE(recorder.Records().empty());
    // Installing null brings back a local provider, a new one without Init. It also takes the
    // counting provider out of use before the counter it points to goes out of scope.
    AnalyticsProviders::SetProductAnalytics(nullptr);
    EXPECT_NE(dynamic_cast<LocalProductAnalytics*>(&AnalyticsProviders::Product()), nullptr);
    EXPECT_FALSE(AnalyticsProviders::Product().IsInitialized()) << "a fresh local provider";
}

}  // namespace
