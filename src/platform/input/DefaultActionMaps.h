#pragma once
// Built-in copies of shipped action-map files, used when the file on disk cannot be loaded.
// The text is embedded at build time from the shipped file, so there is one source.
#include <string>

namespace TarnEngine {

// The text of the shipped driving action maps (assets/input/driving.json).
const std::string& BuiltInDrivingActions();

}  // namespace TarnEngine
