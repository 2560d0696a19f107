#pragma once
// The garage half of the --autoplay bot: what to buy, and the paint job.
namespace TarnGame {
class Autoplay;
namespace Menu {
class CarSelection;
}

namespace GarageBot {

// The cheapest car bought with dollars that the player does not own and can pay for; -1 none.
int CheapestAffordable(const Menu::CarSelection& selection, int dollars);
// One step of painting the chosen car; true once done (or when there is nothing to paint).
bool Paint(Autoplay& bot, Menu::CarSelection& selection);

}  // namespace GarageBot
}  // namespace TarnGame
