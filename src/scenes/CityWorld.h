#pragma once
// Builds the static city of a CityMap: ground, roads with lane markings and crossings,
// pavements, the blocks (buildings, park, car park, plaza, stunt yard with ramps) and street
// lights. Geometry is merged into one mesh per 200 m tile so the renderer culls whole tiles
// and draws each in one call; every solid thing gets a static box collider.
#include "platform/core/Math.h"

namespace TarnEngine {
class GameObject;
}
namespace TarnGame::Game {
struct CityMap;
}

namespace TarnGame::Scenes {

struct CityWorldStats {
    int tiles = 0, buildings = 0, streetLights = 0, trees = 0, parkedCars = 0, ramps = 0, colliders = 0;
};

// Everything under one root object "City".
CityWorldStats BuildCityWorld(const Game::CityMap& map, TarnEngine::GameObject*& root);

}  // namespace TarnGame::Scenes
