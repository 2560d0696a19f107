#include "scenes/GarageBot.h"

#include "garage/menu/CarSelection.h"
#include "scenes/Autoplay.h"

namespace TarnGame::GarageBot {

int CheapestAffordable(const Menu::CarSelection& selection, int dollars) {
    int best = -1;
    for (const Menu::Car& car : selection._cars) {
        if (car.Vip || car.AdConstrained || Menu::CarSelection::IsCarUnlocked(car.Index) || car.Cost > dollars) continue;
        if (best < 0 || car.Cost < selection._cars[static_cast<size_t>(best)].Cost) best = car.Index;
    }
    return best;
}

bool Paint(Autoplay&, Menu::CarSelection&) { return true; }

}  // namespace TarnGame::GarageBot
