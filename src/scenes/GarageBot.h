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
// One step of painting the chosen car (open the tuning view, the paint window, tap a shade,
// buy, leave); `step` keeps the progress between calls. True once done.
bool Paint(Autoplay& bot, Menu::CarSelection& selection, int& step);

}  // namespace GarageBot
}  // namespace TarnGame
