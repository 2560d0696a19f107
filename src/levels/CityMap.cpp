/*
 * Turns JSON text into a checked CityMap, or falls back to a map written in code. LoadCityMap
 * reads the file and hands its text to ParseCityMap, which reads the fields through one CityReader
 * whose ok flag carries a failure from any step to the end. The ground size comes before the road
 * lines, which are checked against it, and the road lines come before blocks and traffic loops,
 * whose indices are limited by the grid the roads form. The block bounds and the point lookup are
 * computed from the same road lines.
 */
#include "levels/CityMap.h"

#include <nlohmann/json.hpp>

#include "levels/ContentReader.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace TarnGame::Game {
using namespace TarnEngine;
using nlohmann::json;

namespace {

constexpr const char* Consequence = "the built-in city is used";

// Matches against CityBlockKindName, so the spelling is kept in one place. A new kind must be
// added to this list as well as to the enum and the switch, or files that use it are refused.
std::optional<CityBlockKind> ParseKind(const std::string& s) {
    for (CityBlockKind k : {CityBlockKind::Buildings, CityBlockKind::Park, CityBlockKind::CarPark,
                            CityBlockKind::Stunt, CityBlockKind::Plaza})
        if (s == CityBlockKindName(k)) return k;
    return std::nullopt;
}

struct CityReader : ContentReader {
    explicit CityReader(const std::string& file) : ContentReader{"city " + file, Consequence} {}
    // Reads one axis of road centre lines. On a failure it returns what it has read so far, so the
    // caller must look at ok and not at the size of the result.
    std::vector<float> Lines(const json& o, const std::string& key, float minSpacing, float halfGround) {
        std::vector<float> out;
        const json* v = Get(o, key, "roads." + key, true);
        if (!v) return out;
        if (!v->is_array() || v->size() < 2) {
            Fail("roads." + key, "must be an array of at least 2 numbers");
            return out;
        }
        if (!Capped(*v, "roads." + key, kMaxCityRoads)) return out;
        for (size_t i = 0; i < v->size() && ok; ++i) {
            const std::string path = "roads." + key + "[" + std::to_string(i) + "]";
            const json& e = (*v)[i];
            if (!e.is_number()) {
                Fail(path, "must be a number");
                break;
            }
            const double d = e.get<double>();
            // Narrowed to float only when the value is within the ground, since converting a
            // double beyond float's range is undefined. A NaN fails the comparison and also takes
            // halfGround; the next check then refuses it.
            const float x = std::abs(d) <= halfGround ? static_cast<float>(d) : halfGround;
            // With a ground of 1400 m the half size is 700, so a road at 680 is accepted and one
            // at 690 is refused.
            if (!std::isfinite(d) || std::abs(d) > halfGround - 20) {
                Fail(path,
                     "must lie at least 20 m inside the ground (half size " + ToInvariant(halfGround) + ")");
                break;
            }
            // This also enforces ascending order, as a smaller value gives a negative gap. With 10
            // m roads and 4 m pavements the spacing is 10 + 8 + 20 = 38, so after a road at -510
            // the next may lie at -472 or beyond.
            if (!out.empty() && x - out.back() < minSpacing) {
                Fail(path, "must lie at least " + ToInvariant(minSpacing) + " m after the previous road");
                break;
            }
            out.push_back(x);
        }
        return out;
    }
};

}  // namespace

std::string CityBlockKindName(CityBlockKind kind) {
    switch (kind) {
        case CityBlockKind::Buildings:
            return "buildings";
        case CityBlockKind::Park:
            return "park";
        case CityBlockKind::CarPark:
            return "carpark";
        case CityBlockKind::Stunt:
            return "stunt";
        case CityBlockKind::Plaza:
            return "plaza";
    }
    return "buildings";
}

// Half the road and one pavement are cut off each side. With a 10 m road and a 4 m pavement the
// inset is 9, so a block between roads at -510 and -340 spans -501 to -349. The y of the result
// holds world z.
Vec2 CityMap::BlockMin(int col, int row) const {
    const float inset = roadWidth * 0.5f + pavement;
    return {roadsX[static_cast<size_t>(col)] + inset, roadsZ[static_cast<size_t>(row)] + inset};
}

// Reads the road after the block, so col must be below Cols() and row below Rows(); neither is
// checked here.
Vec2 CityMap::BlockMax(int col, int row) const {
    const float inset = roadWidth * 0.5f + pavement;
    return {roadsX[static_cast<size_t>(col) + 1] - inset, roadsZ[static_cast<size_t>(row) + 1] - inset};
}

