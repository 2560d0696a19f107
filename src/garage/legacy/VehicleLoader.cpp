/*
 * Builds the stored car once, in Awake, and keeps its pointer for spawned(), which stays null if
 * nothing was built.
 */
#include "garage/legacy/VehicleLoader.h"

#include "flow/PrefsKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "vehicle/legacy/VehicleController2017.h"

namespace TarnGame::Menu {

using namespace TarnEngine;

void VehicleLoader::Awake() {
    if (Runtime::Get().FindObjectOfType<VehicleController2017>()) return;
    const int id = PlayerPrefs::GetInt(std::string(PrefsKeys::CarID), 0);
    // The range tests come first, so Vehicle is indexed only with a valid id; an empty
    // std::function is refused too, as calling it would throw.
    if (id < 0 || id >= static_cast<int>(Vehicle.size()) || !Vehicle[static_cast<size_t>(id)]) {
        Log::Warning("VehicleLoader: no car with id " + std::to_string(id) + " (" +
                     std::to_string(Vehicle.size()) + " cars)");
        return;
    }
    _spawned = Vehicle[static_cast<size_t>(id)](transform()->position(), transform()->rotation());
}

}  // namespace TarnGame::Menu
