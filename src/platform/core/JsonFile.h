#pragma once
// Reading content and settings files: JSON with messages that name the file and the place.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace TarnEngine {

// Parses the file; on failure logs "<path>: <what> (line L, column C)" and returns nothing.
std::optional<nlohmann::json> LoadJsonFile(const std::string& path);

// Typed field access that logs "<file>: field '<name>' ..." and returns the fallback when the
// field is missing (optional fields pass logMissing = false) or has the wrong type.
std::string JsonString(const nlohmann::json& obj, const std::string& field, const std::string& fallback,
                       const std::string& file, bool logMissing = true);
double JsonNumber(const nlohmann::json& obj, const std::string& field, double fallback, const std::string& file,
                  bool logMissing = true);
bool JsonBool(const nlohmann::json& obj, const std::string& field, bool fallback, const std::string& file,
              bool logMissing = true);

}  // namespace TarnEngine
