#pragma once
// One roster slot of the garage (authored in assets/vehicles/roster.json) and its runtime copy.
// Index is the slot's position in the roster; every per-car key is built from it.
#include <string>

#include "flow/PrefsKeys.h"
#include "vehicle/CarSetup.h"

namespace TarnGame::Menu {

struct Car {
    static constexpr std::string_view AdConstraintKey = PrefsKeys::AdsAmountWatched;

    CarSetup setup;  // body, paint and physics of the car file
    int Cost = 0;    // dollars, or coins when Vip
    bool Vip = false;
    int Index = 0;
    float speedStat = 0;     // 0..1000, the stats panel's speed bar
    float handlingStat = 0;  // 0..10000, the handling bar
    bool AdConstrained = false;
    int AdsAmount = 0;  // rewarded views that unlock an AdConstrained car

    std::string BuildKey() const { return PrefsKeys::Indexed(AdConstraintKey, Index); }
    // Views watched toward the car; -1 for a car that is not unlocked by ads.
    int AdsWatched() const;
    void RaiseWatchedAds() const;
};

struct CarEntity {
    Car CarData;
    bool IsUnlocked = false;
    void SetCarLocked(bool isLocked) { IsUnlocked = !isLocked; }
};

}  // namespace TarnGame::Menu
