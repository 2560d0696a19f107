#pragma once
// Built-in copies of shipped action-map files, used when the file on disk cannot be loaded.
#include <string>

namespace TarnEngine {

// The text of assets/input/driving.json: maps Vehicle, Camera and Optional.
const std::string& BuiltInDrivingActions();

}  // namespace TarnEngine
