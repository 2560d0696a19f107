/*
 * Turns level JSON into a LevelDefinition, lists the levels of a folder, and derives a driving
 * route and a play area from a finished definition. LevelAt picks the file, LoadLevelDefinition
 * reads it, and ParseLevelDefinition checks it field by field through one Reader, whose ok flag
 * decides at the end whether the level counts. A level that fails is not handed on in part:
 * LevelAt puts FallbackLevel in its place, so its callers get a level for whatever index they
 * pass. LevelRoute and PlayArea read no files.
 */
#include "levels/LevelDefinition.h"

#include <set>

#include <cmath>
#include <nlohmann/json.hpp>

#include "levels/ContentReader.h"
#include "levels/TrackDefinition.h"
#include "platform/core/Format.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace TarnGame::Game {
using namespace TarnEngine;
using nlohmann::json;

namespace {

// Collects the first problem of a file as "level <file>: field '<path>' <what>".
struct Reader : ContentReader {
    explicit Reader(const std::string& file)
        : ContentReader{"level " + file, "the level is replaced by a plain one"} {}
};

// The match is exact, including case: "Cone" gives nullopt, which the caller reports as a field
// error.
std::optional<ObstacleKind> ParseKind(const std::string& s) {
    if (s == "cone") return ObstacleKind::Cone;
    if (s == "barrier") return ObstacleKind::Barrier;
    if (s == "car") return ObstacleKind::ParkedCar;
    return std::nullopt;
}

}  // namespace

