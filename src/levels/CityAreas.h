#pragma once
// The city's area switches, read from assets/city/areas.json: the port beyond the east ring
// road (driving in hides the streets' traffic and offers and opens the airfield), the stunt
// yard (inside, the billboards that hide the ramps from the camera go and the stands fill),
// the plaza (its market shows while the player is in it), confetti arches over finishes, and
// how far ahead of a car-change point its notice shows. Boxes are a centre and a size in
// metres. Every entry is optional; a file that fails validation is reported with the field
// and the city has no area switches (it still loads).
#include <optional>
#include <string>
#include <vector>

#include "levels/LevelDefinition.h"
#include "platform/core/Math.h"

namespace TarnGame::Game {

struct CityArea {
    bool present = false;
    TarnEngine::Vec3 centre{0};
    TarnEngine::Vec3 size{0};
};

constexpr std::size_t kMaxCityConfetti = 32;

struct CityAreas {
    std::string file;
    CityArea port, stuntYard, plaza;
    std::vector<LevelPose> confetti;  // arches across the way, facing their yaw
    float carSwitchNotice = 40;       // m before a car-change pad where its notice starts; 0: none
};

std::optional<CityAreas> ParseCityAreas(const std::string& jsonText, const std::string& file);
// The shipped file; none (logged) when it is missing or broken.
CityAreas LoadCityAreas(const std::string& path);

}  // namespace TarnGame::Game
