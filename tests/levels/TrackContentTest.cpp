// Track pieces in level files: validation that names the file and the field, chained layout,
// and the shipped stunt and sky levels (all valid, ten of each, getting harder).
#include <gtest/gtest.h>

#include <cmath>

#include "levels/LevelDefinition.h"
#include "levels/TrackDefinition.h"
#include "platform/core/Log.h"

using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

// Wraps a track, given as JSON text, in an otherwise valid level, so that a parse error can only
// come from the piece under test. The extra text lands after the track inside the same object and
// therefore has to begin with a comma. The tests pass the result to ParseLevelDefinition, which
// returns an empty result and logs an error when a field is bad, and a good definition goes on to
// LayoutTrack, which turns pieces into start and end poses. The last test reads the shipped files
// through LevelCatalog instead.
std::string LevelWithTrack(const std::string& track, const std::string& extra = "") {
    return R"({"timed": false, "reward": 10, "start": {"position": [0, 40.6, 0]}, "spot": {"position": [0, 40, 60]},
              "track": )" +
           track + extra + "}";
}

TEST(TrackContent, ChainedPiecesStartWhereThePreviousEnds) {
    auto d = ParseLevelDefinition(LevelWithTrack(R"([
        {"kind": "straight", "position": [0, 40, -5], "length": 30},
        {"kind": "curve", "angle": 90, "radius": 20},
        {"kind": "ramp", "length": 10, "rise": 2},
        {"kind": "straight", "gap": 6, "drop": -2, "length": 20}])"),
                                  "t.json");
    ASSERT_TRUE(d);
    const auto layout = LayoutTrack(*d);
    ASSERT_EQ(layout.size(), 4u);
    auto near = [](const Vec3& a, const Vec3& b) { return glm::distance(a, b) < 1e-3f; };
    // Only the first piece has a position; it runs along +z from -5 for 30 m, to z = 25. The curve
    // of radius 20 then adds 20 to both x and z and leaves the heading along +x.
    EXPECT_TRUE(near(layout[0].end.position, Vec3(0, 40, 25)));
    EXPECT_TRUE(near(layout[1].end.position, Vec3(20, 40, 45)));  // quarter circle to the right
    EXPECT_NEAR(layout[1].end.yaw, 90, 1e-4);
    EXPECT_TRUE(near(layout[2].end.position, Vec3(30, 42, 45)));
    // The ramp ended at x = 30, y = 42. The gap of 6 moves the start to x = 36, and drop is a
    // signed height change, so -2 brings it back to y = 40.
    EXPECT_TRUE(near(layout[3].start.position, Vec3(36, 40, 45)));  // after the gap, back down
    EXPECT_TRUE(near(layout[3].end.position, Vec3(56, 40, 45)));
}

TEST(TrackContent, BrokenPiecesNameFileAndField) {
    struct Case {
        std::string track, extra, field;
    };
    // Each row breaks one field, and the expected name uses the zero-based piece index. A first
    // piece needs a position, having nothing to chain to, while the later beam may omit it and
    // fails on its width alone.
    const std::vector<Case> cases = {
        {R"([{"kind": "loop-the-loop", "position": [0, 0, 0]}])", "", "'track[0].kind'"},
        {R"([{"kind": "straight"}])", "", "'track[0].position'"},
        {R"([{"kind": "straight", "position": [0, 0, 0]}, {"kind": "beam", "width": 0.5}])", "",
         "'track[1].width'"},
        {R"([{"kind": "ramp", "position": [0, 0, 0], "length": 4, "rise": 8}])", "", "'track[0].rise'"},
        {R"([{"kind": "curve", "position": [0, 0, 0], "radius": 3, "width": 8}])", "", "'track[0].radius'"},
        {R"([{"kind": "hammer", "position": [0, 0, 0], "period": 0}])", "", "'track[0].period'"},
        {R"({"kind": "straight"})", "", "'track'"},
        {"[]", R"(, "deathZones": [{"centre": [0, 0, 0], "size": [10, 0.1, 10]}])", "'deathZones[0].size'"},
        {"[]", R"(, "deathZones": [{"size": [10, 1, 10]}])", "'deathZones[0].centre'"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each row, so that the count of exactly one error covers this parse
        // only.
        LogCapture logs;
        EXPECT_FALSE(ParseLevelDefinition(LevelWithTrack(c.track, c.extra), "stunt/level03.json")) << c.field;
        ASSERT_EQ(logs.Errors().size(), 1u) << c.field;
        EXPECT_NE(logs.Errors()[0].find("level stunt/level03.json: field " + c.field), std::string::npos)
            << logs.Errors()[0];
    }
    // Too many pieces is refused, not built.
    std::string many = "[";
    // The <= is deliberate: i runs from 0 to 400 and builds 401 pieces, one over the limit. The
    // expected message spells out both numbers, so it must change along with MaxTrackPieces.
    for (size_t i = 0; i <= MaxTrackPieces; ++i)
        many += std::string(i ? "," : "") + R"({"kind": "straight", "position": [0, 0, 0]})";
    LogCapture logs;
    EXPECT_FALSE(ParseLevelDefinition(LevelWithTrack(many + "]"), "big.json"));
    EXPECT_TRUE(logs.Contains("field 'track' has 401 pieces; at most 400 are built"));
}

// Ten of each, all valid; the sky tracks narrow and both kinds grow longer toward level 10.
TEST(TrackContent, ShippedTrackLevelsAreValidAndGetHarder) {
    for (const std::string kind : {"stunt", "impossible"}) {
        SCOPED_TRACE(kind);
        const std::string dir = std::string(TARN_SOURCE_DIR) + "/assets/levels/" + kind;
        LogCapture logs;
        LevelCatalog catalog = LevelCatalog::Load(dir);
        // Fatal, because the loop below asks for levels 0 to 9.
        ASSERT_EQ(catalog.Count(), 10);
        std::vector<LevelDefinition> levels;
        for (int i = 0; i < 10; ++i) levels.push_back(catalog.LevelAt(i, dir));
        // The streamed text is evaluated only when the check fails, so an empty error list is
        // never indexed.
        EXPECT_TRUE(logs.Errors().empty()) << logs.Errors()[0];
        auto pieces = [](const LevelDefinition& l) { return l.track.size(); };
        auto narrowest = [](const LevelDefinition& l) {
            float w = 1e9f;
            for (const auto& p : l.track) w = std::min(w, p.width);
            return w;
        };
        // Only levels 1 and 10 are compared, so the ones between may vary; the checkpoint count
        // may also stay equal.
        EXPECT_LT(pieces(levels[0]), pieces(levels[9]));
        EXPECT_LE(levels[0].checkpoints.size(), levels[9].checkpoints.size());
        if (kind == "impossible") EXPECT_GT(narrowest(levels[0]), narrowest(levels[9]));
        for (const auto& l : levels) {
            // rfind from position 0 can match only at the start, which makes this a prefix test.
            EXPECT_EQ(l.file.rfind(kind + "/", 0), 0u) << l.file;  // named with their folder
            ASSERT_FALSE(l.track.empty());
            // The first piece has no predecessor whose end it could start from.
            EXPECT_FALSE(l.track.front().chained);
        }
    }
}

}  // namespace
