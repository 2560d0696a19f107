/*
 * Reads the city's areas, confetti poses and notice distance from JSON into a CityAreas.
 * LoadCityAreas loads the file and passes its text to ParseCityAreas, where one ContentReader
 * collects the outcome of the checks, and a single failure drops the whole result. The caller then
 * gets a default CityAreas: no area present, no confetti, and carSwitchNotice still at 40.
 */
#include "levels/CityAreas.h"

#include <nlohmann/json.hpp>

#include "levels/ContentReader.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace TarnGame::Game {
using namespace TarnEngine;
using nlohmann::json;

namespace {
constexpr const char* Consequence = "the city has no area switches";
}

std::optional<CityAreas> ParseCityAreas(const std::string& jsonText, const std::string& file) {
    ContentReader r{"areas " + file, Consequence};
    auto parsed = ParseJsonText(jsonText, file);
    if (!parsed || !parsed->is_object()) {
        r.Fail("(root)", "must be a JSON object");
        return std::nullopt;
    }
    const json& root = *parsed;
    CityAreas a;
    a.file = file;
    auto area = [&](const char* key, CityArea& out) {
        // An absent key is no failure and leaves present false; once the object is there, both
        // position and size are required.
        const json* o = r.Get(root, key, key, false);
        if (!o) return;
        const std::string path(key);
        if (const json* v = r.Get(*o, "position", path + ".position", true))
            out.centre = r.Point(*v, path + ".position");
        if (const json* v = r.Get(*o, "size", path + ".size", true)) {
            out.size = r.Point(*v, path + ".size");
            if (out.size.x < 1 || out.size.y < 1 || out.size.z < 1)
                r.Fail(path + ".size", "must be at least 1 m on every axis");
        }
        // Also reached after a failed field, which does no harm because r.ok then refuses the
        // whole file.
        out.present = true;
    };
    area("port", a.port);
    area("stuntYard", a.stuntYard);
    area("plaza", a.plaza);
    if (const json* list = r.Get(root, "confetti", "confetti", false)) {
        if (!list->is_array())
            r.Fail("confetti", "must be an array");
        else if (r.Capped(*list, "confetti", kMaxCityConfetti))
            for (size_t i = 0; r.ok && i < list->size(); ++i)
                a.confetti.push_back(r.Pose((*list)[i], "confetti[" + std::to_string(i) + "]"));
    }
    a.carSwitchNotice =
        r.Number(root, "carSwitchNotice", "carSwitchNotice", a.carSwitchNotice, false, 0, 200);
    if (!r.ok) return std::nullopt;
    return a;
}

CityAreas LoadCityAreas(const std::string& path) {
    // Without a separator find_last_of returns npos, and npos + 1 wraps to 0, so the whole path is
    // kept as the name.
    const std::string file = path.substr(path.find_last_of("/\\") + 1);
    auto parsed = LoadJsonFile(path);
    if (!parsed) {
        Log::Error("areas " + file + ": cannot be read; " + Consequence);
        return {};
    }
    if (auto a = ParseCityAreas(parsed->dump(), file)) return *a;
    return {};
}

}  // namespace TarnGame::Game
