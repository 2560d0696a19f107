#pragma once
// The city's AI traffic: one looped route (AIWaypointsContainer) per authored loop, on the
// right-hand lane, a brake zone at every junction, and the AI cars spread over the routes.
#include <memory>
#include <vector>

namespace TarnEngine {
class GameObject;
class NavMesh;
struct DetourNavAgentSettings;
}  // namespace TarnEngine
namespace TarnGame {
class AICarController;
}
namespace TarnGame::Game {
struct CityMap;
}

namespace TarnGame::Scenes {

// Builds the routes and zones under `parent` and `carCount` AI cars (the map's count when
// negative), none within 30 m of the player's spawn. Seeded by the map: the same city gets the
// same traffic.
std::vector<AICarController*> BuildCityTraffic(const Game::CityMap& map, TarnEngine::GameObject* parent,
                                               int carCount = -1);

// A police car a little behind the player's spawn that follows the player (FollowTarget,
// keeping `stopFollowDistance`) along the roads of `nav`, corrected by its rays; without a
// mesh it steers straight at the player.
AICarController* SpawnCityChaser(const Game::CityMap& map, std::shared_ptr<const TarnEngine::NavMesh> nav,
                                 const TarnEngine::DetourNavAgentSettings& agent);

}  // namespace TarnGame::Scenes