// Returns a level only if no check failed. Parsing may go on after a failure, so the checks that
// compare several fields ask r.ok first; one of their inputs could be a leftover default.
std::optional<LevelDefinition> ParseLevelDefinition(const std::string& jsonText, const std::string& file) {
    std::optional<json> parsed = ParseJsonText(jsonText, "level " + file);
    if (!parsed) {
        Log::Error("level " + file + ": not valid JSON; the level is replaced by a plain one");
        return std::nullopt;
    }
    const json& root = *parsed;
    Reader r(file);
    LevelDefinition d;
    d.file = file;
    if (!root.is_object()) {
        r.Fail("(root)", "must be an object");
        return std::nullopt;
    }
    if (const json* n = r.Get(root, "name", "name", false)) {
        if (n->is_string())
            d.name = n->get<std::string>();
        else
            r.Fail("name", "must be a string");
    }
    if (const json* t = r.Get(root, "timed", "timed", false)) {
        if (t->is_boolean())
            d.timed = t->get<bool>();
        else
            r.Fail("timed", "must be true or false");
    }
    // The timed flag has to be read before this, since it decides whether the limit is required.
    // An untimed level may still give one, and it is then checked the same way.
    if (const json* lim = r.Get(root, "timeLimit", "timeLimit", d.timed)) {
        // Each part has its own range of 0 to 59, so 90 seconds must be written as 1 and 30.
        d.minutes = r.Int(*lim, "minutes", "timeLimit.minutes", 1, true, 0, 59);
        d.seconds = r.Int(*lim, "seconds", "timeLimit.seconds", 0, true, 0, 59);
        // Zero is valid for either part alone, so only this joint test catches a limit of no time
        // at all.
        if (r.ok && d.minutes == 0 && d.seconds == 0) r.Fail("timeLimit", "must be longer than 0:00");
    }
    d.reward = r.Int(root, "reward", "reward", 100, true, 0, 1000000);
    if (const json* n = r.Get(root, "night", "night", false)) {
        if (n->is_boolean())
            d.night = n->get<bool>();
        else
            r.Fail("night", "must be true or false");
    }
    if (const json* c = r.Get(root, "cards", "cards", false)) {
        // A value that is not a string becomes empty text and ends in the same error as an unknown
        // word.
        const std::string kind = c->is_string() ? c->get<std::string>() : "";
        if (kind == "dollars")
            d.cards = LevelDefinition::Cards::Dollars;
        else if (kind == "car")
            d.cards = LevelDefinition::Cards::Car;
        else if (kind != "none")
            r.Fail("cards", "must be \"none\", \"dollars\" or \"car\"");
    }
    // Required only when the cards show a car, so "cards" has to be parsed first.
    d.cardCar = r.Int(root, "cardCar", "cardCar", 1, d.cards == LevelDefinition::Cards::Car, 1, 63);
    if (const json* s = r.Get(root, "start", "start", true)) d.start = r.Pose(*s, "start");
    // The loop runs only if Capped accepts the array's size, so the entries of a refused list are
    // not read.
    if (const json* cps = r.Get(root, "checkpoints", "checkpoints", false)) {
        if (!cps->is_array())
            r.Fail("checkpoints", "must be an array");
        else if (r.Capped(*cps, "checkpoints", kMaxCheckpoints))
            for (size_t i = 0; i < cps->size(); ++i) {
                std::string path = "checkpoints[" + std::to_string(i) + "]";
                LevelGate g;
                g.pose = r.Pose((*cps)[i], path);
                g.width = r.Number((*cps)[i], "width", path + ".width", 8, false, 3, 40);
                d.checkpoints.push_back(g);
            }
    }
    if (const json* s = r.Get(root, "spot", "spot", true)) {
        d.spot.pose = r.Pose(*s, "spot");
        d.spot.width = r.Number(*s, "width", "spot.width", 2.8f, false, 2.2f, 6);
        d.spot.length = r.Number(*s, "length", "spot.length", 5.6f, false, 4.6f, 12);
    }
    // Comes after the spot because a trailer raises the spot's minimum length. The default of 5.6
    // m is below it, so a trailer level must state spot.length itself.
    if (const json* t = r.Get(root, "trailer", "trailer", false)) {
        d.trailer = r.Pose(*t, "trailer");
        if (r.ok && d.spot.length < kTrailerSpotMinLength)
            r.Fail("spot.length", "must be at least 11 m in a trailer level (car and trailer)");
    }
    if (const json* c = r.Get(root, "towCar", "towCar", false)) {
        // Empty also stands for a value of the wrong type, so both cases share one error.
        const std::string name = c->is_string() ? c->get<std::string>() : "";
        // A bare file name in the vehicles folder: no path of its own.
        if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
            name.find("..") != std::string::npos)
            r.Fail("towCar", "must be a car file name in the vehicles folder");
        else
            d.towCar = name;
    }
    // The loop ends after the first entry that fails, since nothing read later could save the
    // level.
    if (const json* obs = r.Get(root, "obstacles", "obstacles", false)) {
        if (!obs->is_array())
            r.Fail("obstacles", "must be an array");
        else if (r.Capped(*obs, "obstacles", kMaxObstacles))
            for (size_t i = 0; i < obs->size() && r.ok; ++i) {
                const json& o = (*obs)[i];
                std::string path = "obstacles[" + std::to_string(i) + "]";
                LevelObstacle ob;
                const json* k = r.Get(o, "kind", path + ".kind", true);
                if (!k) continue;
                auto kind = k->is_string() ? ParseKind(k->get<std::string>()) : std::nullopt;
                if (!kind) {
                    r.Fail(path + ".kind", "must be \"cone\", \"barrier\" or \"car\"");
                    continue;
                }
                ob.kind = *kind;
                ob.pose = r.Pose(o, path);
                ob.length = r.Number(o, "length", path + ".length", 2, false, 0.5f, 30);
                if (const json* st = r.Get(o, "style", path + ".style", false)) {
                    if (st->is_string())
                        ob.style = st->get<std::string>();
                    else
                        r.Fail(path + ".style", "must be a string");
                }
                d.obstacles.push_back(ob);
            }
    }
    if (const json* roads = r.Get(root, "roads", "roads", false)) {
        if (!roads->is_array())
            r.Fail("roads", "must be an array");
        else if (r.Capped(*roads, "roads", kMaxRoads))
            for (size_t i = 0; i < roads->size() && r.ok; ++i) {
                std::string path = "roads[" + std::to_string(i) + "]";
                LevelRoad road;
                road.width = r.Number((*roads)[i], "width", path + ".width", 8, false, 2, 40);
                if (const json* pts = r.Get((*roads)[i], "points", path + ".points", true)) {
                    // A single point makes no stretch of road, so a road needs at least two.
                    if (!pts->is_array() || pts->size() < 2)
                        r.Fail(path + ".points", "must list at least 2 points");
                    else if (r.Capped(*pts, path + ".points", kMaxPoints))
                        for (size_t j = 0; j < pts->size(); ++j)
                            road.points.push_back(
                                r.Point((*pts)[j], path + ".points[" + std::to_string(j) + "]"));
                }
                d.roads.push_back(road);
            }
    }
    // Entry i lists the points to drive through before checkpoint i, and one further entry leads
    // to the spot. With two checkpoints, three lists are the most allowed.
    if (const json* via = r.Get(root, "via", "via", false)) {
        if (!via->is_array())
            r.Fail("via", "must be an array of point lists");
        else if (r.Capped(*via, "via", kMaxCheckpoints + 1))
            for (size_t i = 0; i < via->size() && r.ok; ++i) {
                std::string path = "via[" + std::to_string(i) + "]";
                std::vector<Vec3> pts;
                if (!(*via)[i].is_array())
                    r.Fail(path, "must be an array of points");
                else if (r.Capped((*via)[i], path, kMaxPoints))
                    for (size_t j = 0; j < (*via)[i].size(); ++j)
                        pts.push_back(r.Point((*via)[i][j], path + "[" + std::to_string(j) + "]"));
                d.via.push_back(pts);
            }
        if (r.ok && d.via.size() > d.checkpoints.size() + 1)
            r.Fail("via", "has more entries than checkpoints plus the spot");
    }
    // Shares the reader, so a failure recorded there rejects the level as well.
    ParseTrack(root, r, d);
    if (const json* a = r.Get(root, "area", "area", false)) {
        LevelArea area;
        // One body serves both corners; the key's second letter, i or a, later tells min from max.
        for (const char* key : {"min", "max"}) {
            const std::string path = std::string("area.") + key;
            const json* v = r.Get(*a, key, path, true);
            if (!v) continue;
            if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
                r.Fail(path, "must be an array of 2 numbers [x, z]");
                continue;
            }
            // These are ground coordinates: the y of the pair is the world's z.
            Vec2 p((*v)[0].get<float>(), (*v)[1].get<float>());
            // The finite test is needed because a NaN would slip through both size comparisons.
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) > 2000 || std::abs(p.y) > 2000) {
                r.Fail(path, "must stay within 2000 m of the origin");
                continue;
            }
            (key[1] == 'i' ? area.min : area.max) = p;
        }
        // This also catches swapped corners: min 50 and max 10 give -40, which is below 12.
        if (r.ok && (area.max.x - area.min.x < 12 || area.max.y - area.min.y < 12))
            r.Fail("area", "must be at least 12 m across each way (max minus min)");
        // Only the start and the spot are tested against a stated area, not the gates, obstacles
        // or roads.
        if (r.ok && (!area.Contains(d.start.position, 2) || !area.Contains(d.spot.pose.position, 2)))
            r.Fail("area", "must hold the start and the spot at least 2 m inside its edge");
        d.area = area;
    }
    if (!r.ok) return std::nullopt;
    return d;
}

