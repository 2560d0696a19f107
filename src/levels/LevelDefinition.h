#pragma once
// The authored layout of a parking level, read from assets/levels/<file>.json. Positions are
// metres in world space (y up), yaw in degrees about y (0 faces +z, positive turns right).
// A file that fails validation is reported with its name and the offending field, and the
// level falls back to a plain safe layout so the game keeps running.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace TarnGame::Game {

struct LevelPose {
    TarnEngine::Vec3 position{0};
    float yaw = 0;  // degrees
};

struct LevelGate {
    LevelPose pose;
    float width = 8;  // m across the road
};

struct LevelSpot {
    LevelPose pose;       // centre of the marking; yaw points the way the car must face
    float width = 2.8f;   // m
    float length = 5.6f;  // m
};

enum class ObstacleKind { Cone, Barrier, ParkedCar };

struct LevelObstacle {
    ObstacleKind kind = ObstacleKind::Cone;
    LevelPose pose;
    float length = 2;                 // barriers: m
    std::string style = "Hatchback";  // parked cars: body style name
};

struct LevelRoad {
    std::vector<TarnEngine::Vec3> points;  // centre line
    float width = 8;
};

// The most entries a level file's lists may hold (far past any authored level); a longer list
// refuses the file.
constexpr std::size_t kMaxCheckpoints = 64;
constexpr std::size_t kMaxObstacles = 512;
constexpr std::size_t kMaxRoads = 128;
constexpr std::size_t kMaxPoints = 512;  // per road or per via list
constexpr std::size_t kMaxLevels = 100;  // levels.json entries offered; the rest are ignored

// A piece of a stunt or sky track. Its pose is the start of the piece: the centre of the deck's
// top surface, heading along yaw. A piece without a position continues from where the previous
// one ends (after `gap` metres of nothing and `drop` metres up or down).
enum class TrackPieceKind {
    Straight,  // flat or sloped deck (rise over length)
    Ramp,      // kicker: a wedge rising `rise` m over its length, ending in a drop
    Curve,     // arc of `radius` m turning `angle` degrees (positive right), optionally banked
    Beam,      // a narrow straight, no margin for error
    Booster,   // a straight with a pad that pushes the car up to `speed` km/h
    Hammer,    // a straight under a hammer swinging across it (`period` s per swing)
    Bar,       // a straight with a bar sweeping round a post at its centre (`period` s per turn)
};

struct LevelTrackPiece {
    TrackPieceKind kind = TrackPieceKind::Straight;
    bool chained = true;  // no position given: starts where the previous piece ends
    LevelPose pose;       // start of the deck (absolute when not chained)
    float gap = 0;        // m of empty space before a chained piece
    float drop = 0;       // m of height change before a chained piece (negative: down)
    float length = 20;    // m along the heading
    float width = 8;      // m across the deck
    float rise = 0;       // m of height gained over the length (straight, ramp)
    float angle = 90;     // degrees turned (curve), positive right
    float radius = 20;    // m, curve centre line
    float bank = 0;       // degrees the curve's deck tilts toward the inside
    float speed = 90;     // km/h a booster pushes to
    float period = 3;     // s: a hammer's swing or a bar's turn
    bool rails = false;   // low side walls
};

// A volume that costs the run: the car is put back on its spawn point.
struct LevelDeathZone {
    TarnEngine::Vec3 centre{0};
    TarnEngine::Vec3 size{10};  // m
    bool visible = false;       // drawn as a pool of water (a zone in a gap on the ground)
};

// The ground a level is played on (world x/z, metres): the car park's fence runs along its edge.
struct LevelArea {
    TarnEngine::Vec2 min{0}, max{0};  // x, z
    bool Contains(const TarnEngine::Vec3& p, float inset = 0) const {
        return p.x >= min.x + inset && p.x <= max.x - inset && p.z >= min.y + inset && p.z <= max.y - inset;
    }
};

