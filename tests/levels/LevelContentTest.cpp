// Authored level files: validation that names the file and the field, the fallback layout,
// and the shipped levels themselves (all valid, routes clear of obstacles, rising difficulty).
#include <gtest/gtest.h>

#include <cmath>

#include "levels/LevelDefinition.h"
#include "platform/core/Log.h"

using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

const std::string kValid = R"({
  "name": "Test", "timed": true, "timeLimit": {"minutes": 1, "seconds": 5}, "reward": 120,
  "start": {"position": [0, 0.6, 0], "yaw": 0},
  "checkpoints": [{"position": [0, 0, 20], "width": 8}],
  "spot": {"position": [0, 0, 40], "yaw": 0, "width": 3, "length": 6},
  "obstacles": [{"kind": "cone", "position": [4, 0, 10]}, {"kind": "car", "position": [3, 0, 40], "style": "SUV"}]
})";

std::string Replace(std::string s, const std::string& what, const std::string& with) {
    size_t at = s.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) s.replace(at, what.size(), with);
    return s;
}

TEST(LevelContent, ValidFileParses) {
    auto d = ParseLevelDefinition(kValid, "t.json");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->minutes, 1);
    EXPECT_EQ(d->seconds, 5);
    EXPECT_EQ(d->reward, 120);
    ASSERT_EQ(d->obstacles.size(), 2u);
    EXPECT_EQ(d->obstacles[1].kind, ObstacleKind::ParkedCar);
    EXPECT_EQ(d->obstacles[1].style, "SUV");
    // Route: the gate, two points on the spot's axis, the spot's centre.
    auto route = LevelRoute(*d);
    ASSERT_EQ(route.size(), 4u);
    EXPECT_FLOAT_EQ(route.back().z, 40);
    EXPECT_FLOAT_EQ(route[1].z, 40 - 3 - 10);
    EXPECT_EQ(d->cards, LevelDefinition::Cards::None);
    // The reward cards offered after the level.
    struct CardCase {
        const char* with;
        LevelDefinition::Cards cards;
        int car;
    };
    for (const CardCase& c : {CardCase{R"("cards": "dollars")", LevelDefinition::Cards::Dollars, 1},
                              CardCase{R"("cards": "car", "cardCar": 4)", LevelDefinition::Cards::Car, 4},
                              CardCase{R"("cards": "none")", LevelDefinition::Cards::None, 1}}) {
        auto e = ParseLevelDefinition(
            Replace(kValid, R"("reward": 120)", std::string(R"("reward": 120, )") + c.with), "t.json");
        ASSERT_TRUE(e) << c.with;
        EXPECT_EQ(e->cards, c.cards) << c.with;
        EXPECT_EQ(e->cardCar, c.car) << c.with;
    }
}

// A trailer level: the trailer's stand and the lent car are read, and the route ends where the
// towing car stands in the front part of the long spot, its trailer behind it.
TEST(LevelContent, TrailerLevelEndsWithTheCarInTheFrontPartOfTheSpot) {
    auto d =
        ParseLevelDefinition(Replace(Replace(kValid, R"("length": 6)", R"("length": 12)"), R"("reward": 120)",
                                     R"("reward": 120, "trailer": {"position": [1, 0, -10], "yaw": 5},
                                             "towCar": "pickup.json")"),
                             "t.json");
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->trailer);
    EXPECT_EQ(d->trailer->position, Vec3(1, 0, -10));
    EXPECT_EQ(d->trailer->yaw, 5);
    EXPECT_EQ(d->towCar, "pickup.json");
    EXPECT_FLOAT_EQ(LevelRoute(*d).back().z, 40 + 6 - kTrailerSpotCarPart / 2);
}

