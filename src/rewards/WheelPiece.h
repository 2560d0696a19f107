#pragma once
// The spin wheel's authored records: the prize kind of a piece, the pieces in wheel order and
// the cars given at fixed spin counts.
#include <string>

#include "platform/core/Math.h"

namespace TarnGame::Menu {

enum class Rewards { None = 0, Bucks = 1, Gems = 2, Car = 3 };

struct WheelPiece {
    float Weight = 0;  // cumulative threshold in 0..1: the piece's chance is the gap to the next lower one
    int Index = 0;     // position in the wheel's piece list
    Rewards RewardType = Rewards::None;
    int RewardQuantity = 0;                         // dollars or coins
    TarnEngine::Color color{0.3f, 0.3f, 0.35f, 1};  // the sector's colour
};

struct SpinGuaranteedReward {
    int OpenAtSpins = 0;  // the spin count that gives it
    int CarIndex = 0;     // roster slot of the car
    std::string CarName;  // shown in the popup
};

// "500 dollars", "20 coins", "nothing": the prize of a piece as the bot and the log name it.
std::string DescribePiece(const WheelPiece& piece);
// The sector's short label: "$500", "20 C", "CAR", "0".
std::string PieceLabel(const WheelPiece& piece);

}  // namespace TarnGame::Menu
