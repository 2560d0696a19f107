#pragma once
// The free-drive area, read from assets/freedrive/freedrive.json: a square terrain of rolling
// hills (grass, with sand and gravel fields and asphalt pads painted on it), ramps, the trailer
// yard and the repair station pads, the spawn, and the simple legacy cars with their upgrade
// tables. Metres in world space, yaw in degrees about y. A file that fails validation is
// reported with the offending field and the built-in area (the shipped layout) is used.
#include <optional>
#include <string>
#include <vector>

#include "levels/LevelDefinition.h"
#include "platform/core/Math.h"

namespace TarnGame::Scenes {

// A round patch painted on the terrain; the ground under it is flattened toward `flatten`
// (0 keeps the hills, 1 levels them to the patch's centre height) with a soft rim.
struct FreeDrivePatch {
    std::string ground = "Sand";  // "Asphalt", "Grass", "Sand" or "Gravel"
    TarnEngine::Vec2 centre{0};   // x, z
    float radius = 20;            // m
    float flatten = 0;            // 0..1
};

struct FreeDriveRamp {
    Game::LevelPose pose;  // foot of the ramp; it rises toward its yaw
    float width = 5, length = 10, height = 2;
};

// A rectangular pad (asphalt) for the trailer yard or the repair station; `trailers` parked
// side by side across it, facing its yaw.
struct FreeDrivePad {
    std::string name;
    Game::LevelPose pose;
    float width = 30, length = 30;  // m
    int trailers = 0;
};

struct LegacyCarSpec {
    std::string name = "Rover";
    std::string style = "SUV";  // a car-kit body style
    TarnEngine::Color paint{0.85f, 0.45f, 0.1f, 1};
    float mass = 1400;                           // kg
    TarnEngine::Vec3 centerOfMass{0, 0.35f, 0};  // local, metres
    float enginePower = 1400, brakePower = 1400, maxSpeed = 74, engineGay = 0.1f;
    std::vector<float> gearsPower{1, 0.85f, 0.7f, 0.6f, 0.5f, 0.42f, 0.36f, 0.3f, 0.25f, 0.2f};
    float wheelRadius = 0.36f, suspensionDistance = 0.25f, spring = 40000, damper = 4000;
    // Upgrade tables by level (engine power N·m, top speed km/h, brake power N·m).
    std::vector<float> engineUpgrades, speedUpgrades, brakeUpgrades;
};

struct FreeDriveMap {
    std::string file;       // empty: the built-in area
    float size = 400;       // m, terrain side
    float hillHeight = 14;  // m, the tallest hill above the lowest ground
    int resolution = 129;   // height samples per side
    std::vector<FreeDrivePatch> patches;
    std::vector<FreeDriveRamp> ramps;
    std::vector<FreeDrivePad> pads;
    Game::LevelPose spawn;
    std::vector<LegacyCarSpec> cars;

    const FreeDrivePad* Pad(const std::string& name) const;
};

std::optional<FreeDriveMap> ParseFreeDriveMap(const std::string& jsonText, const std::string& file);
FreeDriveMap BuiltInFreeDriveMap();
FreeDriveMap LoadFreeDriveMap(const std::string& path);

}  // namespace TarnGame::Scenes
