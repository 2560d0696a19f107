// Every content loader under hostile text: a number too large for a double, nesting far past
// any real file, the wrong root type. Each one logs a message naming the source and keeps its
// defaults; none throws or overflows the stack.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "ads/AdSettings.h"
#include "levels/CityMap.h"
#include "levels/LevelDefinition.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/input/InputActionAsset.h"
#include "support/TestSupport.h"
#include "vehicle/CarSetup.h"
#include "vehicle/GroundMaterials.h"
#include "vehicle/Settings.h"

using namespace TarnEngine;

namespace {

// The loaders return different types, so each load function checks its own result and the test
// loop needs just the log.
struct Loader {
    const char* name;
    std::function<void(const std::string& text)> load;
};

// Level, city and input map entries expect no result, while car and settings expect a default
// value. Ground and ads just run, so for them the logged message is the check.
const std::vector<Loader>& Loaders() {
    static const std::vector<Loader> all = {
        {"level",
         [](const std::string& t) { EXPECT_FALSE(TarnGame::Game::ParseLevelDefinition(t, "src.json")); }},
        {"city", [](const std::string& t) { EXPECT_FALSE(TarnGame::Game::ParseCityMap(t, "src.json")); }},
        {"car",
         [](const std::string& t) {
             EXPECT_EQ(TarnGame::CarSetup::FromJson(t, "src.json").mass, TarnGame::CarSetup{}.mass);
         }},
        {"settings",
         [](const std::string& t) { EXPECT_EQ(TarnGame::Settings::FromJson(t, "src.json").maxFPS, 60); }},
        {"ground", [](const std::string& t) { TarnGame::GroundMaterials::FromJson(t, "src.json"); }},
        {"input map",
         [](const std::string& t) { EXPECT_EQ(InputActionAsset::FromJsonText(t, "src.json"), nullptr); }},
        {"ads", [](const std::string& t) { TarnGame::Ads::AdSettings::Parse(t, "src.json"); }},
    };
    return all;
}

// Nested(3) gives "[[[]]]": balanced and valid JSON, so depth is the one reason to refuse it.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(ContentRobustness, HostileTextIsReportedByEveryLoaderWithoutAThrowOrACrash) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;  // what the log names
    };
    // Columns count from 1: in the first case 1e999 begins at the 12th character, in the deep
    // arrays the 65th bracket is the first past the limit, and the truncated text has 9
    // characters, so its error lies at 10. The run of '{' is also bad syntax from its second
    // character, yet the nesting message is expected, so depth has to be reported first.
    const std::vector<Case> cases = {
        {"huge number", R"({"reward": 1e999, "mass": 1e999, "maxFPS": 1e999})",
         "src.json: the number 1e999 is too large for a double (line 1, column 12)"},
        {"negative huge", R"({"x": [-1e400]})", "src.json: the number -1e400 is too large"},
        {"deep arrays", Nested(100000), "src.json: nested deeper than 64 levels (line 1, column 65)"},
        {"deep objects", std::string(5000, '{'), "nested deeper than 64 levels"},
        {"truncated", R"({"name": )", "src.json: not valid JSON (line 1, column 10)"},
    };
    for (const Case& c : cases)
        for (const Loader& l : Loaders()) {
            // A fresh capture for each pair, so a message from an earlier loader cannot satisfy
            // this one.
            LogCapture log;
            l.load(c.text);
            EXPECT_TRUE(log.Contains(c.message)) << c.name << " / " << l.name;
        }
}

TEST(ContentRobustness, TheDepthLimitCountsBracketsOutsideStringsOnly) {
    LogCapture log;
    EXPECT_TRUE(ParseJsonText(Nested(kMaxJsonDepth), "ok.json"));
    EXPECT_FALSE(ParseJsonText(Nested(kMaxJsonDepth + 1), "deep.json"));
    // The 1000 brackets sit inside a string and must not count. The escaped quote after them does
    // not end the string, so the two brackets behind it are text as well.
    EXPECT_TRUE(ParseJsonText("{\"s\": \"" + std::string(1000, '[') + "\\\"[[\"}", "text.json"));
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(ContentRobustness, FilesLargerThanTheLimitOrDevicesAreRefusedQuickly) {
    LogCapture log;
    // /dev/zero never ends, so reading until the end of the file would not return.
    EXPECT_FALSE(LoadJsonFile("/dev/zero"));
    EXPECT_TRUE(log.Contains("/dev/zero: larger than 16384 KiB; not read"));
}

// A numeric field outside what its type holds keeps the default instead of an undefined cast.
TEST(ContentRobustness, NumbersOutsideTheirTypeKeepTheDefault) {
    LogCapture log;
    // 1e300 fits a double and passes the check that stops 1e999, so the field's own range has to
    // catch it.
    auto s = TarnGame::Settings::FromJson(R"({"maxFPS": 1e300})", "settings.json");
    EXPECT_EQ(s.maxFPS, 60);
    EXPECT_TRUE(log.Contains("settings.json: field 'maxFPS' must lie in 10..1000"));
    auto car = TarnGame::CarSetup::FromJson(R"({"mass": 1e300})", "car.json");
    EXPECT_EQ(car.mass, TarnGame::CarSetup{}.mass);
    EXPECT_TRUE(log.Contains("car.json"));
}

}  // namespace
