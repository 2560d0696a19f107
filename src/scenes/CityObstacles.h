#pragma once
// The city's knock-over obstacles from the obstacle list of assets/city/pickups.json, under
// "Pickups/Obstacles": traffic cones, rubbish bins and plastic barriers at the road edges.
// Each is a light loose body with a CollidableObject: a knock plays a thud and a burst of
// bits, and the obstacle is gone once the player has driven away.
namespace TarnEngine {
class GameObject;
}
namespace TarnGame::Game {
struct CityPickups;
}
namespace TarnGame::Scenes {

void BuildCityObstacles(const Game::CityPickups& pickups, TarnEngine::GameObject* root);

}  // namespace TarnGame::Scenes