// Scans the blocks row by row with inclusive edges. A point on a road or pavement belongs to no
// block: the result is false and col and row keep their old values.
bool CityMap::FindBlock(float x, float z, int& col, int& row) const {
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Cols(); ++c) {
            Vec2 lo = BlockMin(c, r), hi = BlockMax(c, r);
            if (x >= lo.x && x <= hi.x && z >= lo.y && z <= hi.y) {
                col = c;
                row = r;
                return true;
            }
        }
    return false;
}

std::optional<CityMap> ParseCityMap(const std::string& jsonText, const std::string& file) {
    std::optional<json> parsed = ParseJsonText(jsonText, "city " + file);
    if (!parsed) {
        Log::Error("city " + file + ": not valid JSON; " + Consequence);
        return std::nullopt;
    }
    const json& root = *parsed;
    CityReader r(file);
    CityMap m;
    m.file = file;
    if (!root.is_object()) {
        r.Fail("(root)", "must be an object");
        return std::nullopt;
    }
    m.name = r.String(root, "name", "name", m.name, false);
    // The upper limit of 1 << 30 still fits a signed int, so the cast to unsigned cannot change
    // the value.
    m.seed = static_cast<std::uint32_t>(r.Int(root, "seed", "seed", 7, false, 0, 1 << 30));
    m.groundSize = r.Number(root, "groundSize", "groundSize", m.groundSize, false, 200, 4000);
    if (const json* roads = r.Get(root, "roads", "roads", true)) {
        m.roadWidth = r.Number(*roads, "width", "roads.width", m.roadWidth, false, 6, 30);
        m.pavement = r.Number(*roads, "pavement", "roads.pavement", m.pavement, false, 0, 12);
        // A block needs room for at least a row of buildings between its pavements.
        const float spacing = m.roadWidth + 2 * m.pavement + 20;
        m.roadsX = r.Lines(*roads, "x", spacing, m.groundSize * 0.5f);
        // Skipped after a bad x list, which has already refused the file.
        if (r.ok) m.roadsZ = r.Lines(*roads, "z", spacing, m.groundSize * 0.5f);
    }
    if (const json* b = r.Get(root, "buildings", "buildings", false)) {
        m.buildingMinHeight =
            r.Number(*b, "minHeight", "buildings.minHeight", m.buildingMinHeight, false, 3, 300);
        m.buildingMaxHeight =
            r.Number(*b, "maxHeight", "buildings.maxHeight", m.buildingMaxHeight, false, 3, 300);
        if (r.ok && m.buildingMaxHeight < m.buildingMinHeight)
            r.Fail("buildings.maxHeight", "must not be below buildings.minHeight");
    }
    m.streetLightSpacing =
        r.Number(root, "streetLightSpacing", "streetLightSpacing", m.streetLightSpacing, false, 10, 500);
    // The grid must be valid from here on. An empty road list makes Cols() or Rows() -1, and a
    // negative product cast to size_t would ask for an enormous block list.
    if (!r.ok) return std::nullopt;
    // Blocks that the file does not list stay Buildings.
    m.blocks.assign(static_cast<size_t>(m.Cols() * m.Rows()), CityBlockKind::Buildings);
    if (const json* blocks = r.Get(root, "blocks", "blocks", false)) {
        if (!blocks->is_array()) r.Fail("blocks", "must be an array");
        // Called even when the value is not an array; the loop's r.ok test is what keeps such a
        // value from being walked. The lists of ramps, repair stations and loops below work the
        // same way.
        r.Capped(*blocks, "blocks", kMaxCityBlocks);
        for (size_t i = 0; r.ok && i < blocks->size(); ++i) {
            const std::string path = "blocks[" + std::to_string(i) + "]";
            const json& e = (*blocks)[i];
            int col = r.Int(e, "col", path + ".col", 0, true, 0, m.Cols() - 1);
            int row = r.Int(e, "row", path + ".row", 0, true, 0, m.Rows() - 1);
            std::string kind = r.String(e, "kind", path + ".kind", "buildings", true);
            auto k = ParseKind(kind);
            // r.ok is tested first, so an entry that has already failed is not reported a second
            // time for its kind.
            if (r.ok && !k)
                r.Fail(path + ".kind",
                       "must be buildings, park, carpark, stunt or plaza (is '" + kind + "')");
            // r.ok guarantees here that k holds a value and that col and row are inside the grid.
            // With 6 columns, col 3 and row 2 give index 2 * 6 + 3 = 15. A block listed twice
            // takes its last kind.
            if (r.ok) m.blocks[static_cast<size_t>(row * m.Cols() + col)] = *k;
        }
    }
    if (const json* ramps = r.Get(root, "ramps", "ramps", false)) {
        if (!ramps->is_array()) r.Fail("ramps", "must be an array");
        r.Capped(*ramps, "ramps", kMaxCityRamps);
        for (size_t i = 0; r.ok && i < ramps->size(); ++i) {
            const std::string path = "ramps[" + std::to_string(i) + "]";
            const json& e = (*ramps)[i];
            CityRamp ramp;
            ramp.pose = r.Pose(e, path);
            ramp.width = r.Number(e, "width", path + ".width", ramp.width, false, 2, 40);
            ramp.length = r.Number(e, "length", path + ".length", ramp.length, false, 3, 80);
            ramp.height = r.Number(e, "height", path + ".height", ramp.height, false, 0.2f, 20);
            m.ramps.push_back(ramp);
        }
    }
    if (const json* stations = r.Get(root, "repairStations", "repairStations", false)) {
        if (!stations->is_array()) r.Fail("repairStations", "must be an array");
        // Repair stations share the ramps' limit of 256 entries.
        r.Capped(*stations, "repairStations", kMaxCityRamps);
        for (size_t i = 0; r.ok && i < stations->size(); ++i) {
            const std::string path = "repairStations[" + std::to_string(i) + "]";
            const json& e = (*stations)[i];
            CityRepairStation st;
            st.pose = r.Pose(e, path);
            st.width = r.Number(e, "width", path + ".width", st.width, false, 3, 40);
            st.length = r.Number(e, "length", path + ".length", st.length, false, 3, 40);
            m.repairStations.push_back(st);
        }
    }
    if (const json* spawn = r.Get(root, "spawn", "spawn", true)) m.spawn = r.Pose(*spawn, "spawn");
    // Only x and z are limited, to 700 m either way on a 1400 m ground; the height is left as
    // authored.
    if (r.ok && (std::abs(m.spawn.position.x) > m.groundSize * 0.5f ||
                 std::abs(m.spawn.position.z) > m.groundSize * 0.5f))
        r.Fail("spawn.position", "must lie on the ground");
    if (const json* t = r.Get(root, "traffic", "traffic", false)) {
        CityTraffic& tr = m.traffic;
        tr.cars = r.Int(*t, "cars", "traffic.cars", tr.cars, false, 0, 200);
        tr.cruiseSpeed = r.Number(*t, "cruiseSpeed", "traffic.cruiseSpeed", tr.cruiseSpeed, false, 5, 200);
        tr.cornerSpeed = r.Number(*t, "cornerSpeed", "traffic.cornerSpeed", tr.cornerSpeed, false, 5, 200);
        tr.junctionSpeed =
            r.Number(*t, "junctionSpeed", "traffic.junctionSpeed", tr.junctionSpeed, false, 0, 200);
        tr.junctionZone =
            r.Number(*t, "junctionZone", "traffic.junctionZone", tr.junctionZone, false, 1, 100);
        if (const json* loops = r.Get(*t, "loops", "traffic.loops", false)) {
            if (!loops->is_array()) r.Fail("traffic.loops", "must be an array");
            r.Capped(*loops, "traffic.loops", kMaxCityLoops);
            for (size_t i = 0; r.ok && i < loops->size(); ++i) {
                const std::string path = "traffic.loops[" + std::to_string(i) + "]";
                const json& e = (*loops)[i];
                CityTrafficLoop l;
                l.col0 = r.Int(e, "col0", path + ".col0", 0, true, 0, m.Cols() - 1);
                l.row0 = r.Int(e, "row0", path + ".row0", 0, true, 0, m.Rows() - 1);
                // The lower limit is col0, so a loop cannot run backwards, while col1 equal to
                // col0 is allowed and makes it one block wide.
                l.col1 = r.Int(e, "col1", path + ".col1", 0, true, l.col0, m.Cols() - 1);
                l.row1 = r.Int(e, "row1", path + ".row1", 0, true, l.row0, m.Rows() - 1);
                l.clockwise = r.Bool(e, "clockwise", path + ".clockwise", true);
                tr.loops.push_back(l);
            }
        }
        // Applies only when the file has a traffic object. Since cars defaults to 20, an object
        // that gives neither cars nor loops is refused; cars set to 0 needs no loops.
        if (r.ok && tr.cars > 0 && tr.loops.empty())
            r.Fail("traffic.loops", "must list a loop for the cars to drive");
    }
    if (const json* points = r.Get(root, "levelPoints", "levelPoints", false)) {
        if (!points->is_array()) r.Fail("levelPoints", "must be an array");
        for (size_t i = 0; r.ok && i < points->size(); ++i) {
            const std::string path = "levelPoints[" + std::to_string(i) + "]";
            const json& e = (*points)[i];
            CityLevelPoint lp;
            lp.level = r.Int(e, "level", path + ".level", 0, true, 0, 99);
            if (const json* at = r.Get(e, "position", path + ".position", true))
                lp.position = r.Point(*at, path + ".position");
            lp.caption = r.String(e, "caption", path + ".caption", "", false);
            m.levelPoints.push_back(lp);
        }
    }
    if (const json* points = r.Get(root, "carChanges", "carChanges", false)) {
        if (!points->is_array()) r.Fail("carChanges", "must be an array");
        r.Capped(*points, "carChanges", kMaxCityCarChanges);
        for (size_t i = 0; r.ok && i < points->size(); ++i) {
            const std::string path = "carChanges[" + std::to_string(i) + "]";
            const json& e = (*points)[i];
            CityCarChangePoint cp;
            cp.car = r.Int(e, "car", path + ".car", 1, true, 0, 99);
            cp.pose = r.Pose(e, path);
            cp.caption = r.String(e, "caption", path + ".caption", "", false);
            if (r.ok && (std::abs(cp.pose.position.x) > m.groundSize * 0.5f ||
                         std::abs(cp.pose.position.z) > m.groundSize * 0.5f))
                r.Fail(path + ".position", "must lie on the ground");
            m.carChanges.push_back(cp);
        }
    }
    // Entries are appended above even when one of their fields failed, so this test is what keeps
    // a half-read map from being returned.
    if (!r.ok) return std::nullopt;
    return m;
}

