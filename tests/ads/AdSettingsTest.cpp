// Ad settings from JSON: the shipped file, and bad values reported by name with the default kept.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdSettings.h"
#include "platform/core/Log.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/LocalConsentProvider.h"

using namespace TarnEngine;
using namespace TarnGame::Ads;

namespace {

// Reads the real file from the source tree, so an edit to it that the parser warns about fails
// here. The values checked, such as the two test device ids, have to be changed together with the
// file.
TEST(AdSettingsTest, TheShippedFileLoadsWithoutComplaint) {
    LogCapture logs;
    AdSettings s = AdSettings::Load(std::string(TARN_SOURCE_DIR) + "/assets/" + AdSettings::kFile);
    // The streamed text is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(logs.Entries().empty()) << logs.Entries().front().text;
    EXPECT_EQ(s.banner, (BannerProperties{BannerSize::Banner, BannerPosition::BottomCenter}));
    EXPECT_EQ(s.testDeviceHashedIds.size(), 2u);
    EXPECT_TRUE(s.localNetwork.fill);
    EXPECT_DOUBLE_EQ(s.consentTimeout, 10);
}

// A JSON text with a single fault and the words its warning must contain, which name the faulty
// key.
struct BadCase {
    const char* json;
    const char* message;  // part of the warning
};

class AdSettingsBad : public ::testing::TestWithParam<BadCase> {};

// One body serves all rows: it compares the fields that the rows try to spoil with a default-made
// AdSettings, so a bad value must neither get through nor disturb its neighbours.
TEST_P(AdSettingsBad, WarnsAndKeepsTheDefault) {
    LogCapture logs;
    const AdSettings defaults;
    AdSettings s = AdSettings::Parse(GetParam().json, "ads.json");
    EXPECT_TRUE(logs.Contains(GetParam().message)) << GetParam().json;
    EXPECT_EQ(s.banner, defaults.banner);
    EXPECT_DOUBLE_EQ(s.consentTimeout, defaults.consentTimeout);
    EXPECT_DOUBLE_EQ(s.localNetwork.loadSeconds, defaults.localNetwork.loadSeconds);
    EXPECT_DOUBLE_EQ(s.interstitialRetry.firstDelay, defaults.interstitialRetry.firstDelay);
    EXPECT_DOUBLE_EQ(s.offerCountdown, defaults.offerCountdown);
    EXPECT_EQ(s.localNetwork.fill, defaults.localNetwork.fill);
    // An id that is refused is left out of the list rather than stored as it stands.
    EXPECT_TRUE(s.testDeviceHashedIds.empty());
}

// The rows cover a text that is no object, a wrong type, an unknown name and a number out of
// range. A countdown of 0 and a timeout of -1 are both reported with "must be a number", the same
// words as for a wrong type.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdSettingsBad,
    ::testing::Values(
        BadCase{"not json", "ads.json: not a JSON object"},
        BadCase{R"({"banner": {"size": "Huge"}})", "\"banner.size\" must be a banner size name"},
        BadCase{R"({"banner": {"position": 3}})", "\"banner.position\" must be a string"},
        BadCase{R"({"consent": {"timeoutSeconds": -1}})", "\"consent.timeoutSeconds\" must be a number"},
        BadCase{R"({"consent": {"testDeviceHashedIds": ["xyz"]}})", "testDeviceHashedIds[]"},
        BadCase{R"({"localNetwork": {"loadSeconds": "soon"}})", "\"localNetwork.loadSeconds\""},
        BadCase{R"({"localNetwork": {"fill": "yes"}})", "\"localNetwork.fill\" must be a boolean"},
        BadCase{R"({"interstitialRetry": {"firstDelaySeconds": 0}})", "interstitialRetry.firstDelaySeconds"},
        BadCase{R"({"offer": {"countdownSeconds": 0}})", "\"offer.countdownSeconds\" must be a number"},
        BadCase{R"({"pacing": []})", "\"pacing\" must be an object"}));

TEST(AdSettingsTest, ConfigureHandsFillAndConsentModeToTheLocalProviders) {
    // Both providers are reached through static functions and may be left over from an earlier
    // test, so they are dropped before the defaults are applied.
    AdMediation::Use(nullptr);
    ConsentProvider::Use(nullptr);
    AdSettings::Apply(AdSettings{});
    struct Row {
        std::string ads, consent;
        bool fill;
        LocalConsentProvider::Mode mode;
    };
    const Row rows[] = {
        {"fill", "", true, LocalConsentProvider::Mode::Ask},
        {"no-fill", "accept", false, LocalConsentProvider::Mode::Accept},
        {"fill", "decline", true, LocalConsentProvider::Mode::Decline},
        {"no-fill", "unavailable", false, LocalConsentProvider::Mode::Unavailable},
        {"sometimes", "perhaps", true, LocalConsentProvider::Mode::Ask},  // warned, safe defaults
    };
    for (const Row& r : rows) {
        // A new capture for each row, so a warning counts for the row that caused it and not for
        // the later ones.
        LogCapture logs;
        AdSettings::Configure(r.ads, r.consent);
        EXPECT_EQ(LocalAdNetwork::CurrentLocal()->settings().fill, r.fill) << r.ads;
        EXPECT_EQ(LocalConsentProvider::CurrentLocal()->mode(), r.mode) << r.consent;
        bool warned = false;
        for (auto& e : logs.Entries()) warned = warned || e.level == LogLevel::Warning;
        // The last row has an unknown word in both places and needs at least one warning; the
        // known words must pass without one.
        EXPECT_EQ(warned, r.ads == "sometimes");
    }
    // Puts the defaults back, because the providers stay configured for the tests that run after
    // this one.
    AdSettings::Apply(AdSettings{});
}

}  // namespace
