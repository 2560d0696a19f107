#include "platform/core/JsonFile.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace TarnEngine {

std::optional<nlohmann::json> LoadJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path + ": cannot open the file");
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        size_t line = 1, col = 1;
        for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {  // e.byte: 1-based offending byte
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        Log::Error(path + ": not valid JSON (line " + std::to_string(line) + ", column " + std::to_string(col) + ")");
        return std::nullopt;
    }
}

namespace {
template <typename Check, typename Get, typename T>
T Field(const nlohmann::json& obj, const std::string& field, T fallback, const std::string& file, bool logMissing,
        const char* kind, Check check, Get get) {
    if (!obj.is_object() || !obj.contains(field)) {
        if (logMissing) Log::Error(file + ": field '" + field + "' is missing; using the default");
        return fallback;
    }
    const auto& v = obj.at(field);
    if (!check(v)) {
        Log::Error(file + ": field '" + field + "' must be " + kind + "; using the default");
        return fallback;
    }
    return get(v);
}
}  // namespace

std::string JsonString(const nlohmann::json& obj, const std::string& field, const std::string& fallback,
                       const std::string& file, bool logMissing) {
    return Field(obj, field, fallback, file, logMissing, "a string", [](const nlohmann::json& v) { return v.is_string(); },
                 [](const nlohmann::json& v) { return v.get<std::string>(); });
}
double JsonNumber(const nlohmann::json& obj, const std::string& field, double fallback, const std::string& file,
                  bool logMissing) {
    return Field(obj, field, fallback, file, logMissing, "a number", [](const nlohmann::json& v) { return v.is_number(); },
                 [](const nlohmann::json& v) { return v.get<double>(); });
}
bool JsonBool(const nlohmann::json& obj, const std::string& field, bool fallback, const std::string& file,
              bool logMissing) {
    return Field(obj, field, fallback, file, logMissing, "true or false",
                 [](const nlohmann::json& v) { return v.is_boolean(); }, [](const nlohmann::json& v) { return v.get<bool>(); });
}

}  // namespace TarnEngine
