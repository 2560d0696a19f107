#pragma once
// The kinds of level the game offers; their names enter preference keys ("CompletedStunt3").
#include <optional>
#include <string>
#include <string_view>

namespace TarnGame {

enum class LevelType { Career = 0, Stunt = 1, Impossible = 2, Parking = 3 };

// "Career", "Stunt", "Impossible", "Parking"; a value outside the enumeration reads as its
// decimal number, so keys built from it never collide with a named type's keys.
inline std::string LevelTypeName(LevelType type) {
    switch (type) {
        case LevelType::Career:
            return "Career";
        case LevelType::Stunt:
            return "Stunt";
        case LevelType::Impossible:
            return "Impossible";
        case LevelType::Parking:
            return "Parking";
    }
    return std::to_string(static_cast<int>(type));
}

// Exact, case-sensitive name to value.
inline std::optional<LevelType> ParseLevelType(std::string_view name) {
    for (LevelType t : {LevelType::Career, LevelType::Stunt, LevelType::Impossible, LevelType::Parking})
        if (name == LevelTypeName(t)) return t;
    return std::nullopt;
}

}  // namespace TarnGame
