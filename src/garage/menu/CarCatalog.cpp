/*
 * Turns the roster file into the list of cars the garage offers, and counts the ads watched per
 * car in the prefs. Load reads the file twice: CarRoster supplies the paths of the car files, the
 * JSON supplies price, ads and stats, and the two lists are walked together and matched by file
 * name. Corrections come after the field reads, and the result is never empty.
 */
#include "garage/menu/CarCatalog.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

int Car::AdsWatched() const {
    return AdConstrained ? PlayerPrefs::GetInt(BuildKey(), 0) : -1;
}
void Car::RaiseWatchedAds() const {
    // AdsWatched is -1 for a car not unlocked by ads; the max lifts that to 0, so the stored count
    // starts at 1.
    PlayerPrefs::SetInt(BuildKey(), std::max(0, AdsWatched()) + 1);
}

namespace CarCatalog {
namespace {

// Writes out only after the type and range checks pass, so a missing, mistyped or out-of-range
// field keeps the caller's default. For bool, lo and hi are not compared.
template <typename T>
void Read(const nlohmann::json& e, const char* name, T& out, T lo, T hi, const std::string& where) {
    if (!e.contains(name)) return;
    const auto& v = e.at(name);
    bool ok = false;
    if constexpr (std::is_same_v<T, bool>)
        ok = v.is_boolean();
    else
        ok = v.is_number();
    if (ok) {
        T x = v.get<T>();
        if constexpr (!std::is_same_v<T, bool>) ok = x >= lo && x <= hi;
        if (ok) {
            out = x;
            return;
        }
    }
    Log::Error(where + ": field '" + name + "' holds " + v.dump() + ", out of range; keeping " +
               nlohmann::json(out).dump());
}

}  // namespace

std::vector<Car> Load(const std::string& rosterPath) {
    std::vector<Car> cars;
    CarRoster roster = CarRoster::Load(rosterPath);
    // Stays empty if parsing throws; the loop then adds nothing and the default car is used.
    nlohmann::json entries = nlohmann::json::array();
    try {
        std::ifstream in(rosterPath);
        nlohmann::json j = nlohmann::json::parse(in);
        if (j.is_object() && j.contains("cars") && j.at("cars").is_array()) entries = j.at("cars");
    } catch (const std::exception&) {
        // CarRoster::Load has reported the unreadable file.
    }
    // Entries CarRoster skipped have no file; match the rest by their file name in order.
    size_t fileAt = 0;
    // fileAt moves on only after a match. With entries a, b, c and roster files a, c, entry b
    // fails against c and is passed over, then c matches.
    for (size_t i = 0; i < entries.size() && fileAt < roster.files.size(); ++i) {
        const auto& e = entries[i];
        // An entry is an object with "file" or a bare string; another shape gives an empty name
        // and is skipped below.
        const std::string file = e.is_object() && e.contains("file") && e.at("file").is_string()
                                     ? e.at("file").get<std::string>()
                                     : (e.is_string() ? e.get<std::string>() : std::string());
        const std::string& path = roster.files[fileAt];
        // Compares the end of the path, since a directory may precede the name; the size test
        // keeps the subtraction from wrapping around.
        if (file.empty() || path.size() < file.size() ||
            path.compare(path.size() - file.size(), file.size(), file) != 0)
            continue;
        ++fileAt;
        Car car;
        car.setup = CarSetup::LoadFromFile(path);
        // Counts only the cars kept: with one entry skipped before it, the third entry gets index
        // 1.
        car.Index = static_cast<int>(cars.size());
        const std::string where = rosterPath + ": car " + std::to_string(car.Index) + " (" + file + ")";
        if (e.is_object()) {
            Read(e, "cost", car.Cost, 0, 100000000, where);
            Read(e, "vip", car.Vip, false, true, where);
            Read(e, "adConstrained", car.AdConstrained, false, true, where);
            Read(e, "adsAmount", car.AdsAmount, 0, 100, where);
            Read(e, "speed", car.speedStat, 0.0f, 1000.0f, where);
            Read(e, "handling", car.handlingStat, 0.0f, 10000.0f, where);
        }
        if (car.AdConstrained && car.AdsAmount < 1) {
            Log::Error(where + ": an ad-unlocked car needs 'adsAmount' of at least 1; using 1");
            car.AdsAmount = 1;
        }
        if (car.Index == 0 && (car.Cost != 0 || car.AdConstrained || car.Vip)) {
            Log::Error(where + ": the first car is the free starter car; its price is ignored");
            car.Cost = 0;
            car.Vip = car.AdConstrained = false;
        }
        cars.push_back(std::move(car));
    }
    // Guarantees at least one element, so a caller can take slot 0 without a check.
    if (cars.empty()) {
        Log::Error(rosterPath + ": no usable car; the garage shows a default car");
        cars.push_back(Car{});
    }
    return cars;
}

std::vector<Car> LoadDefault() {
    return Load(Application::AssetPath("vehicles/roster.json"));
}

}  // namespace CarCatalog
}  // namespace TarnGame::Menu
