// Loading action-map files: malformed files are rejected with a message naming the file and
// the entry, and the game falls back to the built-in maps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "InputFixture.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/input/DefaultActionMaps.h"
#include "platform/input/InputActionAsset.h"
#include "support/TestSupport.h"

using namespace TarnEngine;

namespace {
// One malformed map file and the exact error it must cause. The name also becomes part of the
// test's name.
struct BadFile {
    const char* name;
    const char* text;
    const char* message;  // expected in the error line, after "<path>: "
};

const BadFile kBadFiles[] = {
    {"syntax", "{\"maps\": [\n  {\"name\": \"Vehicle\",, }\n]}", "not valid JSON (line 2, column 22)"},
    {"no_maps", R"j({"name":"X"})j", "field 'maps' is missing"},
    {"unknown_field",
     R"j({"maps":[{"name":"M","actions":[{"name":"A","type":"Button","procesors":"invert"}]}]})j",
     "map 'M', action 'A': unknown field 'procesors'"},
    {"bad_type", R"j({"maps":[{"name":"M","actions":[{"name":"A","type":"Axis"}]}]})j",
     "map 'M', action 'A': type 'Axis' is not Value, Button or PassThrough"},
    {"unknown_key",
     R"j({"maps":[{"name":"Vehicle","actions":[{"name":"Throttle","type":"Value","bindings":[
        {"path":"<Keyboard>/w"},{"path":"<Keyboard>/ww"}]}]}]})j",
     "map 'Vehicle', action 'Throttle', binding 2: control path '<Keyboard>/ww': unknown key 'ww'"},
    {"unknown_device",
     R"j({"maps":[{"name":"M","actions":[{"name":"A","type":"Button","bindings":[{"path":"<Wheel>/x"}]}]}]})j",
     "map 'M', action 'A', binding 1: control path '<Wheel>/x': unknown device 'Wheel'"},
    {"unknown_processor",
     R"j({"maps":[{"name":"M","actions":[{"name":"A","type":"Value","bindings":[{"path":"<Mouse>/delta","processors":"scael(factor=2)"}]}]}]})j",
     "map 'M', action 'A', binding 1: processors 'scael(factor=2)': unknown processor 'scael'"},
    {"bad_parameter",
     R"j({"maps":[{"name":"M","actions":[{"name":"A","type":"Value","processors":"scale(factor=two)"}]}]})j",
     "map 'M', action 'A': processors 'scale(factor=two)': parameter 'factor' of 'scale' is not a number: "
     "'two'"},
    {"wrong_part",
     R"j({"maps":[{"name":"M","actions":[{"name":"A","type":"Value","bindings":[
        {"composite":"1DAxis","parts":[{"part":"up","path":"<Keyboard>/w"}]}]}]}]})j",
     "map 'M', action 'A', binding 1, part 'up': is not a part of composite '1DAxis'"},
    {"unknown_composite",
     R"j({"maps":[{"name":"M","actions":[{"name":"A","type":"Value","bindings":[{"composite":"3DVector","parts":[]}]}]}]})j",
     "map 'M', action 'A', binding 1: unknown composite '3dvector'"},
    {"unknown_interaction",
     R"j({"maps":[{"name":"M","actions":[{"name":"A","type":"Button","interactions":"slowTap"}]}]})j",
     "map 'M', action 'A': unknown interaction 'slowtap'"},
    {"duplicate_action",
     R"j({"maps":[{"name":"M","actions":[{"name":"A","type":"Button"},{"name":"A","type":"Button"}]}]})j",
     "map 'M', action 'A': appears twice"},
    {"bad_axis_index", R"j({"joystickAxes":{"rz":-1},"maps":[]})j",
     "joystickAxes: axis 'rz' must be an SDL axis index (0 or more)"},
};

// gtest finds this through argument-dependent lookup, so it must stay in BadFile's namespace.
// Without it, a failing case would be printed as raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

class BadMapFileTest : public ::testing::TestWithParam<BadFile> {};
}  // namespace

TEST_P(BadMapFileTest, IsRejectedNamingFileAndEntry) {
    const BadFile& c = GetParam();
    TarnTest::TempDir dir;
    const std::string path = (dir / "bad.json").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadFile opens it.
    std::ofstream(path) << c.text;
    // The capture must exist before the load, since the error line is written during it.
    LogCapture log;
    EXPECT_EQ(InputActionAsset::LoadFile(path), nullptr);
    // The match covers the whole line, path included. On failure the first captured entry is
    // printed, or nothing if the log is empty.
    EXPECT_TRUE(log.ContainsExact(path + ": " + c.message))
        << (log.Entries().empty() ? "" : log.Entries()[0].text);
}

// The generator turns each case's name into the test suffix, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadMapFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MapFileTest, MalformedFileFallsBackToBuiltInMaps) {
    TarnTest::TempDir dir;
    const std::string path = (dir / "driving.json").string();
    std::ofstream(path) << "{ not json";
    LogCapture log;
    auto asset = InputActionAsset::LoadFileOr(path, BuiltInDrivingActions());
    ASSERT_TRUE(asset);
    // The fallback is logged with the file's path, so a player's broken file does not go unnoticed
    // although loading succeeds.
    EXPECT_TRUE(log.ContainsExact(path + ": using the built-in action maps instead"));
    EXPECT_NE(asset->FindAction("Vehicle/Throttle"), nullptr);
}

TEST(MapFileTest, MissingFileFallsBackToBuiltInMaps) {
    LogCapture log;
    auto asset = InputActionAsset::LoadFileOr("/nonexistent/driving.json", BuiltInDrivingActions());
    ASSERT_TRUE(asset);
    // A partial match is enough here, which leaves room for more text after the message.
    EXPECT_TRUE(log.Contains("/nonexistent/driving.json: cannot open the file"));
}

TEST(MapFileTest, ShippedFilesLoadCleanAndMatchTheBuiltInCopy) {
    // Every map file shipped under assets/input carries the driving maps; each must load clean
    // and equal the built-in copy the game falls back to.
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TARN_SOURCE_DIR) + "/assets/input")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const std::string path = entry.path().string();
        // Adds the path to failures inside the loop, which would otherwise not tell which file was
        // at fault.
        SCOPED_TRACE(path);
        LogCapture log;
        auto file = LoadJsonFile(path);
        ASSERT_TRUE(file);
        // The parsed documents are compared, so spacing and the order of object keys do not
        // matter, but values and the order of arrays do.
        EXPECT_EQ(*file, nlohmann::json::parse(BuiltInDrivingActions())) << "update BuiltInDrivingActions()";
        auto asset = InputActionAsset::LoadFile(path);
        ASSERT_TRUE(asset);
        // A file can load and still log errors, so a non-null asset alone is not enough.
        EXPECT_TRUE(log.Errors().empty());
    }
    // Without this check a directory with no map files would pass, because the loop would test
    // nothing.
    EXPECT_GE(files, 1);
}

TEST(MapFileTest, BuiltInTextReportsItsParsePosition) {
    LogCapture log;
    EXPECT_EQ(InputActionAsset::FromJsonText("{\n  \"maps\": [,]\n}", "built-in action maps"), nullptr);
    EXPECT_TRUE(log.ContainsExact("built-in action maps: not valid JSON (line 2, column 12)"));
}
