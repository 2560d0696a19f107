#pragma once
// What helps the player in a parking level beyond the rules: the guide arrow to the next
// checkpoint, the optional top-down view (V key, TOP button on the level canvas) and the
// notice that says why the car was put back on its start (out of bounds, flipped over).
namespace TarnEngine {
class GameObject;
}
namespace TarnGame::Game {
class InstantiateCar;
}

namespace TarnGame {

// `levelCanvas` takes the TOP button and the notice (none without it).
void AddParkingAids(Game::InstantiateCar* spawner, TarnEngine::GameObject* levelCanvas);

}  // namespace TarnGame
