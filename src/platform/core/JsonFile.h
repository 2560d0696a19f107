#pragma once
// Reading content and settings files: JSON with messages that name the file and the place.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/FileText.h"

namespace TarnEngine {

// Limits every content and settings file keeps far below: deeper nesting would exhaust the
// stack of code that walks the tree, and larger files are not content.
constexpr int kMaxJsonDepth = 64;                           // nested arrays and objects
constexpr std::size_t kMaxJsonBytes = 16u * 1024u * 1024u;  // 16 MiB

// Parses the file; on failure logs "<path>: <what> (line L, column C)" and returns nothing.
// A number too large for a double, nesting deeper than kMaxJsonDepth or a file larger than
// kMaxJsonBytes is a failure with its own message, never an exception.
std::optional<nlohmann::json> LoadJsonFile(const std::string& path);
// The same for text already in memory; `source` names it in the messages.
std::optional<nlohmann::json> ParseJsonText(const std::string& text, const std::string& source);

// Typed field access that logs "<file>: field '<name>' ..." and returns the fallback when the
// field is missing (optional fields pass logMissing = false) or has the wrong type.
std::string JsonString(const nlohmann::json& obj, const std::string& field, const std::string& fallback,
                       const std::string& file, bool logMissing = true);
double JsonNumber(const nlohmann::json& obj, const std::string& field, double fallback,
                  const std::string& file, bool logMissing = true);
bool JsonBool(const nlohmann::json& obj, const std::string& field, bool fallback, const std::string& file,
              bool logMissing = true);

// The value as a float when it is a number in [lo, hi] (a range inside what a float holds, so
// the conversion is defined); nothing otherwise.
inline std::optional<float> JsonFloatIn(const nlohmann::json& v, double lo, double hi) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!(d >= lo && d <= hi)) return std::nullopt;
    return static_cast<float>(d);
}
constexpr double kJsonFloatMax = 3.4e38;  // just under the largest float

}  // namespace TarnEngine
