#pragma once
// Scene identifiers, entry modes and game states. Their names are stored as text in the
// preference store ("CurrentScene") and parsed back exactly (case-sensitive).
#include <optional>
#include <string>
#include <string_view>

namespace TarnGame::Scenes {

enum class SceneEnum {
    Levels = 0,
    GameInitializer = 1,
    Garage = 2,
    City = 3,
    CityLevels = 4,  // the city scene in its levels mode
    Career = 5,
    Impossible = 6,
    Stunt = 7,
    Online = 8,
    FreeMode = 9,
    Parking = 10,
};

enum class LevelLoadMode { Default = 0, City = 1, Online = 2 };

std::string SceneName(SceneEnum scene);  // the enumeration name
std::optional<SceneEnum> ParseSceneEnum(std::string_view name);
std::string SceneToLoad(SceneEnum scene);           // CityLevels loads "City"
std::string LevelLoadModeName(LevelLoadMode mode);  // a number outside reads as digits

}  // namespace TarnGame::Scenes

namespace TarnGame {
enum class GameStates { Career = 0, Freemode = 1, MainMenu = 2, InitializerScreen = 3, Parking = 4 };
std::string GameStateName(GameStates state);
}  // namespace TarnGame
