/*
 * Turns the free-drive JSON into a checked FreeDriveMap. LoadFreeDriveMap reads the file and hands
 * its text to ParseFreeDriveMap, which walks the tree with a single Reader; the nested readers for
 * patches, ramps, pads and cars all use that object, so its ok flag covers the whole document.
 * Fields are range-checked as they are read, and rules spanning several values are checked
 * afterwards. If anything fails the partly filled map is dropped, and the load falls back to
 * BuiltInFreeDriveMap, so its callers always receive a map.
 */
#include "scenes/FreeDriveMap.h"

#include "levels/ContentReader.h"
#include "platform/core/JsonFile.h"
#include "platform/render/CarKit.h"

namespace TarnGame::Scenes {

using namespace TarnEngine;
using nlohmann::json;

namespace {
const char* Consequence = "the built-in free-drive area is used";
// The first four cap the authored lists read through List; kMaxTable caps every number array, such
// as gear and upgrade tables.
constexpr std::size_t kMaxPatches = 64, kMaxRamps = 64, kMaxPads = 16, kMaxCars = 16, kMaxTable = 64;
const char* const Grounds[] = {"Asphalt", "Grass", "Sand", "Gravel"};

struct Reader : Game::ContentReader {
    explicit Reader(const std::string& file) {
        subject = "free drive " + file;
        consequence = Consequence;
    }
    // An array of numbers in lo..hi with at least `min` entries.
    std::vector<float> Numbers(const json& o, const std::string& key, const std::string& path,
                               const std::vector<float>& fallback, std::size_t min, float lo, float hi) {
        // The key counts as optional here, so a missing table gives the fallback without an error.
        // A caller that must have the table has to check the result, as ReadCar does for upgrades.
        const json* v = Get(o, key, path, false);
        if (!v) return fallback;
        if (!v->is_array() || v->size() < min) {
            Fail(path, "must be an array of at least " + std::to_string(min) + " numbers");
            return fallback;
        }
        if (!Capped(*v, path, kMaxTable)) return fallback;
        std::vector<float> out;
        for (std::size_t i = 0; i < v->size(); ++i) {
            const auto f = JsonFloatIn((*v)[i], lo, hi);
            // One bad entry rejects the whole table. Keeping the good ones would shift later
            // values to lower indices, and the upgrade tables are indexed by level.
            if (!f) {
                Fail(path + "[" + std::to_string(i) + "]",
                     "must be a number in " + ToInvariant(lo) + ".." + ToInvariant(hi));
                return fallback;
            }
            out.push_back(*f);
        }
        return out;
    }
    // The match is exact and case-sensitive. These names must stay the same as LayerNames in
    // FreeDriveWorld.cpp, where an unknown name is painted as grass.
    std::string Ground(const json& o, const std::string& path) {
        const std::string g = String(o, "ground", path + ".ground", "Grass", true);
        for (const char* known : Grounds)
            if (g == known) return g;
        Fail(path + ".ground", "must be Asphalt, Grass, Sand or Gravel (is \"" + g + "\")");
        return "Grass";
    }
    Color Paint(const json& o, const std::string& path, const Color& fallback) {
        // The minimum of 3 stops short arrays inside Numbers, which then returns the three
        // fallback channels. An array of 4 or more passes that test and is caught by the size
        // check below. Alpha is not read from the file and is set to 1.
        const std::vector<float> c = Numbers(o, "paint", path, {fallback.r, fallback.g, fallback.b}, 3, 0, 1);
        if (c.size() != 3) Fail(path, "must hold 3 numbers [r, g, b]");
        return c.size() == 3 ? Color(c[0], c[1], c[2], 1) : fallback;
    }
    // Reads an array by calling read on each element with a path such as ramps[2], so that errors
    // name the exact entry. Only a required key may not be absent; an empty array is accepted
    // either way.
    template <typename T, typename Fn>
    std::vector<T> List(const json& root, const std::string& key, std::size_t max, bool required, Fn&& read) {
        std::vector<T> out;
        const json* a = Get(root, key, key, required);
        if (!a) return out;
        if (!a->is_array()) {
            Fail(key, "must be an array");
            return out;
        }
        if (!Capped(*a, key, max)) return out;
        // Stops once ok is false. The element that failed is still appended, with default values
        // in it, and a list read after an earlier failure stays empty, so the result means nothing
        // until ok has been checked.
        for (std::size_t i = 0; i < a->size() && ok; ++i)
            out.push_back(read((*a)[i], key + "[" + std::to_string(i) + "]"));
        return out;
    }
};

// Each field passes the spec's own default as its fallback, so an optional field left out of the
// file keeps the value from LegacyCarSpec.
LegacyCarSpec ReadCar(Reader& r, const json& c, const std::string& path) {
    LegacyCarSpec s;
    s.name = r.String(c, "name", path + ".name", s.name, true);
    s.style = r.String(c, "style", path + ".style", s.style, false);
    if (!CarKit::StyleNamed(s.style))
        r.Fail(path + ".style",
               "must be Sedan, Hatchback, SUV, SportsCar, Pickup or Truck (is \"" + s.style + "\")");
    s.paint = r.Paint(c, path + ".paint", s.paint);
    s.mass = r.Number(c, "mass", path + ".mass", s.mass, false, 200, 20000);
    if (const json* com = r.Get(c, "centerOfMass", path + ".centerOfMass", false))
        s.centerOfMass = r.Point(*com, path + ".centerOfMass");
    s.enginePower = r.Number(c, "enginePower", path + ".enginePower", s.enginePower, false, 0, 20000);
    s.brakePower = r.Number(c, "brakePower", path + ".brakePower", s.brakePower, false, 0, 20000);
    s.maxSpeed = r.Number(c, "maxSpeed", path + ".maxSpeed", s.maxSpeed, false, 5, 400);
    s.engineGay = r.Number(c, "engineGay", path + ".engineGay", s.engineGay, false, 0, 5);
    s.gearsPower = r.Numbers(c, "gearsPower", path + ".gearsPower", s.gearsPower, 1, 0, 5);
    s.wheelRadius = r.Number(c, "wheelRadius", path + ".wheelRadius", s.wheelRadius, false, 0.15f, 1);
    s.suspensionDistance = r.Number(c, "suspensionDistance", path + ".suspensionDistance",
                                    s.suspensionDistance, false, 0.05f, 1);
    s.spring = r.Number(c, "spring", path + ".spring", s.spring, false, 1000, 500000);
    s.damper = r.Number(c, "damper", path + ".damper", s.damper, false, 0, 100000);
    // Every level a garage button can store needs an entry: ten at least.
    if (const json* u = r.Get(c, "upgrades", path + ".upgrades", true)) {
        // The empty fallback marks a table as missing: Numbers returns it without an error when
        // the key is absent, and the check after the three reads turns that into a failure.
        s.engineUpgrades = r.Numbers(*u, "enginePower", path + ".upgrades.enginePower", {}, 10, 0, 20000);
        s.speedUpgrades = r.Numbers(*u, "maxSpeed", path + ".upgrades.maxSpeed", {}, 10, 5, 400);
        s.brakeUpgrades = r.Numbers(*u, "brakeUpgrade", path + ".upgrades.brakeUpgrade", {}, 10, 0, 20000);
        // A malformed table also comes back empty, but has already been reported with its own
        // path. Testing ok first avoids a second, vaguer message.
        if (r.ok && (s.engineUpgrades.empty() || s.speedUpgrades.empty() || s.brakeUpgrades.empty()))
            r.Fail(path + ".upgrades", "needs the tables enginePower, maxSpeed and brakeUpgrade");
    }
    return s;
}
}  // namespace

// Returns the first pad with that name, so a later duplicate is unreachable by name. The pointer
// leads into pads and is valid only while the map lives and that vector is unchanged.
const FreeDrivePad* FreeDriveMap::Pad(const std::string& name) const {
    for (const FreeDrivePad& p : pads)
        if (p.name == name) return &p;
    return nullptr;
}

std::optional<FreeDriveMap> ParseFreeDriveMap(const std::string& jsonText, const std::string& file) {
    std::optional<json> parsed = ParseJsonText(jsonText, "free drive " + file);
    if (!parsed) {
        Log::Error("free drive " + file + ": not valid JSON; " + Consequence);
        return std::nullopt;
    }
    const json& root = *parsed;
    Reader r(file);
    if (!root.is_object()) {
        r.Fail("(root)", "must be an object");
        return std::nullopt;
    }
    // Starts from the struct's defaults, which serve as the fallbacks for the reads below.
    FreeDriveMap m;
    m.file = file;
    if (const json* t = r.Get(root, "terrain", "terrain", true)) {
        m.size = r.Number(*t, "size", "terrain.size", m.size, true, 100, 2000);
        m.hillHeight = r.Number(*t, "hillHeight", "terrain.hillHeight", m.hillHeight, false, 0, 100);
        // With 129 samples on a 400 m side the grid step is 400 / 128 = 3.125 m. The terrain
        // builder divides by resolution - 1, so the lower limit must stay above 1.
        m.resolution = r.Int(*t, "resolution", "terrain.resolution", m.resolution, false, 17, 513);
    }
    m.patches = r.List<FreeDrivePatch>(
        root, "patches", kMaxPatches, false, [&](const json& p, const std::string& path) {
            FreeDrivePatch patch;
            patch.ground = r.Ground(p, path);
            if (const json* c = r.Get(p, "centre", path + ".centre", true)) {
                const Vec3 c3 = r.Point(*c, path + ".centre");
                // The point's height is dropped; the y of this Vec2 holds the world z.
                patch.centre = Vec2(c3.x, c3.z);
            }
            patch.radius = r.Number(p, "radius", path + ".radius", patch.radius, true, 1, 1000);
            patch.flatten = r.Number(p, "flatten", path + ".flatten", patch.flatten, false, 0, 1);
            return patch;
        });
    m.ramps =
        r.List<FreeDriveRamp>(root, "ramps", kMaxRamps, false, [&](const json& p, const std::string& path) {
            FreeDriveRamp ramp;
            ramp.pose = r.Pose(p, path);
            ramp.width = r.Number(p, "width", path + ".width", ramp.width, false, 1, 40);
            ramp.length = r.Number(p, "length", path + ".length", ramp.length, false, 1, 80);
            ramp.height = r.Number(p, "height", path + ".height", ramp.height, false, 0.1f, 20);
            return ramp;
        });
    m.pads = r.List<FreeDrivePad>(root, "pads", kMaxPads, false, [&](const json& p, const std::string& path) {
        FreeDrivePad pad;
        pad.name = r.String(p, "name", path + ".name", "", true);
        pad.pose = r.Pose(p, path);
        pad.width = r.Number(p, "width", path + ".width", pad.width, false, 4, 200);
        pad.length = r.Number(p, "length", path + ".length", pad.length, false, 4, 200);
        pad.trailers = r.Int(p, "trailers", path + ".trailers", 0, false, 0, 8);
        // Compares two fields, so it must follow both reads. A 24 m pad accepts 4 trailers (20 m)
        // and rejects 5 (25 m).
        if (r.ok && pad.trailers * 5 > pad.width)
            r.Fail(path + ".trailers", "need 5 m of the pad's width each");
        return pad;
    });
    if (const json* s = r.Get(root, "spawn", "spawn", true)) m.spawn = r.Pose(*s, "spawn");
    m.cars = r.List<LegacyCarSpec>(root, "cars", kMaxCars, true, [&](const json& c, const std::string& path) {
        return ReadCar(r, c, path);
    });
    // The required flag catches only a missing key; an empty array gets through List and is
    // refused here.
    if (r.ok && m.cars.empty()) r.Fail("cars", "must hold at least one car");
    // Everything authored must lie on the terrain.
    const float half = m.size / 2;
    // Tests a single point, strictly inside the border: on a 400 m terrain x = 199 passes and x =
    // 200 fails. For ramps and pads that point is the pose position, so their edges may still
    // reach past it.
    auto inside = [half](const Vec3& p) { return std::abs(p.x) < half && std::abs(p.z) < half; };
    if (r.ok && !inside(m.spawn.position)) r.Fail("spawn", "must lie on the terrain");
    for (std::size_t i = 0; r.ok && i < m.ramps.size(); ++i)
        if (!inside(m.ramps[i].pose.position))
            r.Fail("ramps[" + std::to_string(i) + "]", "must lie on the terrain");
    for (std::size_t i = 0; r.ok && i < m.pads.size(); ++i)
        if (!inside(m.pads[i].pose.position))
            r.Fail("pads[" + std::to_string(i) + "]", "must lie on the terrain");
    if (!r.ok) return std::nullopt;
    return m;
}

// This map does not go through Reader, so edits here must keep the same limits by hand. Its file
// name stays empty, which the scene's log reports as "built in".
FreeDriveMap BuiltInFreeDriveMap() {
    FreeDriveMap m;
    // The last two patches share their centres with the pads below and reach beyond the pads'
    // corners: the 40 by 30 m yard has a half diagonal of 25 m inside a radius of 30 m.
    m.patches = {{"Asphalt", {0, 0}, 22, 1},
                 {"Sand", {-90, 60}, 40, 0.6f},
                 {"Gravel", {80, -70}, 35, 0.5f},
                 {"Asphalt", {0, 110}, 30, 1},
                 {"Asphalt", {110, 40}, 24, 1}};
    m.ramps = {{{{0, 0, 35}, 0}, 5, 10, 1.6f}, {{{-20, 0, 40}, 0}, 4, 6, 0.6f}};
    m.pads = {{"TrailerYard", {{0, 0, 110}, 0}, 40, 30, 3}, {"RepairStation", {{110, 0, 40}, 0}, 24, 20}};
    LegacyCarSpec car;
    // Ten levels, the minimum ReadCar demands. Level 0 equals the car's base values (1400, 74,
    // 1400) and level 9 gives 2300, 128 and 2300.
    for (int i = 0; i < 10; ++i) {
        car.engineUpgrades.push_back(1400 + 100.0f * i);
        car.speedUpgrades.push_back(74 + 6.0f * i);
        car.brakeUpgrades.push_back(1400 + 100.0f * i);
    }
    m.cars = {car};
    return m;
}

FreeDriveMap LoadFreeDriveMap(const std::string& path) {
    // Keeps what follows the last slash of either kind. With no slash, npos + 1 wraps to 0 and the
    // whole path is the name.
    const std::string file = path.substr(path.find_last_of("/\\") + 1);
    auto parsed = LoadJsonFile(path);  // logs a missing file or a syntax error with its position
    if (!parsed) {
        Log::Error("free drive " + file + ": cannot be read; " + Consequence);
        return BuiltInFreeDriveMap();
    }
    // The tree is written back to text because the parser takes text. A file that was read but
    // fails validation also ends at the built-in map, after Reader has reported the field.
    if (auto m = ParseFreeDriveMap(parsed->dump(), file)) return *m;
    return BuiltInFreeDriveMap();
}

}  // namespace TarnGame::Scenes
