#pragma once
// Builds the free-drive area from its map: the terrain (height field collider, splat layers
// Asphalt 0, Grass 1, Sand 2, Gravel 3 as the ground table's terrain row maps them, and a
// vertex-coloured mesh), the ramps, and the trailer yard and repair station pads.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "scenes/FreeDriveMap.h"

namespace TarnEngine {
class GameObject;
class TerrainCollider;
class TerrainData;
}  // namespace TarnEngine

namespace TarnGame::Scenes {

struct FreeDriveWorld {
    TarnEngine::GameObject* root = nullptr;
    TarnEngine::TerrainCollider* terrain = nullptr;
    std::shared_ptr<TarnEngine::TerrainData> data;
    std::vector<std::pair<std::string, TarnEngine::GameObject*>> pads;  // by the map's pad names
    // World height of the ground at (x, z); the terrain's when no terrain was built.
    float GroundHeight(float x, float z) const;
    TarnEngine::GameObject* Pad(const std::string& name) const;
};

// The terrain heights and splat weights alone (no objects), for the builder and for tests.
std::shared_ptr<TarnEngine::TerrainData> BuildFreeDriveTerrainData(const FreeDriveMap& map);
FreeDriveWorld BuildFreeDriveWorld(const FreeDriveMap& map);

}  // namespace TarnGame::Scenes