std::optional<LevelDefinition> LoadLevelDefinition(const std::string& path, const std::string& file) {
    auto parsed = LoadJsonFile(path);  // logs a missing file or a syntax error with its position
    if (!parsed) {
        Log::Error("level " + file + ": cannot be read; the level is replaced by a plain one");
        return std::nullopt;
    }
    // The parsed tree is written back to text, so a level from disk passes through the same checks
    // as one given as a string.
    return ParseLevelDefinition(parsed->dump(), file);
}

// Built wholly in code, so it needs no readable file. Everything lies on one line along z: the
// start at 0, a gate at 25 and the spot at 50, on a road from -10 to 60.
LevelDefinition FallbackLevel() {
    LevelDefinition d;
    d.name = "Practice";
    d.timed = false;
    d.minutes = 1;
    d.seconds = 0;
    d.reward = 50;
    d.start.position = Vec3(0, 0.6f, 0);
    d.checkpoints.push_back({{Vec3(0, 0, 25), 0}, 8});
    d.spot.pose.position = Vec3(0, 0, 50);
    d.roads.push_back({{Vec3(0, 0, -10), Vec3(0, 0, 60)}, 8});
    return d;
}

// A list that cannot be used gives a catalog without files rather than an error value; LevelAt
// then finds each index out of range and answers with the practice level.
LevelCatalog LevelCatalog::Load(const std::string& levelsDir) {
    LevelCatalog c;
    // A list in a subfolder of assets/levels names its files with the folder.
    const size_t slash = levelsDir.find_last_of('/');
    // "assets/levels/city" gives the folder "city" and the prefix "city/", while "assets/levels"
    // sets no prefix. A trailing slash leaves the folder empty, which also sets none.
    const std::string folder = slash == std::string::npos ? levelsDir : levelsDir.substr(slash + 1);
    if (folder != "levels" && !folder.empty()) c.prefix = folder + "/";
    const std::string listName = c.prefix + "levels.json";
    const std::string listFile = levelsDir + "/levels.json";
    auto parsed = LoadJsonFile(listFile);
    if (!parsed) {
        Log::Error(listName + ": cannot be read; only a practice level is offered");
        return c;
    }
    auto it = parsed->find("levels");
    if (it == parsed->end() || !it->is_array()) {
        Log::Error(listName +
                   ": field 'levels' must be an array of file names; only a practice level is offered");
        return c;
    }
    if (it->size() > kMaxLevels)
        Log::Error("levels.json: field 'levels' holds " + std::to_string(it->size()) +
                   " entries; only the first " + std::to_string(kMaxLevels) + " are offered");
    // The cap counts accepted names, not entries read. A skipped entry leaves no gap, so later
    // levels move down: with "a.json", 5, "b.json" the last one gets index 1.
    for (size_t i = 0; i < it->size() && c.files.size() < kMaxLevels; ++i) {
        if (!(*it)[i].is_string()) {
            Log::Error(listName + ": field 'levels[" + std::to_string(i) + "]' must be a file name; skipped");
            continue;
        }
        c.files.push_back((*it)[i].get<std::string>());
    }
    return c;
}

