/*
 * Looks up the stored upgrade levels of the chosen car and overwrites the matching fields of the
 * controller on the same object. It all happens once, in Start, and is skipped in scenes whose
 * name contains "Garage" or "Menu".
 */
#include "garage/legacy/UpgradeLoader.h"

#include <string>

#include "flow/PrefsKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "vehicle/legacy/VehicleController2017.h"

namespace TarnGame::Menu {

using namespace TarnEngine;

void UpgradeLoader::Start() {
    const std::string& scene = Runtime::Get().ActiveScene().name();
    if (scene.find("Garage") != std::string::npos || scene.find("Menu") != std::string::npos) return;
    car = gameObject()->GetComponent<VehicleController2017>();
    VehicleController2017* c = car.Get();
    if (!c) return;
    const int id = PlayerPrefs::GetInt(std::string(PrefsKeys::CarID), 0);
    // Table and field are references, so a write through a Step changes the car itself.
    struct Step {
        std::string_view key;
        const std::vector<float>& table;
        float& field;
    };
    const Step steps[] = {{PrefsKeys::Engine, enginePower, c->enginePower},
                          {PrefsKeys::Speed, maxSpeed, c->maxSpeed},
                          {PrefsKeys::Brake, brakeUpgrade, c->brakePower}};
    for (const Step& s : steps) {
        const std::string key = PrefsKeys::Indexed(s.key, id);
        const int level = PlayerPrefs::GetInt(key, 0);
        // A table of 4 takes levels 0 to 3. A bad Speed level returns with engine power already
        // set and brake power not yet looked at.
        if (level < 0 || level >= static_cast<int>(s.table.size())) {
            Log::Warning("UpgradeLoader: level " + std::to_string(level) + " of " + key +
                         " is outside its table of " + std::to_string(s.table.size()));
            return;
        }
        s.field = s.table[static_cast<size_t>(level)];
    }
}

}  // namespace TarnGame::Menu