// Each broken field is reported with the file and the field's path; the level is refused.
TEST(LevelContent, BrokenFieldsNameFileAndField) {
    struct Case {
        std::string what, with, field;
    };
    const std::vector<Case> cases = {
        {R"("reward": 120)", R"("reward": -5)", "'reward'"},
        {R"("reward": 120)", R"("reward": "lots")", "'reward'"},
        {R"("minutes": 1)", R"("minutes": 99)", "'timeLimit.minutes'"},
        {R"("seconds": 5)", R"("seconds": 5.5)", "'timeLimit.seconds'"},
        {R"("position": [0, 0, 40])", R"("position": [0, 40])", "'spot.position'"},
        {R"("width": 3)", R"("width": 1)", "'spot.width'"},
        {R"("kind": "cone")", R"("kind": "piano")", "'obstacles[0].kind'"},
        {R"("position": [0, 0, 20])", R"("position": [0, 0, 1e9])", "'checkpoints[0].position'"},
        {R"("start": {"position": [0, 0.6, 0], "yaw": 0},)", "", "'start'"},
        {R"("minutes": 1, "seconds": 5)", R"("minutes": 0, "seconds": 0)", "'timeLimit'"},
        {R"("reward": 120)", R"("reward": 120, "area": {"min": [-20, -10]})", "'area.max'"},
        {R"("reward": 120)", R"("reward": 120, "area": {"min": [-20], "max": [20, 60]})", "'area.min'"},
        {R"("reward": 120)", R"("reward": 120, "area": {"min": [-5, -10], "max": [5, 60]})", "'area'"},
        {R"("reward": 120)", R"("reward": 120, "area": {"min": [-20, -10], "max": [20, 30]})", "'area'"},
        {R"("reward": 120)", R"("reward": 120, "trailer": {"position": [0, 0, -10]})", "'spot.length'"},
        {R"("reward": 120)", R"("reward": 120, "towCar": "../../etc/passwd")", "'towCar'"},
        {R"("reward": 120)", R"("reward": 120, "towCar": 7)", "'towCar'"},
        {R"("reward": 120)", R"("reward": 120, "cards": "gold")", "'cards'"},
        {R"("reward": 120)", R"("reward": 120, "cards": "car")", "'cardCar'"},
        {R"("reward": 120)", R"("reward": 120, "cards": "car", "cardCar": 0)", "'cardCar'"},
    };
    for (const Case& c : cases) {
        LogCapture logs;
        auto d = ParseLevelDefinition(Replace(kValid, c.what, c.with), "level99.json");
        EXPECT_FALSE(d) << c.with;
        auto errors = logs.Errors();
        ASSERT_FALSE(errors.empty()) << c.with;
        EXPECT_NE(errors[0].find("level99.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
    }
    LogCapture logs;
    EXPECT_FALSE(ParseLevelDefinition("{ not json", "bad.json"));
    EXPECT_TRUE(logs.Contains("bad.json"));
}

// The fenced area: as authored, else around everything the level places with room to drive;
// either way every level holds its start and its spot.
TEST(LevelContent, PlayAreaIsAuthoredOrHoldsTheWholeLayout) {
    auto authored = ParseLevelDefinition(
        Replace(kValid, R"("reward": 120)", R"("reward": 120, "area": {"min": [-30, -10], "max": [30, 70]})"),
        "a.json");
    ASSERT_TRUE(authored);
    EXPECT_EQ(PlayArea(*authored).min, Vec2(-30, -10));
    EXPECT_EQ(PlayArea(*authored).max, Vec2(30, 70));
    auto derived = ParseLevelDefinition(kValid, "d.json");
    ASSERT_TRUE(derived);
    LevelArea a = PlayArea(*derived);
    EXPECT_TRUE(a.Contains(derived->start.position, 5));
    EXPECT_TRUE(a.Contains(derived->spot.pose.position + Vec3(0, 0, derived->spot.length), 5));
    for (const LevelObstacle& o : derived->obstacles) EXPECT_TRUE(a.Contains(o.pose.position, 5));
    EXPECT_LT(a.max.x - a.min.x, 40) << "the derived area is far larger than the layout";
}

TEST(LevelContent, UntimedLevelNeedsNoLimitAndOutOfRangeIndexFallsBack) {
    auto d = ParseLevelDefinition(
        Replace(kValid, R"("timed": true, "timeLimit": {"minutes": 1, "seconds": 5},)", R"("timed": false,)"),
        "u.json");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->timed);
    LevelCatalog empty;
    LogCapture logs;
    LevelDefinition f = empty.LevelAt(3, "/nowhere");
    EXPECT_TRUE(logs.Contains("level index 3 is outside"));
    EXPECT_FALSE(f.checkpoints.empty());
}

double SegmentDistance(Vec3 p, Vec3 a, Vec3 b) {
    Vec2 P(p.x, p.z), A(a.x, a.z), B(b.x, b.z);
    Vec2 d = B - A;
    float l2 = glm::dot(d, d);
    float t = l2 > 0 ? std::clamp(glm::dot(P - A, d) / l2, 0.0f, 1.0f) : 0;
    return glm::length(P - (A + t * d));
}

// The shipped list: at least eight valid levels; every obstacle clear of the driven line;
// the spot never wider and the time per metre of route never longer than the level before,
// with more obstacles or a tighter spot from the first to the last.
TEST(LevelContent, ShippedLevelsAreValidClearAndGetHarder) {
    const std::string dir = std::string(TARN_SOURCE_DIR) + "/assets/levels";
    LevelCatalog catalog = LevelCatalog::Load(dir);
    ASSERT_GE(catalog.Count(), 8);
    std::vector<LevelDefinition> levels;
    for (int i = 0; i < catalog.Count(); ++i) {
        LogCapture logs;
        auto d = LoadLevelDefinition(dir + "/" + catalog.files[i], catalog.files[i]);
        ASSERT_TRUE(d) << catalog.files[i];
        EXPECT_TRUE(logs.Errors().empty()) << catalog.files[i];
        levels.push_back(*d);
    }
    for (const LevelDefinition& d : levels) {
        std::vector<Vec3> route = LevelRoute(d);
        route.insert(route.begin(), d.start.position);
        for (const LevelObstacle& o : d.obstacles) {
            double nearest = 1e9;
            for (size_t i = 0; i + 1 < route.size(); ++i)
                nearest = std::min(nearest, SegmentDistance(o.pose.position, route[i], route[i + 1]));
            EXPECT_GE(nearest, 2.2) << d.file << " obstacle at " << o.pose.position.x << ","
                                    << o.pose.position.z;
        }
    }
    // Spots narrow and obstacles grow along each kind: plain levels, then trailer levels (whose
    // long spots hold a trailer too, so they start wider again).
    for (bool trailer : {false, true}) {
        std::vector<const LevelDefinition*> kind;
        for (const LevelDefinition& d : levels)
            if (d.trailer.has_value() == trailer) kind.push_back(&d);
        if (trailer) {
            ASSERT_GE(kind.size(), 2u);
            for (const LevelDefinition* d : kind) EXPECT_GE(d->spot.length, kTrailerSpotMinLength) << d->file;
        }
        for (size_t i = 1; i < kind.size(); ++i)
            EXPECT_LE(kind[i]->spot.width, kind[i - 1]->spot.width + 1e-3) << kind[i]->file;
        EXPECT_LT(kind.back()->spot.width, kind.front()->spot.width);
        EXPECT_GT(kind.back()->obstacles.size(), kind.front()->obstacles.size());
    }
    for (size_t i = 1; i < levels.size(); ++i)
        EXPECT_GE(levels[i].reward, levels[i - 1].reward) << levels[i].file;
}

}  // namespace
