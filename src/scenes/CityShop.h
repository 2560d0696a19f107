#pragma once
// The city's coin shop and its notices, from the shop list of assets/city/pickups.json:
//   "ShopCanvas/ShopButton"          opens the shop (the game pauses while it is open);
//   "ShopCanvas/ShopPanel/Item<k>"   item k (the Shop is on ShopCanvas): locked (how many coins it takes) or
//   unlocked;
//                                    pressing a locked item says how to earn it;
//   "ShopCanvas/CarReward"           the window of a car won with coins (CLAIM);
//   "ShopCanvas/CarNotice", "ShopCanvas/CashNotice"  the short notices of an unlocked item.
// The coin tracker's milestone k unlocks item k; a car item adds its car to the garage at
// once, a dollar item pays once.
namespace TarnEngine {
class GameObject;
}
namespace TarnGame::Game {
class CoinsTracker;
struct CityPickups;
}  // namespace TarnGame::Game
namespace TarnGame::Scenes {

void BuildCityShop(const Game::CityPickups& pickups, Game::CoinsTracker* tracker);

}  // namespace TarnGame::Scenes
