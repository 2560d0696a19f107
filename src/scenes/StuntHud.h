#pragma once
// The stunt layer of a track level's HUD: the drift and jump labels with their grade titles, the
// flying bonus, a flip button that appears when the car lies on its roof, and the fitter that
// gives each player car its detectors.
#include <string>

namespace TarnGame::Scenes {

void BuildStuntHud(const std::string& sceneName);

}  // namespace TarnGame::Scenes
