#pragma once
// The city's area switches, from assets/city/areas.json:
//   "Areas/Port"        the container port east of the ring road; its zone hides the streets'
//                       traffic and level points and opens the airfield ("Areas/Port/Airfield");
//   "Areas/StuntYard"   inside, the billboards along its kerb go (the camera sees the ramps)
//                       and the spectator stands fill;
//   "Areas/Plaza"       its market, crates and banner show while the player is on the plaza;
//   "Areas/Confetti<i>" arches whose confetti bursts when a car drives through.
namespace TarnEngine {
class GameObject;
}
namespace TarnGame::Game {
struct CityAreas;
}
namespace TarnGame::Scenes {

// `live` is the free-roam group holding "Traffic" and "LevelPoints".
void BuildCityAreas(const Game::CityAreas& areas, TarnEngine::GameObject* live);

}  // namespace TarnGame::Scenes