LevelDefinition LevelCatalog::LevelAt(int index, const std::string& levelsDir) const {
    if (index < 0 || index >= Count()) {
        Log::Error("level index " + std::to_string(index) + " is outside the " + std::to_string(Count()) +
                   " parking levels; a practice level is built instead");
        return FallbackLevel();
    }
    const std::string& file = files[static_cast<size_t>(index)];
    // Content does not change during a run: a file that could not be read is reported once, and
    // later asks (the reward list reads every level) get the plain level without a repeat.
    static std::set<std::string> unreadable;
    // The whole path is the key, so files of the same name in different folders are remembered
    // separately.
    const std::string path = levelsDir + "/" + file;
    if (!unreadable.count(path)) {
        if (auto d = LoadLevelDefinition(path, prefix + file)) return *d;
        unreadable.insert(path);
    }
    LevelDefinition f = FallbackLevel();
    // The plain level takes the name of the file it replaces, so callers can still tell which
    // entry they asked for.
    f.file = prefix + file;
    return f;
}

// The level at index known is not read; its reward is taken from the caller. Each other level is
// loaded in full just for this number, and a known of -1 loads them all.
std::vector<int> LevelCatalog::Rewards(const std::string& levelsDir, int known, int knownReward) const {
    std::vector<int> out;
    for (int i = 0; i < Count(); ++i) out.push_back(i == known ? knownReward : LevelAt(i, levelsDir).reward);
    return out;
}

}  // namespace TarnGame::Game

