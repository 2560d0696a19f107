/*
 * Loads JSON in stages: a size-limited read, a nesting scan over the raw text, then the parser. A
 * failure at any stage is logged with the source's name and gives an empty result. The typed
 * accessors at the end share one template that checks presence and type before reading, so a bad
 * field costs a log line and the fallback instead of an exception.
 */
#include "platform/core/JsonFile.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace TarnEngine {

namespace {

// Line and column of a 1-based byte offset.
std::string Position(const std::string& text, std::size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// The 1-based offset of the first bracket nested deeper than the limit, or 0.
std::size_t TooDeepAt(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that an escaped quote does not end the string and
            // brackets later in it are still ignored.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The offset is 1-based, which leaves 0 free to mean that the depth is fine.
            if (++depth > kMaxJsonDepth) return i + 1;
        } else if (c == ']' || c == '}') {
            // Surplus or mismatched closing brackets are not judged here; the parser rejects them.
            --depth;
        }
    }
    return 0;
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(const std::string& text, const std::string& source) {
    if (std::size_t at = TooDeepAt(text)) {
        Log::Error(source + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (" +
                   Position(text, at) + "); not read");
        return std::nullopt;
    }
    // The general handler has to stay last: the two specific types derive from it and would
    // otherwise never reach their own messages.
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // A number too large for a double is reported by the parser as out of range.
        Log::Error(source + ": not valid JSON (" + Position(text, e.byte) + ")");
    } catch (const nlohmann::json::out_of_range& e) {
        // "... number overflow parsing '1e999'": name the number and where it stands.
        const std::string what = e.what();
        const auto open = what.find('\''), close = what.rfind('\'');
        // Without a pair of quotes in the message, open is not below close and the number stays
        // empty. The search is then skipped, since finding an empty text succeeds at 0 and would
        // report a false position.
        const std::string number = open < close ? what.substr(open + 1, close - open - 1) : "";
        const auto at = number.empty() ? std::string::npos : text.find(number);
        Log::Error(source + ": the number " + number + " is too large for a double" +
                   (at == std::string::npos ? "" : " (" + Position(text, at + 1) + ")") + "; not read");
    } catch (const nlohmann::json::exception& e) {
        Log::Error(source + ": not valid JSON (" + e.what() + ")");
    }
    return std::nullopt;
}

std::optional<nlohmann::json> LoadJsonFile(const std::string& path) {
    std::string text, error;
    if (!ReadFileLimited(path, kMaxJsonBytes, text, error)) {
        Log::Error(path + ": " + error);
        return std::nullopt;
    }
    return ParseJsonText(text, path);
}

namespace {
template <typename Check, typename Get, typename T>
T Field(const nlohmann::json& obj, const std::string& field, T fallback, const std::string& file,
        bool logMissing, const char* kind, Check check, Get get) {
    // A value that is not an object counts as having no fields.
    if (!obj.is_object() || !obj.contains(field)) {
        if (logMissing) Log::Error(file + ": field '" + field + "' is missing; using the default");
        return fallback;
    }
    const auto& v = obj.at(field);
    // The check must come before get, which throws on a type mismatch. A field that is present but
    // null fails here and is logged even when logMissing is false.
    if (!check(v)) {
        Log::Error(file + ": field '" + field + "' must be " + kind + "; using the default");
        return fallback;
    }
    return get(v);
}
}  // namespace

std::string JsonString(const nlohmann::json& obj, const std::string& field, const std::string& fallback,
                       const std::string& file, bool logMissing) {
    return Field(
        obj, field, fallback, file, logMissing, "a string",
        [](const nlohmann::json& v) { return v.is_string(); },
        [](const nlohmann::json& v) { return v.get<std::string>(); });
}
double JsonNumber(const nlohmann::json& obj, const std::string& field, double fallback,
                  const std::string& file, bool logMissing) {
    // is_number also accepts integers, so a field written as 3 is read as 3.0.
    return Field(
        obj, field, fallback, file, logMissing, "a number",
        [](const nlohmann::json& v) { return v.is_number(); },
        [](const nlohmann::json& v) { return v.get<double>(); });
}
bool JsonBool(const nlohmann::json& obj, const std::string& field, bool fallback, const std::string& file,
              bool logMissing) {
    return Field(
        obj, field, fallback, file, logMissing, "true or false",
        [](const nlohmann::json& v) { return v.is_boolean(); },
        [](const nlohmann::json& v) { return v.get<bool>(); });
}

}  // namespace TarnEngine