CityMap BuiltInCityMap() {
    CityMap m;
    // Seven lines per axis make 6 x 6 blocks. The 36 and the row stride of 6 below depend on this
    // count and must change with it.
    m.roadsX = m.roadsZ = {-510, -340, -170, 0, 170, 340, 510};
    m.blocks.assign(36, CityBlockKind::Buildings);
    auto set = [&m](int c, int r, CityBlockKind k) { m.blocks[static_cast<size_t>(r * 6 + c)] = k; };
    set(3, 2, CityBlockKind::Park);
    set(2, 2, CityBlockKind::CarPark);
    set(3, 3, CityBlockKind::Plaza);
    set(5, 5, CityBlockKind::Stunt);
    CityRamp ramp;
    // Lies in the stunt block set above: column 5 and row 5 span 349 to 501 on both axes.
    ramp.pose.position = {400, 0, 380};
    m.ramps.push_back(ramp);
    CityRepairStation station;
    // On the road at x = 0, halfway between the crossings at z = -340 and z = -170.
    station.pose.position = {0, 0, -255};
    m.repairStations.push_back(station);
    // x = 2.5 is the lane centre, a quarter of the 10 m road width from the centre line at x = 0,
    // as LaneOffset() gives.
    m.spawn.position = {2.5f, 0.5f, -120};
    // Blocks 2 to 3 are bounded by the roads at -170 and 170, and that ring is driven both ways.
    // Blocks 0 to 5 use the outer roads at -510 and 510, blocks 1 to 4 those at -340 and 340.
    m.traffic.loops = {{2, 2, 3, 3, true}, {2, 2, 3, 3, false}, {0, 0, 5, 5, true}, {1, 1, 4, 4, false}};
    // In the spawn's lane, 35 m further along z: -120 to -85.
    m.levelPoints = {{0, {2.5f, 0, -85}, "PARK HERE"}};
    m.carChanges = {{1, {{2.5f, 0.5f, -40}, 0}, ""}};
    return m;
}

CityMap LoadCityMap(const std::string& path) {
    std::string file = path.substr(path.find_last_of("/\\") + 1);
    auto parsed = LoadJsonFile(path);  // logs a missing file or a syntax error with its position
    if (!parsed) {
        Log::Error("city " + file + ": cannot be read; " + Consequence);
        return BuiltInCityMap();
    }
    // The loaded JSON is written back to text because ParseCityMap takes text, so a file and a
    // plain string pass the same checks.
    if (auto m = ParseCityMap(parsed->dump(), file)) return *m;
    return BuiltInCityMap();
}

}  // namespace TarnGame::Game