namespace TarnGame::Game {

// A yaw of 0 gives +z and 90 gives +x, so positive angles turn from z towards x.
TarnEngine::Vec3 YawForward(float yawDegrees) {
    float r = yawDegrees * TarnEngine::Mathf::Deg2Rad;
    return TarnEngine::Vec3(std::sin(r), 0, std::cos(r));
}

TarnEngine::Vec3 TrailerSpotCarCentre(const LevelSpot& spot) {
    // Goes forward from the centre to the spot's front edge, then back by half the car's part. If
    // the spot were 12 m and that part 5 m, the car's centre would lie 6 - 2.5 = 3.5 m ahead of
    // the spot's.
    return spot.pose.position + YawForward(spot.pose.yaw) * (spot.length * 0.5f - kTrailerSpotCarPart * 0.5f);
}

// Gives the points in driving order, ending where the car should stand. The start position is not
// among them.
std::vector<TarnEngine::Vec3> LevelRoute(const LevelDefinition& level) {
    using TarnEngine::Vec3;
    std::vector<Vec3> route;
    auto addVia = [&](size_t i) {
        // The via list may be shorter than the checkpoints or empty; an absent entry adds no
        // points.
        if (i < level.via.size())
            for (const Vec3& p : level.via[i]) route.push_back(p);
    };
    for (size_t i = 0; i < level.checkpoints.size(); ++i) {
        addVia(i);
        route.push_back(level.checkpoints[i].pose.position);
    }
    addVia(level.checkpoints.size());
    const Vec3 fwd = YawForward(level.spot.pose.yaw);
    const Vec3 centre = level.spot.pose.position;
    // Lined up on the spot's axis well before it, so the car enters straight; a towing car
    // stops in the front part, its trailer behind it in the rest.
    const float lead = level.trailer ? 14.0f : 10.0f;
    // Both approach points are measured back from the spot's rear edge. For a 5.6 m spot without a
    // trailer they lie 2.8 + 10 = 12.8 m and 2.8 + 2 = 4.8 m behind its centre.
    route.push_back(centre - fwd * (level.spot.length * 0.5f + lead));
    route.push_back(centre - fwd * (level.spot.length * 0.5f + 2.0f));
    route.push_back(level.trailer ? TrailerSpotCarCentre(level.spot) : centre);
    return route;
}

}  // namespace TarnGame::Game

namespace TarnGame::Game {

// A stated area is used as it is. Otherwise a box is grown around the placed things, each with its
// own reach; via points do not widen it.
LevelArea PlayArea(const LevelDefinition& level) {
    if (level.area) return *level.area;
    // The corners start inside out, so the first point added sets both of them, whatever its sign.
    Vec2 lo(1e9f), hi(-1e9f);
    auto add = [&](const Vec3& p, float reach) {
        lo = glm::min(lo, Vec2(p.x, p.z) - Vec2(reach));
        hi = glm::max(hi, Vec2(p.x, p.z) + Vec2(reach));
    };
    add(level.start.position, 4);
    for (const LevelGate& g : level.checkpoints) add(g.pose.position, g.width / 2);
    // Uses the full length, not half, which leaves space around the spot whichever way it faces.
    add(level.spot.pose.position, level.spot.length);
    for (const LevelObstacle& o : level.obstacles) add(o.pose.position, std::max(1.0f, o.length / 2));
    for (const LevelRoad& road : level.roads)
        for (const Vec3& p : road.points) add(p, road.width / 2);
    const float room = 6;  // m of driving room beyond the outermost thing placed
    // A road 8 m wide that ends at z = 60 reaches 64, and the added room moves the edge to 70.
    return {lo - Vec2(room), hi + Vec2(room)};
}

}  // namespace TarnGame::Game
