#pragma once
// The city's pickups and their HUD, from assets/city/pickups.json:
//   "Pickups/Coins/Coin<i>"       coins along the lanes (Coin), counted by the CoinsTracker;
//   "Pickups/Dollars/Dollar<i>"   dollar notes (Dollar) and video-paid cash (RewardedDollar)
//                                 with a bobbing arrow over them;
//   "Pickups/Breakables/..."      box stacks and fence panels that break off when hit;
//   "Pickups/Obstacles/..."       cones, bins and barriers to knock over (CityObstacles.h);
//   "PickupCanvas/..."            the coin counter, the dollar balance, the "+$N" popup, the
//                                 milestone banner and the rewarded-cash offer.
namespace TarnEngine {
class GameObject;
}
namespace TarnGame::Game {
struct CityPickups;
}
namespace TarnGame::Scenes {

void BuildCityPickups(const Game::CityPickups& pickups, TarnEngine::GameObject* parent);

}  // namespace TarnGame::Scenes
