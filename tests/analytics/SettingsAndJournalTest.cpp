// Keys and addresses come from the settings file or the environment and are never logged; a
// headless run leaves readable JSON lines in the data directory.
#include <cstdlib>
#include <fstream>

#include "AnalyticsFixture.h"
#include "analytics/AnalyticsEvents.h"
#include "analytics/AnalyticsSettings.h"
#include "analytics/ByteBrewService.h"
#include "analytics/LevelFinishAnalytics.h"
#include "analytics/LevelStartEvent.h"
#include "analytics/SingularService.h"
#include "platform/core/Log.h"
#include "platform/sdk/ImpressionFeed.h"
#include "platform/sdk/LocalProductAnalytics.h"

using namespace TarnGame;
using namespace TarnGame::Analytics;
using TarnEngine::GameObject;
using TarnEngine::LogCapture;
using json = nlohmann::ordered_json;

namespace {

// Checks which source each analytics setting is taken from and what the sinks leave on disk. The
// settings tests write a JSON file into the temporary directory or set environment variables, then
// load and look at the values and the log. Together they fix the order: a key authored on the
// component beats the environment, which beats the file. The headless run starts three services,
// plays one level and parses the files they wrote, which is possible only after the services are
// destroyed and the session has closed.
class AnalyticsSettingsTest : public TarnTest::AnalyticsFixture {
protected:
    // Writing the file does not make Load() use it; a test must pass the returned path to LoadFrom
    // or move the assets path. The temporary stream closes at the end of its statement, so the
    // file is complete on return.
    std::string Write(const std::string& text) {
        std::filesystem::create_directories(dir / "assets" / "settings");
        auto path = dir / "assets" / AnalyticsSettings::kRelativePath;
        std::ofstream(path) << text;
        return path.string();
    }
    // Environment variables belong to the process and outlive the fixture, so a value left set
    // would override the file in later tests.
    ~AnalyticsSettingsTest() override {
        for (const char* v : {"TARN_PRODUCT_ANALYTICS_API_KEY", "TARN_PRODUCT_ANALYTICS_SERVER_URL",
                              "TARN_AD_REVENUE_SECRET"})
            unsetenv(v);
    }
};

TEST_F(AnalyticsSettingsTest, ShippedFileLoadsWithoutComplaint) {
    LogCapture log;
    AnalyticsSettings s = AnalyticsSettings::Load();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(s.productServerUrl.empty());
}

TEST_F(AnalyticsSettingsTest, BadFieldIsNamedAndLeftEmpty) {
    // The number 42 is rejected for its own field only; the valid field beside it still loads.
    std::string path = Write(R"({"productApiKey": 42, "adRevenueAppId": "app-1"})");
    LogCapture log;
    AnalyticsSettings s = AnalyticsSettings::LoadFrom(path);
    EXPECT_TRUE(log.Contains(path + ": field 'productApiKey' must be a string"));
    EXPECT_EQ(s.productApiKey, "");
    EXPECT_EQ(s.adRevenueAppId, "app-1");
}

TEST_F(AnalyticsSettingsTest, UnreadableFileIsNamedAndEveryFieldEmpty) {
    // The first text is not JSON at all; the second parses but is an array where an object is
    // needed.
    for (const char* text : {"{ not json", "[1, 2]"}) {
        std::string path = Write(text);
        LogCapture log;
        AnalyticsSettings s = AnalyticsSettings::LoadFrom(path);
        EXPECT_TRUE(log.Contains(path)) << text;
        // The joined text is empty only when all four fields are.
        EXPECT_EQ(s.productApiKey + s.productServerUrl + s.adRevenueAppId + s.attributionApiKey, "");
    }
}

TEST_F(AnalyticsSettingsTest, EnvironmentOverridesTheFileAndNothingSecretIsLoggedOrWritten) {
    const std::string key = "env-key-SECRET-5521", url = "https://private-collector.example/2/httpapi",
                      secret = "rev-SECRET-0042";
    // Points Load() at the file written next, so file and environment both offer a key and the
    // environment has to win.
    TarnEngine::Application::SetAssetsPath((dir / "assets").string());
    Write(R"({"productApiKey": "file-key-SECRET-1", "productServerUrl": "https://file-host.example"})");
    setenv("TARN_PRODUCT_ANALYTICS_API_KEY", key.c_str(), 1);
    setenv("TARN_PRODUCT_ANALYTICS_SERVER_URL", url.c_str(), 1);
    setenv("TARN_AD_REVENUE_SECRET", secret.c_str(), 1);
    EXPECT_EQ(AnalyticsSettings::Load().productApiKey, key);

    LogCapture log;
    StartProductSink();
    GameObject::Create("Revenue")->AddComponent<Game::Attribution::ByteBrewService>();
    Frames(1);
    AnalyticsEvents::SendSingleEventTriggered("Play");
    // Proves that the sink was live, so the search below does not pass merely because nothing was
    // written.
    EXPECT_EQ(CountEvent("Play"), 1);
    EXPECT_EQ(recorder.Calls("product", "Init")[0].payload.dump(),
              R"({"apiKeySet":true,"serverUrlSet":true})");
    // The app id is unset because neither the file above nor the environment provides one.
    EXPECT_EQ(recorder.Calls("revenue", "Init")[0].payload.dump(), R"({"appIdSet":false,"secretSet":true})");

    std::string all;
    for (const auto& e : log.Entries()) all += e.text + "\n";
    for (const auto& e : std::filesystem::directory_iterator(dir / "analytics"))
        all += TarnTest::ReadFile(e.path());
    // The bare "SECRET" also catches the file's own key, which the environment replaced but which
    // was still read.
    for (const std::string& s : {key, url, secret, std::string("SECRET")})
        EXPECT_EQ(all.find(s), std::string::npos) << s;
}

TEST_F(AnalyticsSettingsTest, AuthoredKeyWinsOverTheSettings) {
    // Keeps the key it is given and then behaves as the local provider; the recorder cannot serve
    // here because it notes only whether a key was set.
    struct KeyProbe : TarnEngine::LocalProductAnalytics {
        std::string* seen;
        explicit KeyProbe(std::string* s) : seen(s) {}
        void Init(const std::string& apiKey) override {
            *seen = apiKey;
            LocalProductAnalytics::Init(apiKey);
        }
    };
    std::string seen;
    // Has to be in place before Initialize, which passes the key to the provider.
    TarnEngine::AnalyticsProviders::SetProductAnalytics(std::make_unique<KeyProbe>(&seen));
    setenv("TARN_PRODUCT_ANALYTICS_API_KEY", "from-env", 1);
    auto* sink = GameObject::Create("AmplitudeService")->AddComponent<Menu::AmplitudeService>();
    sink->ApiKey = "authored";
    sink->Initialize();
    EXPECT_EQ(seen, "authored");
}

// ---- a headless run ---------------------------------------------------------------------

class HeadlessRun : public TarnTest::AnalyticsFixture {};

// Parses one JSON value per line. A malformed or blank line throws and fails the test, while a
// file that cannot be opened gives an empty list.
std::vector<json> Lines(const std::filesystem::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

TEST_F(HeadlessRun, LevelPlayedLeavesReadableJsonLinesInTheDataDirectory) {
    GameObject* services = GameObject::Create("Services");
    services->AddComponent<Menu::AmplitudeService>()->Initialize();
    services->AddComponent<Game::Attribution::ByteBrewService>();
    services->AddComponent<Attribution::SingularService>();
    GameObject* level = GameObject::Create("Level");
    level->AddComponent<LevelStartEvent>()->SendLevelStartEventAfterDelay(1);
    // 90 frames at 1/60 s make 1.5 s, enough for the delayed start event to go out.
    Frames(90);
    TarnEngine::ImpressionData impression;
    impression.adUnit = "interstitial";
    impression.adNetwork = "SimNetwork";
    impression.placement = "LevelEnd";
    impression.revenue = 0.004;
    // One report reaches two sinks: it accounts for a line in the revenue file and one in the
    // attribution file.
    TarnEngine::ImpressionFeed::Report(impression);
    level->AddComponent<LevelFinishAnalytics>()->SendLevelCompleted(1);
    TarnEngine::Destroy(services);  // the run ends: the session closes
    // The frame lets the destruction take effect, so the closing lines are written before the
    // files are read.
    Frames(1);
    auto product = Lines(dir / "analytics" / "product.jsonl");
    std::vector<std::string> calls;
    for (const json& l : product) {
        std::string call = l["call"];
        if (call == "LogEvent") call += " " + l["payload"]["event"].get<std::string>();
        calls.push_back(call);
        EXPECT_EQ(l["session"], product.front()["session"]);
    }
    // The server address, logging and session tracking must be set before Init, and the session
    // opens before the first event.
    EXPECT_EQ(calls, (std::vector<std::string>{"SetServerUrl", "SetLogging", "TrackSessionEvents", "Init",
                                               "SessionStart", "LogEvent LevelStarted",
                                               "LogEvent LevelCompleted", "SessionEnd"}));
    // Index 6, counted from zero, is the LevelCompleted line in the list above.
    EXPECT_EQ(product[6]["payload"]["properties"].dump(), R"({"LevelName":"1","LevelType":"Career"})");
    EXPECT_EQ(Lines(dir / "analytics" / "revenue.jsonl").size(), 3u);      // Init, ad event, custom event
    EXPECT_EQ(Lines(dir / "analytics" / "attribution.jsonl").size(), 2u);  // Init, ad revenue
}

}  // namespace
