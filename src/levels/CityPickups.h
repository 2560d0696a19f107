#pragma once
// Where the city's pickups lie, read from assets/city/pickups.json: rows of coins along the
// lanes, dollar notes, dollars paid after a rewarded video, and breakable props (box stacks
// and fence panels). Metres in world space, yaw in degrees. A file that fails validation is
// reported with the offending field and the city has no pickups (it still loads).
#include <optional>
#include <string>
#include <vector>

#include "levels/LevelDefinition.h"
#include "platform/core/Math.h"

namespace TarnGame::Game {

struct CityCoinRow {
    TarnEngine::Vec3 from{0}, to{0};
    int count = 1;  // coins evenly spaced from `from` to `to`, both ends included
};

struct CityDollarPickup {
    TarnEngine::Vec3 position{0};
    int amount = 100;
    bool rewarded = false;  // paid only after a rewarded video
};

struct CityBreakable {
    LevelPose pose;
    bool fence = false;  // a fence panel across the pose, else a stack of boxes
};

constexpr std::size_t kMaxCityPickupEntries = 512;
constexpr int kMaxCoinsPerRow = 100;

struct CityPickups {
    std::string file;
    int coinValue = 1;               // coins each coin pays
    int milestoneStep = 20;          // coins per milestone
    std::vector<int> milestoneCars;  // roster car granted at each milestone
    std::vector<CityCoinRow> coinRows;
    std::vector<CityDollarPickup> dollars;
    std::vector<CityBreakable> breakables;

    int CoinCount() const;
};

std::optional<CityPickups> ParseCityPickups(const std::string& jsonText, const std::string& file);
// The shipped file; none (logged) when it is missing or broken.
CityPickups LoadCityPickups(const std::string& path);

}  // namespace TarnGame::Game
