// Content lists past their caps and numbers past their documented ranges: refused with a
// message naming the file, the field and the limit; the default stays.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "ads/AdSettings.h"
#include "levels/CityMap.h"
#include "levels/LevelDefinition.h"
#include "platform/core/Log.h"
#include "support/TestSupport.h"
#include "vehicle/CarSetup.h"
#include "vehicle/Settings.h"

using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

// Feeds the JSON readers oversized lists and out-of-range numbers and checks both the result and
// the logged message. Repeat writes an array of n equal items, which is how the lists of 100000
// entries are made. Level files and the level catalogue go through their parsers with such lists,
// while vehicle and ad settings are tried field by field from a table. Each check starts its own
// LogCapture, so a message from one case cannot satisfy another.
std::string Repeat(const std::string& item, std::size_t n) {
    std::string out = "[";
    for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + item;
    return out + "]";
}

// A complete level without the optional lists. The first test cuts off the closing brace, appends
// one list and closes the object again, so the list is the only thing that differs.
const std::string kLevelHead =
    R"({"name": "T", "timed": false, "reward": 10, "start": {"position": [0, 0.6, 0]},
  "spot": {"position": [0, 0, 40]}})";

TEST(ContentLimits, LevelListsPastTheirCapsRefuseTheFileQuickly) {
    struct Case {
        std::string field, list, message;
    };
    const std::vector<Case> cases = {
        {"checkpoints", Repeat(R"({"position": [0, 0, 20]})", 100000),
         "field 'checkpoints' holds 100000 entries, more than the 64 allowed"},
        {"obstacles", Repeat(R"({"kind": "cone", "position": [4, 0, 10]})", 100000),
         "field 'obstacles' holds 100000 entries, more than the 512 allowed"},
        {"roads", Repeat(R"({"points": [[0, 0, 0], [0, 0, 9]]})", 100000),
         "field 'roads' holds 100000 entries, more than the 128 allowed"},
        {"roads", "[{\"points\": " + Repeat("[0, 0, 1]", 100000) + "}]",
         "field 'roads[0].points' holds 100000 entries, more than the 512 allowed"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const std::string text =
            kLevelHead.substr(0, kLevelHead.size() - 1) + ", \"" + c.field + "\": " + c.list + "}";
        // An overfull list refuses the whole level, unlike the level catalogue below, which keeps
        // its first entries.
        EXPECT_FALSE(ParseLevelDefinition(text, "big.json")) << c.field;
        EXPECT_TRUE(log.Contains("level big.json: " + c.message)) << c.message;
    }
}

TEST(ContentLimits, ALevelListLongerThanTheCapOffersTheFirstHundred) {
    TarnTest::TempDir dir;
    {
        // The block closes the stream, and so writes out its buffer, before Load reads the file.
        std::ofstream f(dir / "levels.json");
        f << "{\"levels\": " << Repeat("\"level01.json\"", 100000) << "}";
    }
    LogCapture log;
    const LevelCatalog c = LevelCatalog::Load(dir.str());
    // Of the 100000 names the first 100 stay; entries past the cap are cut off and do not make the
    // catalogue fail.
    EXPECT_EQ(c.Count(), static_cast<int>(kMaxLevels));
    EXPECT_TRUE(
        log.Contains("levels.json: field 'levels' holds 100000 entries; only the first 100 are offered"));
}

// The first behaviour preset of a settings file holding one preset with these fields.
TarnGame::Settings::BehaviorType Preset(const std::string& fields) {
    const auto s = TarnGame::Settings::FromJson(R"({"behaviorTypes": [{)" + fields + "}]}", "s.json");
    // An empty list yields a default preset instead of an access past its end. Default values
    // alone therefore do not prove that the field was read; the expected message does.
    return s.behaviorTypes.empty() ? TarnGame::Settings::BehaviorType{} : s.behaviorTypes[0];
}

TEST(ContentLimits, NumbersOutsideTheirDocumentedRangeKeepTheDefault) {
    struct Case {
        const char* name;
        // A function and not a plain bool, so that the parsing happens inside the loop, after the
        // LogCapture is made. A bool would be worked out while the table is built, and its message
        // would be missed.
        std::function<bool()> keptDefault;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"centre of mass",
         [] {
             // 1e300 still fits in a double, so it is the range check of -5..5 that refuses it.
             // One bad component brings back the default for all three.
             return TarnGame::CarSetup::FromJson(R"({"centerOfMass": [0, 1e300, 0]})", "car.json")
                        .centerOfMass == TarnGame::CarSetup{}.centerOfMass;
         },
         "car.json: field 'centerOfMass' must be [x, y, z], each in -5..5; using the default"},
        {"angular velocity",
         [] {
             return TarnGame::Settings::FromJson(R"({"maxAngularVelocity": -1e9})", "s.json")
                        .maxAngularVelocity == 6;
         },
         "s.json: field 'maxAngularVelocity' must lie in 0.1"},
        {"frame rate",
         [] { return TarnGame::Settings::FromJson(R"({"maxFPS": 1e300})", "s.json").maxFPS == 60; },
         "s.json: field 'maxFPS' must lie in 10..1000; using the default"},
        {"torque curve",
         [] {
             // Two pairs are enough in number, but the value 1e300 spoils the first. The whole
             // curve is dropped, not just that pair.
             return TarnGame::CarSetup::FromJson(R"({"engine": {"torqueCurve": [[0, 1e300], [1, 2]]}})",
                                                 "car.json")
                 .torqueCurve.empty();
         },
         "car.json: engine: field 'torqueCurve' must be at least two [rpm, N·m] pairs"},
        {"preset steer angle",
         [] { return Preset(R"("highSpeedSteerAngleMaximum": 400)").highSpeedSteerAngleMaximum == 40; },
         "s.json: behaviorTypes[0]: field 'highSpeedSteerAngleMaximum' must lie in 0..90; using the default"},
        {"preset minimum above its maximum",
         [] {
             // Both numbers are acceptable by themselves and only their order is wrong, so neither
             // is trusted: the pair returns to 0.1 and 1.
             const auto b = Preset(R"("counterSteeringMinimum": 0.9, "counterSteeringMaximum": 0.2)");
             return b.counterSteeringMinimum == 0.1f && b.counterSteeringMaximum == 1;
         },
         "s.json: behaviorTypes[0]: field 'counterSteeringMinimum' (0.9) is above 'counterSteeringMaximum' "
         "(0.2)"},
        {"preset zero slip",
         [] { return Preset(R"("sidewaysExtremumSlip": 0)").sidewaysExtremumSlip == 0.2f; },
         "s.json: behaviorTypes[0]: field 'sidewaysExtremumSlip' must lie in 0.001..10"},
        {"preset shift delay",
         [] { return Preset(R"("gearShiftingDelayMaximum": -1e9)").gearShiftingDelayMaximum == 0.15f; },
         "s.json: behaviorTypes[0]: field 'gearShiftingDelayMaximum' must lie in 0..5"},
        {"interstitial",
         [] {
             // The field sits in a nested object, and the message gives its dotted path.
             return TarnGame::Ads::AdSettings::Parse(R"({"localNetwork": {"interstitialSeconds": 1e300}})",
                                                     "ads.json")
                        .localNetwork.interstitialSeconds == 5;
         },
         "ads.json: \"localNetwork.interstitialSeconds\" must be a number of seconds in 0..3600; the default "
         "is kept"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Value and message are checked separately: a reader that fell back silently, or
        // complained but kept the bad number, would fail one of the two.
        EXPECT_TRUE(c.keptDefault()) << c.name;
        EXPECT_TRUE(log.Contains(c.message)) << c.name;
    }
}

}  // namespace

namespace {

// The reward list reads every level: a broken file is reported once per run, not per read.
TEST(ContentLimits, AnUnreadableLevelIsReportedOncePerRun) {
    TarnTest::TempDir dir;
    { std::ofstream(dir / "levels.json") << R"({"levels": ["broken.json"]})"; }
    { std::ofstream(dir / "broken.json") << R"({"reward": 1e999})"; }
    LogCapture log;
    const LevelCatalog c = LevelCatalog::Load(dir.str());
    // Six reads of the same broken level, each answered with the fallback level. Together with the
    // Rewards call after them, a report per read would push the error count far past 2.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(c.LevelAt(0, dir.str()).name, FallbackLevel().name);
    (void)c.Rewards(dir.str(), -1, 0);
    EXPECT_EQ(log.Errors().size(), 2u);  // the number, then what the game does instead
    // Unlike the 1e300 used above, 1e999 is beyond the range of a double, so the number itself is
    // refused before a field limit matters.
    EXPECT_TRUE(log.Contains("the number 1e999 is too large for a double"));
}

}  // namespace
