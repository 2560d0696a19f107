/*
 * Reads typed values out of a JSON document and checks them against their type and limits. Number,
 * Int, Bool and String look their key up through Get, while Point takes a value already found.
 * Problems go through Fail, which latches ok to false. A wrong value yields a fallback, so results
 * mean nothing until ok has been tested. Use a fresh reader per file, since nothing here sets ok
 * back to true.
 */
#pragma once
// Field-by-field reading of an authored JSON file. The first problem is logged once as
// "<subject>: field '<path>' <what>; <consequence>" and marks the whole file invalid; later
// reads return their fallbacks so a caller can keep going and check `ok` at the end.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "levels/LevelDefinition.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace TarnGame::Game {

struct ContentReader {
    std::string subject;      // "level level03.json", "city city.json"
    std::string consequence;  // what the game does instead
    bool ok = true;

    // False (and the file refused) when an array holds more than `max` entries: far past any
    // authored file, and building that many objects would hang the load.
    bool Capped(const nlohmann::json& a, const std::string& path, std::size_t max) {
        // A value that is not an array passes here, so callers test the type themselves. With a
        // max of 512, 512 entries pass and 513 fail.
        if (!a.is_array() || a.size() <= max) return true;
        Fail(path, "holds " + std::to_string(a.size()) + " entries, more than the " + std::to_string(max) +
                       " allowed");
        return false;
    }
    void Fail(const std::string& path, const std::string& what) {
        // A logged line reads like "pickups pickups.json: field 'coinRows[2].count' is missing;
        // the city has no pickups".
        if (ok) TarnEngine::Log::Error(subject + ": field '" + path + "' " + what + "; " + consequence);
        ok = false;
    }
    const nlohmann::json* Get(const nlohmann::json& o, const std::string& key, const std::string& path,
                              bool required) {
        if (!o.is_object()) {
            Fail(path, "must be an object");
            return nullptr;
        }
        auto it = o.find(key);
        // An absent optional key returns null without a failure. A key holding JSON null is found,
        // so the typed readers refuse it by type instead of quietly using the fallback.
        if (it == o.end()) {
            if (required) Fail(path, "is missing");
            return nullptr;
        }
        // Points into o, so it stays usable only while that document lives unchanged.
        return &*it;
    }
    float Number(const nlohmann::json& o, const std::string& key, const std::string& path, float fallback,
                 bool required, float lo, float hi) {
        const nlohmann::json* v = Get(o, key, path, required);
        if (!v) return fallback;
        if (!v->is_number()) {
            Fail(path, "must be a number");
            return fallback;
        }
        double d = v->get<double>();
        // Both ends are allowed. NaN needs the isfinite test because it compares false with either
        // limit.
        if (!std::isfinite(d) || d < lo || d > hi) {
            Fail(path, "must lie in " + TarnEngine::ToInvariant(lo) + ".." + TarnEngine::ToInvariant(hi) +
                           " (is " + TarnEngine::ToInvariant(d) + ")");
            return fallback;
        }
        return static_cast<float>(d);
    }
    int Int(const nlohmann::json& o, const std::string& key, const std::string& path, int fallback,
            bool required, int lo, int hi) {
        const nlohmann::json* v = Get(o, key, path, required);
        if (!v) return fallback;
        // A number written as 3.0 is stored as floating point and refused here; 3 passes.
        if (!v->is_number_integer()) {
            Fail(path, "must be a whole number");
            return fallback;
        }
        // Read wide and checked before narrowing: 5000000000 is reported as out of range rather
        // than cut down to an int.
        long long n = v->get<long long>();
        if (n < lo || n > hi) {
            Fail(path, "must lie in " + std::to_string(lo) + ".." + std::to_string(hi) + " (is " +
                           std::to_string(n) + ")");
            return fallback;
        }
        return static_cast<int>(n);
    }
    bool Bool(const nlohmann::json& o, const std::string& key, const std::string& path, bool fallback) {
        const nlohmann::json* v = Get(o, key, path, false);
        if (!v) return fallback;
        // 0 and 1 are numbers in JSON and do not count as booleans.
        if (!v->is_boolean()) {
            Fail(path, "must be true or false");
            return fallback;
        }
        return v->get<bool>();
    }
    std::string String(const nlohmann::json& o, const std::string& key, const std::string& path,
                       const std::string& fallback, bool required) {
        const nlohmann::json* v = Get(o, key, path, required);
        if (!v) return fallback;
        if (!v->is_string()) {
            Fail(path, "must be a string");
            return fallback;
        }
        return v->get<std::string>();
    }
    TarnEngine::Vec3 Point(const nlohmann::json& v, const std::string& path) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
            Fail(path, "must be an array of 3 numbers [x, y, z]");
            return TarnEngine::Vec3(0);
        }
        TarnEngine::Vec3 p(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        const float far = 2000;
        // The limit holds per axis, ends included: (2000, 0, 2000) passes, (2001, 0, 0) does not.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || std::abs(p.x) > far ||
            std::abs(p.y) > far || std::abs(p.z) > far) {
            Fail(path, "must stay within 2000 m of the origin");
            return TarnEngine::Vec3(0);
        }
        return p;
    }
    // {"position": [x, y, z], "yaw": degrees (optional)}
    LevelPose Pose(const nlohmann::json& o, const std::string& path) {
        LevelPose pose;
        if (const nlohmann::json* p = Get(o, "position", path + ".position", true))
            pose.position = Point(*p, path + ".position");
        // Yaw is read even after a bad position; absent means 0, and -360 to 360 are accepted.
        pose.yaw = Number(o, "yaw", path + ".yaw", 0, false, -360, 360);
        return pose;
    }
};

}  // namespace TarnGame::Game
