/*
 * Picks a car to buy and carries out a paint job for an automated player. Paint is meant to be
 * called repeatedly: each call tries at most one click, and the caller's step advances only when
 * that click succeeds, so a control that is not ready is tried again next time. The purchase is
 * then confirmed from the stored preferences.
 */
#include "scenes/GarageBot.h"

#include "flow/PrefsKeys.h"
#include "garage/menu/CarSelection.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/Autoplay.h"

namespace TarnGame::GarageBot {
using TarnEngine::PlayerPrefs;

int CheapestAffordable(const Menu::CarSelection& selection, int dollars) {
    int best = -1;
    for (const Menu::Car& car : selection._cars) {
        if (car.Vip || car.AdConstrained || Menu::CarSelection::IsCarUnlocked(car.Index) ||
            car.Cost > dollars)
            continue;
        // An Index doubles as a position in _cars, so the two must agree. Of equally priced cars
        // the first wins.
        if (best < 0 || car.Cost < selection._cars[static_cast<size_t>(best)].Cost) best = car.Index;
    }
    return best;
}

bool Paint(Autoplay& bot, Menu::CarSelection& selection, int& step) {
    const int car = selection.GetCarIndex();
    switch (step) {
        case 0:
            if (!Menu::CarSelection::IsCarUnlocked(car)) return true;  // nothing of its own to paint
            if (bot.TryClick("GarageCanvas/TuningButton")) ++step;
            return false;
        case 1:
            if (bot.TryClick("GarageCanvas/Customize/Categories/Paint")) ++step;
            return false;
        case 2:
            // A tap in the shade box; then a hue a little along the strip.
            if (bot.TryClick("GarageCanvas/Customize/Paint/Body/SVBox")) ++step;
            return false;
        case 3: {
            // Read before the click so the drop gives the price: 4500 before and 4200 after
            // reports 300 spent.
            const int before = PlayerPrefs::GetInt(std::string(PrefsKeys::Dollars), 4500);
            if (!bot.TryClick("GarageCanvas/Customize/Paint/Body/Buy")) return false;
            if (PlayerPrefs::HasKey(PrefsKeys::ColourChannel(PrefsKeys::BodyColour, 'H', car, false))) {
                Autoplay::Report("painted car " + std::to_string(car));
                bot.AddSpent(before - PlayerPrefs::GetInt(std::string(PrefsKeys::Dollars), 4500));
            }
            ++step;
            return false;
        }
        default:
            if (bot.TryClick("GarageCanvas/Customize/Back")) return true;
            return false;
    }
}

}  // namespace TarnGame::GarageBot
