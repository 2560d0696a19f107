#pragma once
// Standard Base64 (RFC 4648 alphabet "A-Z a-z 0-9 + /", '=' padding, no line breaks).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace TarnEngine::Base64 {

std::string Encode(std::span<const std::uint8_t> bytes);
std::string Encode(std::string_view bytes);

// The decoded bytes, or nullopt when the text is not padded Base64: a length that is not a
// multiple of 4, a character outside the alphabet (whitespace included), or misplaced '='.
// Never throws.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);

}  // namespace TarnEngine::Base64
