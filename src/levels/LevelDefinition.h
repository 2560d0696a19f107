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
    LevelPose pose;   // centre of the marking; yaw points the way the car must face
    float width = 2.8f;   // m
    float length = 5.6f;  // m
};

enum class ObstacleKind { Cone, Barrier, ParkedCar };

struct LevelObstacle {
    ObstacleKind kind = ObstacleKind::Cone;
    LevelPose pose;
    float length = 2;         // barriers: m
    std::string style = "Hatchback";  // parked cars: body style name
};

struct LevelRoad {
    std::vector<TarnEngine::Vec3> points;  // centre line
    float width = 8;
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
    LevelPose start;
    std::vector<LevelGate> checkpoints;  // ordinary gates before the spot, in order
    LevelSpot spot;
    std::vector<LevelObstacle> obstacles;
    std::vector<LevelRoad> roads;
    // Extra points a driver should pass before each checkpoint (by checkpoint index; the
    // spot is index checkpoints.size()). Optional.
    std::vector<std::vector<TarnEngine::Vec3>> via;
    // The fenced area; optional: without it, PlayArea derives one from what the level places.
    std::optional<LevelArea> area;
};

// Parses one level; errors name `file` and the field. Missing optional fields keep their
// defaults; a missing or malformed required field makes the whole level invalid.
std::optional<LevelDefinition> ParseLevelDefinition(const std::string& jsonText, const std::string& file);
std::optional<LevelDefinition> LoadLevelDefinition(const std::string& path, const std::string& file);
// A short straight drive into a spot: what a broken or missing level is replaced with.
LevelDefinition FallbackLevel();

// The ordered list of parking levels (assets/levels/levels.json).
struct LevelCatalog {
    std::vector<std::string> files;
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
// The authored area, else the box around the start, the gates, the spot, the obstacles and the
// roads, with room to drive around them.
LevelArea PlayArea(const LevelDefinition& level);
// Unit vector of a yaw in degrees (0 = +z, positive turns toward +x).
TarnEngine::Vec3 YawForward(float yawDegrees);
}  // namespace TarnGame::Game
