#pragma once
// Where the city's pickups lie, read from assets/city/pickups.json: rows of coins along the
// lanes, dollar notes, dollars paid after a rewarded video, breakable props (box stacks
// and fence panels), knock-over obstacles (cones, bins, barriers) and the coin shop's items. Metres in world
// space, yaw in degrees. A file that fails validation is reported with the offending field and the city has
// no pickups (it still loads).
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

enum class CityObstacleKind { Cone, Bin, Barrier };

struct CityObstacle {
    LevelPose pose;
    CityObstacleKind kind = CityObstacleKind::Cone;
};

// An item of the coin shop; item k unlocks at the k-th coin milestone. It gives a roster car
// (car >= 0) or dollars. Never reorder the list: an item's place keys its stored state.
struct CityShopItem {
    int car = -1;
    int dollars = 0;
    std::string reward;  // the shop's text for it
};

constexpr std::size_t kMaxCityPickupEntries = 512;
constexpr int kMaxCoinsPerRow = 100;

struct CityPickups {
    std::string file;
    int coinValue = 1;       // coins each coin pays
    int milestoneStep = 20;  // coins per milestone
    std::vector<CityCoinRow> coinRows;
    std::vector<CityDollarPickup> dollars;
    std::vector<CityBreakable> breakables;
    std::vector<CityObstacle> obstacles;
    std::vector<CityShopItem> shop;

    int CoinCount() const;
    // The car each milestone grants, -1 where its item pays dollars.
    std::vector<int> MilestoneCars() const;
};

std::optional<CityPickups> ParseCityPickups(const std::string& jsonText, const std::string& file);
// The shipped file; none (logged) when it is missing or broken.
CityPickups LoadCityPickups(const std::string& path);

}  // namespace TarnGame::Game
