#pragma once
// UTF-8 text measured in UTF-16 code units (the unit stored string lengths count in).
// Invalid UTF-8 never fails: each maximal ill-formed subsequence counts as one unit, as a
// single U+FFFD replacement character would.
#include <cstddef>
#include <optional>
#include <string_view>

namespace TarnEngine::TextUtf {

// UTF-16 units needed for the UTF-8 text (2 for characters beyond U+FFFF).
std::size_t Utf16Length(std::string_view utf8);

// Bytes of the longest prefix of utf8 that holds exactly `units` UTF-16 units; nullopt when
// the text is shorter or the cut would split a character that needs two units.
std::optional<std::size_t> Utf8PrefixBytes(std::string_view utf8, std::size_t units);

}  // namespace TarnEngine::TextUtf
