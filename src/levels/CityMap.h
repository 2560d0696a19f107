#pragma once
// The authored city, read from assets/city/city.json: a grid of two-lane roads (centre lines
// along x and z), the kind of every block between them, the stunt ramps, the player's spawn
// and the traffic loops. Metres in world space (y up), yaw in degrees about y (0 faces +z,
// positive turns right). A file that fails validation is reported with the offending field
// and the built-in map (the same layout as the shipped file) is used, so the city always loads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levels/LevelDefinition.h"
#include "platform/core/Math.h"

namespace TarnGame::Game {

enum class CityBlockKind { Buildings, Park, CarPark, Stunt, Plaza };

struct CityRamp {
    LevelPose pose;     // foot of the ramp; it rises toward its yaw
    float width = 6;    // m
    float length = 12;  // m
    float height = 3;   // m at the top edge
};

// A drive-through repair station: a pad across the road that repairs any car driving over it.
struct CityRepairStation {
    LevelPose pose;    // centre of the pad; cars drive through it along its yaw
    float width = 10;  // m across
    float length = 8;  // m along
};

// A loop of traffic around the rectangle of blocks col0..col1 x row0..row1 (inclusive),
// driven clockwise seen from above (right turns, the blocks on the right) or anticlockwise.
struct CityTrafficLoop {
    int col0 = 0, row0 = 0, col1 = 0, row1 = 0;
    bool clockwise = true;
};

// A level offer on the street: the level (an index into assets/city/levels) and the caption
// the prompt shows (the level's name when empty). Never reorder them: a point's place in the
// list is the key its completion is stored under.
struct CityLevelPoint {
    int level = 0;
    TarnEngine::Vec3 position{0};
    std::string caption;
};

// A car-change point: a pad on the lane that offers the roster's car `car`, shown on a plinth
// beside the road. The switched car starts on the pad, facing its yaw.
struct CityCarChangePoint {
    int car = 1;
    LevelPose pose;
    std::string caption;  // "FREE <car name>" style text of the offer; the car's name when empty
};

struct CityTraffic {
    int cars = 20;             // AI cars spread over the loops
    float cruiseSpeed = 50;    // km/h on the straights
    float cornerSpeed = 22;    // km/h at the turning waypoints
    float junctionSpeed = 25;  // km/h a brake zone allows
    float junctionZone = 18;   // m from a junction where its brake zone acts
    std::vector<CityTrafficLoop> loops;
};

// The most entries the city file's lists may hold; a longer list refuses the file.
constexpr std::size_t kMaxCityRoads = 64;  // road lines along each axis
constexpr std::size_t kMaxCityBlocks = 4096;
constexpr std::size_t kMaxCityRamps = 256;
constexpr std::size_t kMaxCityLoops = 64;
constexpr std::size_t kMaxCityCarChanges = 32;

struct CityMap {
    std::string file;  // "" for the built-in map
    std::string name = "Tarn City";
    std::uint32_t seed = 7;                               // building heights and colours
    std::vector<float> roadsX, roadsZ;                    // road centre lines, ascending
    float roadWidth = 10;                                 // m kerb to kerb, one lane each way
    float pavement = 4;                                   // m each side of a road
    float groundSize = 1400;                              // m, square, centred on the origin
    float buildingMinHeight = 8, buildingMaxHeight = 48;  // m
    float streetLightSpacing = 40;                        // m along the pavements
    std::vector<CityBlockKind> blocks;                    // Cols() x Rows(), row-major from (min x, min z)
    std::vector<CityRamp> ramps;
    std::vector<CityRepairStation> repairStations;
    LevelPose spawn;
    CityTraffic traffic;
    std::vector<CityLevelPoint> levelPoints;
    std::vector<CityCarChangePoint> carChanges;

    int Cols() const { return static_cast<int>(roadsX.size()) - 1; }
    int Rows() const { return static_cast<int>(roadsZ.size()) - 1; }
    CityBlockKind BlockAt(int col, int row) const { return blocks[static_cast<size_t>(row * Cols() + col)]; }
    // The block's ground between the pavements' outer edges (x, z of the two corners).
    TarnEngine::Vec2 BlockMin(int col, int row) const;
    TarnEngine::Vec2 BlockMax(int col, int row) const;
    // The block whose area holds the point, if any.
    bool FindBlock(float x, float z, int& col, int& row) const;
    // Lane centre distance from the road centre line, m.
    float LaneOffset() const { return roadWidth * 0.25f; }
};

std::optional<CityMap> ParseCityMap(const std::string& jsonText, const std::string& file);
// The shipped file, or the built-in map when it is missing or broken (logged).
CityMap LoadCityMap(const std::string& path);
CityMap BuiltInCityMap();
std::string CityBlockKindName(CityBlockKind kind);

}  // namespace TarnGame::Game
