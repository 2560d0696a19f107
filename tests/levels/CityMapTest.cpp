// The authored city file: the shipped map reads cleanly and matches the built-in one's size;
// each broken field is reported by name and the whole file is refused.
#include <gtest/gtest.h>

#include "levels/CityMap.h"
#include "platform/core/Log.h"

using namespace TarnGame::Game;

namespace {

// Holds the smallest city the tests need: three road lines each way and one traffic loop. The
// refusal test swaps one piece of this text at a time for a broken one and expects the parser to
// return nothing and log a single error. The other tests load whole files: the shipped map, which
// must be complete and varied, and a path that does not exist, which must yield the built-in city.
const char* Base = R"({"roads":{"x":[-200,0,200],"z":[-200,0,200]},"spawn":{"position":[2.5,0.5,-100]},
  "traffic":{"cars":2,"loops":[{"col0":0,"row0":0,"col1":1,"row1":1}]}})";

TEST(CityMap, ShippedMapIsValidAndAtLeastOneKilometreAcross) {
    TarnEngine::LogCapture logs;
    CityMap m = LoadCityMap(std::string(TARN_SOURCE_DIR) + "/assets/city/city.json");
    EXPECT_TRUE(logs.Errors().empty()) << logs.Errors()[0];
    EXPECT_EQ(m.file, "city.json");
    EXPECT_GE(m.roadsX.back() - m.roadsX.front(), 1000);
    EXPECT_GE(m.roadsZ.back() - m.roadsZ.front(), 1000);
    EXPECT_GE(m.traffic.cars, 20);
    // One counter per block kind, indexed by the enum value; the shipped map must use all five.
    int kinds[5] = {};
    for (CityBlockKind k : m.blocks) ++kinds[static_cast<int>(k)];
    for (int k = 0; k < 5; ++k) EXPECT_GT(kinds[k], 0) << CityBlockKindName(static_cast<CityBlockKind>(k));
    EXPECT_FALSE(m.ramps.empty());
    // The spawn sits on a lane, not inside a block.
    int c, r;
    // A false result means that the point is in no block. c and r are only there to receive a cell
    // and are not read.
    EXPECT_FALSE(m.FindBlock(m.spawn.position.x, m.spawn.position.z, c, r));
}

TEST(CityMap, BrokenFieldsAreNamedAndRefused) {
    struct Case {
        const char* patchKey;  // replaced text in Base
        const char* patchValue;
        const char* message;
    };
    const Case cases[] = {
        {R"("x":[-200,0,200])", R"("x":[-200,200,0])", "field 'roads.x[2]' must lie at least"},
        {R"("x":[-200,0,200])", R"("x":[0])", "field 'roads.x' must be an array of at least 2 numbers"},
        {R"("x":[-200,0,200])", R"("x":[-200,0,900])",
         "field 'roads.x[2]' must lie at least 20 m inside the ground"},
        {R"("spawn":{"position":[2.5,0.5,-100]})", R"("spawn":{"position":[2.5,0.5]})",
         "field 'spawn.position' must be an array of 3 numbers"},
        {R"("spawn":)", R"("blocks":[{"col":0,"row":0,"kind":"zoo"}],"spawn":)",
         "field 'blocks[0].kind' must be buildings, park, carpark, stunt or plaza (is 'zoo')"},
        {R"("col1":1)", R"("col1":2)", "field 'traffic.loops[0].col1' must lie in 0..1 (is 2)"},
        {R"("loops":[{"col0":0,"row0":0,"col1":1,"row1":1}])", R"("loops":[])",
         "field 'traffic.loops' must list a loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string text = Base;
        // patchKey must occur in Base letter for letter: if it does not, find returns npos and
        // replace throws std::out_of_range. Only the first match is replaced.
        text.replace(text.find(c.patchKey), std::string(c.patchKey).size(), c.patchValue);
        TarnEngine::LogCapture logs;
        EXPECT_FALSE(ParseCityMap(text, "bad.json").has_value());
        // Exactly one error is allowed, so a single broken field must not set off further
        // complaints.
        ASSERT_EQ(logs.Errors().size(), 1u);
        EXPECT_NE(logs.Errors()[0].find("city bad.json: " + std::string(c.message)), std::string::npos)
            << logs.Errors()[0];
        EXPECT_NE(logs.Errors()[0].find("the built-in city is used"), std::string::npos);
    }
    TarnEngine::LogCapture logs;
    // The unpatched text parses, which shows that each refusal above came from its patch.
    auto ok = ParseCityMap(Base, "ok.json");
    ASSERT_TRUE(ok.has_value());
    // Three road lines enclose two columns, which is why a col1 of 2 was refused as outside 0..1.
    EXPECT_EQ(ok->Cols(), 2);
    EXPECT_TRUE(logs.Errors().empty());
}

TEST(CityMap, MissingFileFallsBackToTheBuiltInCity) {
    TarnEngine::LogCapture logs;
    CityMap m = LoadCityMap("/nonexistent/city.json");
    // An empty file name marks the built-in city; a loaded map carries its own, such as
    // "city.json".
    EXPECT_TRUE(m.file.empty());
    // The fallback must be complete as well, with one block for each cell of its grid.
    EXPECT_EQ(m.Cols() * m.Rows(), static_cast<int>(m.blocks.size()));
    EXPECT_FALSE(logs.Errors().empty());
}

}  // namespace
