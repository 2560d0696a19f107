#pragma once
// The city's navigation mesh, for the AI cars that chase or follow: the roads, the junctions
// and the car parks (with the pavement they are entered across) can be driven on; every static
// solid the city built (pavement slabs, buildings, lamp posts, trees, parked cars) is an
// obstacle. Its numbers are in assets/city/navigation.json.
#include <memory>
#include <string>

#include "platform/nav/DetourNavAgent.h"
#include "platform/nav/NavMesh.h"

namespace TarnEngine {
class GameObject;
}
namespace TarnGame::Game {
struct CityMap;
}

namespace TarnGame::Scenes {

struct CityNavigationTuning {
    TarnEngine::NavMeshSettings mesh;
    TarnEngine::DetourNavAgentSettings agent;
};

// assets/city/navigation.json; a bad file is reported and the defaults are used.
CityNavigationTuning LoadCityNavigationTuning();

// Where the built mesh is kept: cache/city-navigation.navmesh in the data directory.
std::string CityNavMeshCachePath();

// The drivable surfaces of `map` and the solids under `cityRoot` (BuildCityWorld's root), or
// nullptr (logged) when the build fails: the AI then steers straight at its target. The mesh
// comes from the cache when its input and settings are unchanged, else it is built and cached.
std::shared_ptr<TarnEngine::NavMesh> BuildCityNavMesh(const Game::CityMap& map,
                                                      TarnEngine::GameObject* cityRoot,
                                                      const TarnEngine::NavMeshSettings& settings);

}  // namespace TarnGame::Scenes
