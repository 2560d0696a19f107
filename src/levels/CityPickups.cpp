/*
 * Turns the city's pickup file into checked lists of coins, dollar notes, props and shop items, or
 * into nothing at all. LoadCityPickups reads the file and hands its text to ParseCityPickups,
 * which pulls out the values through one shared ContentReader. That reader's ok flag ties the
 * lists together: after the first bad field no further entries are read and the whole result is
 * dropped.
 */
#include "levels/CityPickups.h"

#include <nlohmann/json.hpp>

#include "levels/ContentReader.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace TarnGame::Game {
using namespace TarnEngine;
using nlohmann::json;

namespace {
constexpr const char* Consequence = "the city has no pickups";
}

// Counts coins, not their worth: coinValue is not multiplied in. Rows of 5 and 7 give 12, and no
// rows give 0.
int CityPickups::CoinCount() const {
    int n = 0;
    for (const CityCoinRow& r : coinRows) n += r.count;
    return n;
}

// Keeps one element per shop item, in shop order, so index k matches item k. Items giving car 3,
// then dollars, then car 0 yield {3, -1, 0}.
std::vector<int> CityPickups::MilestoneCars() const {
    std::vector<int> cars;
    for (const CityShopItem& item : shop) cars.push_back(item.car);
    return cars;
}

std::optional<CityPickups> ParseCityPickups(const std::string& jsonText, const std::string& file) {
    ContentReader r{"pickups " + file, Consequence};
    auto parsed = ParseJsonText(jsonText, file);
    if (!parsed || !parsed->is_object()) {
        r.Fail("(root)", "must be a JSON object");
        return std::nullopt;
    }
    const json& root = *parsed;
    CityPickups p;
    p.file = file;
    // The struct's own defaults serve as fallbacks, so absent keys leave 1 coin and a step of 20.
    // The step may be 0, a coin's value may not.
    p.coinValue = r.Int(root, "coinValue", "coinValue", p.coinValue, false, 1, 1000);
    p.milestoneStep = r.Int(root, "milestoneStep", "milestoneStep", p.milestoneStep, false, 0, 1000);
    // Each list: an array of objects, read entry by entry with its path.
    auto list = [&](const char* key, auto&& read) {
        // An absent list is allowed and stays empty; an explicit null is present, so it fails the
        // array check.
        const json* a = r.Get(root, key, key, false);
        if (!a) return;
        if (!a->is_array()) {
            r.Fail(key, "must be an array");
            return;
        }
        if (!r.Capped(*a, key, kMaxCityPickupEntries)) return;
        // Testing ok on every turn ends the loop at the first bad entry; a list called after a
        // failure reads no entries either.
        for (size_t i = 0; r.ok && i < a->size(); ++i)
            read((*a)[i], std::string(key) + "[" + std::to_string(i) + "]");
    };
    list("shop", [&](const json& e, const std::string& path) {
        CityShopItem item;
        // Presence is tested by key alone, so equal flags mean that both or neither were given. A
        // dollar item keeps car at -1, the value MilestoneCars passes on.
        const bool car = r.Get(e, "car", path + ".car", false) != nullptr;
        const bool dollars = r.Get(e, "dollars", path + ".dollars", false) != nullptr;
        if (car == dollars) {
            r.Fail(path, "must give either a \"car\" or \"dollars\"");
            return;
        }
        item.car = r.Int(e, "car", path + ".car", -1, false, 0, 99);
        item.dollars = r.Int(e, "dollars", path + ".dollars", 0, false, 1, 1000000);
        item.reward = r.String(e, "reward", path + ".reward", "", false);
        if (item.reward.size() > 40) r.Fail(path + ".reward", "must be at most 40 characters");
        p.shop.push_back(item);
    });
    list("coinRows", [&](const json& e, const std::string& path) {
        CityCoinRow row;
        if (const json* v = r.Get(e, "from", path + ".from", true)) row.from = r.Point(*v, path + ".from");
        if (const json* v = r.Get(e, "to", path + ".to", true)) row.to = r.Point(*v, path + ".to");
        row.count = r.Int(e, "count", path + ".count", 1, true, 1, kMaxCoinsPerRow);
        p.coinRows.push_back(row);
    });
    list("dollars", [&](const json& e, const std::string& path) {
        CityDollarPickup d;
        if (const json* v = r.Get(e, "position", path + ".position", true))
            d.position = r.Point(*v, path + ".position");
        d.amount = r.Int(e, "amount", path + ".amount", d.amount, true, 1, 100000);
        d.rewarded = r.Bool(e, "rewarded", path + ".rewarded", false);
        p.dollars.push_back(d);
    });
    list("breakables", [&](const json& e, const std::string& path) {
        CityBreakable b;
        b.pose = r.Pose(e, path);
        const std::string kind = r.String(e, "kind", path + ".kind", "boxes", false);
        if (kind != "boxes" && kind != "fence") r.Fail(path + ".kind", "must be \"boxes\" or \"fence\"");
        b.fence = kind == "fence";
        p.breakables.push_back(b);
    });
    list("obstacles", [&](const json& e, const std::string& path) {
        CityObstacle o;
        o.pose = r.Pose(e, path);
        const std::string kind = r.String(e, "kind", path + ".kind", "cone", false);
        if (kind == "cone")
            o.kind = CityObstacleKind::Cone;
        else if (kind == "bin")
            o.kind = CityObstacleKind::Bin;
        else if (kind == "barrier")
            o.kind = CityObstacleKind::Barrier;
        else
            r.Fail(path + ".kind", "must be \"cone\", \"bin\" or \"barrier\"");
        p.obstacles.push_back(o);
    });
    // Failed entries may already sit in the lists with fallback values; this check keeps them from
    // reaching a caller.
    if (!r.ok) return std::nullopt;
    return p;
}

CityPickups LoadCityPickups(const std::string& path) {
    // Without a separator, npos + 1 wraps to 0 and the whole string is kept.
    // "assets/city/pickups.json" gives "pickups.json".
    const std::string file = path.substr(path.find_last_of("/\\") + 1);
    auto parsed = LoadJsonFile(path);
    if (!parsed) {
        Log::Error("pickups " + file + ": cannot be read; " + Consequence);
        return {};
    }
    // Going back to text sends files through the same checks as strings; field errors are logged
    // in there.
    if (auto p = ParseCityPickups(parsed->dump(), file)) return *p;
    return {};
}

}  // namespace TarnGame::Game
