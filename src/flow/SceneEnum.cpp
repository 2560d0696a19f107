/*
 * Turns scene, load-mode and game-state values into text, and scene text back into values.
 * SceneName and ParseSceneEnum read the same table, so a listed name written by one is understood
 * by the other. A number outside an enumeration comes out as its decimal digits.
 */
#include "flow/SceneEnum.h"

#include <array>
#include <utility>

namespace TarnGame::Scenes {
namespace {
// The count is spelled out, so a new scene needs both a row and a larger number. Were there fewer
// rows than the count, the last entry would hold a null name, which the comparison in
// ParseSceneEnum cannot take.
constexpr std::array<std::pair<SceneEnum, const char*>, 11> kNames{{
    {SceneEnum::Levels, "Levels"},
    {SceneEnum::GameInitializer, "GameInitializer"},
    {SceneEnum::Garage, "Garage"},
    {SceneEnum::City, "City"},
    {SceneEnum::CityLevels, "CityLevels"},
    {SceneEnum::Career, "Career"},
    {SceneEnum::Impossible, "Impossible"},
    {SceneEnum::Stunt, "Stunt"},
    {SceneEnum::Online, "Online"},
    {SceneEnum::FreeMode, "FreeMode"},
    {SceneEnum::Parking, "Parking"},
}};
}  // namespace

std::string SceneName(SceneEnum scene) {
    for (auto& [v, n] : kNames)
        if (v == scene) return n;
    return std::to_string(static_cast<int>(scene));
}

std::optional<SceneEnum> ParseSceneEnum(std::string_view name) {
    for (auto& [v, n] : kNames)
        if (name == n) return v;
    // Digits that SceneName gives for an unlisted value end here too: "42" does not parse back.
    return std::nullopt;
}

std::string SceneToLoad(SceneEnum scene) {
    return scene == SceneEnum::CityLevels ? "City" : SceneName(scene);
}

std::string LevelLoadModeName(LevelLoadMode mode) {
    switch (mode) {
        case LevelLoadMode::Default:
            return "Default";
        case LevelLoadMode::City:
            return "City";
        case LevelLoadMode::Online:
            return "Online";
    }
    // Reached by a number cast to the type, as UnloadCityLevel does with the stored preference: 7
    // gives "7".
    return std::to_string(static_cast<int>(mode));
}

}  // namespace TarnGame::Scenes

namespace TarnGame {
std::string GameStateName(GameStates state) {
    switch (state) {
        case GameStates::Career:
            return "Career";
        case GameStates::Freemode:
            return "Freemode";
        case GameStates::MainMenu:
            return "MainMenu";
        case GameStates::InitializerScreen:
            return "InitializerScreen";
        case GameStates::Parking:
            return "Parking";
    }
    return std::to_string(static_cast<int>(state));
}
}  // namespace TarnGame
