#pragma once
// One stored preference: a signed 32-bit int, an IEEE-754 single or a string.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace TarnEngine {

enum class PrefType { Int = 0, Float = 1, String = 2 };

using PrefValue = std::variant<std::int32_t, float, std::string>;

inline PrefType TypeOf(const PrefValue& v) {
    return static_cast<PrefType>(v.index());
}

// "int", "float", "string".
std::string_view PrefTypeName(PrefType type);

// How hard a write is pushed to disk before it reports success. Normal survives a crash of
// the game (SQLite WAL, synchronous NORMAL); Full also survives a power cut (synchronous FULL),
// for purchases and rewards.
enum class Durability { Normal, Full };

}  // namespace TarnEngine
