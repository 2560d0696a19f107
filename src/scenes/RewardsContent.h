#pragma once
// The designer numbers of the garage's reward windows, from assets/settings/rewards.json:
// the calendar's days and countdown, the wheel's pieces, the free spin's countdown and the
// cars given at fixed spin counts. A file that fails its checks is reported (file, field,
// what is wrong) and the built-in defaults below are used instead, whole.
#include <string>
#include <vector>

#include "rewards/WheelPiece.h"

namespace TarnGame::Scenes {

struct DayPrize {
    enum class Kind { Dollars, Coins, Car } kind = Kind::Dollars;
    int amount = 0;          // dollars or coins
    int car = 0;             // roster slot of a car day
    int dollarsIfOwned = 0;  // what a car day pays to a player who owns the car
};

struct RewardsContent {
    int countdownHours = 24, countdownMinutes = 0, countdownSeconds = 0;
    std::vector<DayPrize> days;
    int freeSpinHours = 24;
    std::vector<Menu::WheelPiece> pieces;
    std::vector<Menu::SpinGuaranteedReward> guaranteed;  // CarName left for the builder

    static RewardsContent Defaults();
    // Reads the file; the defaults (with the problem logged) when it is missing or wrong.
    // `rosterSize` bounds the car slots.
    static RewardsContent Load(const std::string& path, int rosterSize);
    // The same for text in memory (`source` names it in the messages); false when refused.
    static bool Parse(const std::string& text, const std::string& source, int rosterSize,
                      RewardsContent& out);
};

}  // namespace TarnGame::Scenes