struct LevelDefinition {
    std::string file;  // the file it came from ("" for the built-in fallback)
    std::string name;
    bool timed = true;
    int minutes = 1, seconds = 0;  // time limit (also the nominal limit of an untimed level)
    int reward = 100;              // dollars for a finish
    bool night = false;            // driven in the dark: night sky, the car's low beams on
    // The reward cards offered after a finish, before the next level: none, three dollar
    // cards, or three cards that give roster car `cardCar` (dollar cards once it is owned).
    enum class Cards { None, Dollars, Car };
    Cards cards = Cards::None;
    int cardCar = 1;
    LevelPose start;
    std::vector<LevelGate> checkpoints;  // ordinary gates before the spot, in order
    LevelSpot spot;
    std::vector<LevelObstacle> obstacles;
    std::vector<LevelRoad> roads;
    // Extra points a driver should pass before each checkpoint (by checkpoint index; the
    // spot is index checkpoints.size()). Optional.
    std::vector<std::vector<TarnEngine::Vec3>> via;
    std::vector<LevelTrackPiece> track;  // stunt and sky tracks (empty for parking)
    std::vector<LevelDeathZone> deathZones;
    // The fenced area; optional: without it, PlayArea derives one from what the level places.
    std::optional<LevelArea> area;
    // A trailer level: the trailer stands here (ground point under its middle, facing the way
    // it is towed), is hitched first and parked with the car; the spot holds both, the car in
    // its front part. `towCar` (a file in vehicles/) is lent when the stored car cannot tow.
    std::optional<LevelPose> trailer;
    std::string towCar;
};

// A trailer spot: the car's part is the front kTrailerSpotCarPart metres, the trailer's the rest.
constexpr float kTrailerSpotCarPart = 6;
constexpr float kTrailerSpotMinLength = 11;  // m: a pickup and its trailer

// Parses one level; errors name `file` and the field. Missing optional fields keep their
// defaults; a missing or malformed required field makes the whole level invalid.
std::optional<LevelDefinition> ParseLevelDefinition(const std::string& jsonText, const std::string& file);
std::optional<LevelDefinition> LoadLevelDefinition(const std::string& path, const std::string& file);
// A short straight drive into a spot: what a broken or missing level is replaced with.
LevelDefinition FallbackLevel();

// The ordered list of parking levels (assets/levels/levels.json).
struct LevelCatalog {
    std::vector<std::string> files;
    // Names the list in messages: "" for the parking levels, "stunt/" for assets/levels/stunt.
    std::string prefix;
    static LevelCatalog Load(const std::string& levelsDir);
    int Count() const { return static_cast<int>(files.size()); }
    // The level for an index; an index outside the list, or a broken file, is logged and
    // answered with the fallback layout.
    LevelDefinition LevelAt(int index, const std::string& levelsDir) const;
    // The reward of every level in order; `known` (an index already loaded, with its
    // reward) is not read again, so a broken file is reported once.
    std::vector<int> Rewards(const std::string& levelsDir, int known = -1, int knownReward = 0) const;
};

}  // namespace TarnGame::Game

namespace TarnGame::Game {
// A drivable line through a level: each checkpoint's via points and its centre, then the
// spot's via points, a point straight behind the spot on its axis, and the spot's centre.
std::vector<TarnEngine::Vec3> LevelRoute(const LevelDefinition& level);
// Where a towing car's middle stands when it and its trailer are parked in a trailer spot.
TarnEngine::Vec3 TrailerSpotCarCentre(const LevelSpot& spot);
// The authored area, else the box around the start, the gates, the spot, the obstacles and the
// roads, with room to drive around them.
LevelArea PlayArea(const LevelDefinition& level);
// Unit vector of a yaw in degrees (0 = +z, positive turns toward +x).
TarnEngine::Vec3 YawForward(float yawDegrees);
}  // namespace TarnGame::Game
