/*
 * Turns the JSON of a car into a CarSetup and the JSON of a roster into a list of car paths.
 * LoadFromFile and FromJson both end in FromParsed, which starts from the defaults of the struct
 * and overwrites them section by section, so a missing or malformed section costs only its own
 * values. Lists and friction curves are gathered in a local first and stored whole or not at all.
 * Checks that relate two fields run after both have been read. Text that cannot be parsed still
 * yields a default car that carries its source name.
 */
#include "vehicle/CarSetup.h"

#include "platform/core/Application.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "vehicle/JsonRead.h"

namespace TarnGame {

using namespace TarnEngine;
using namespace JsonRead;

namespace {

// Replaces the curve only as a whole: the values are read into a copy, and every early return
// leaves c as the caller passed it. An absent curve is not an error and logs nothing.
void ReadFriction(const nlohmann::json& o, const char* name, WheelFrictionCurve& c,
                  const std::string& where) {
    if (!o.contains(name)) return;
    const auto& f = o.at(name);
    const std::string w = where + ": " + name;
    if (!f.is_object()) {
        Log::Error(where + ": field '" + name + "' must be an object; using the default");
        return;
    }
    // Starting from the present curve lets a file give just some of the five values and keep the
    // rest.
    WheelFrictionCurve r = c;
    Ranged(f, "extremumSlip", r.extremumSlip, 0.01f, 10, w);
    Ranged(f, "extremumValue", r.extremumValue, 0, 5, w);
    Ranged(f, "asymptoteSlip", r.asymptoteSlip, 0.01f, 20, w);
    Ranged(f, "asymptoteValue", r.asymptoteValue, 0, 5, w);
    Ranged(f, "stiffness", r.stiffness, 0, 5, w);
    // The two slips are compared after reading because either may come from the file or from the
    // default. With the forward defaults 0.4 and 0.8, a file that gives only extremumSlip 1.0
    // fails here, and its stiffness is dropped along with it.
    if (r.asymptoteSlip <= r.extremumSlip) {
        Log::Error(w + ": field 'asymptoteSlip' must be larger than 'extremumSlip'; using the default curve");
        return;
    }
    c = r;
}

// The source name goes in front of every message, and each section extends it (": body", ":
// engine") so that a log line points at the exact place.
CarSetup FromParsed(const nlohmann::json& j, const std::string& src) {
    CarSetup s;
    s.file = src;
    if (!j.is_object()) {
        Log::Error(src + ": a car file must be a JSON object; using a default car");
        return s;
    }
    Field(j, "id", s.id, src);
    Field(j, "displayName", s.displayName, src);

    if (j.contains("body")) {
        const auto& b = j.at("body");
        const std::string w = src + ": body";
        if (!b.is_object()) {
            Log::Error(src + ": field 'body' must be an object; using the default body");
        } else {
            std::string style = JsonString(b, "style", "Sedan", w, false);
            // An unknown style leaves bodyStyle at the Sedan the struct starts with, which is what
            // the message promises.
            const std::optional<CarBodyStyle> named = CarKit::StyleNamed(style);
            if (named) s.bodyStyle = *named;
            const bool known = named.has_value();
            if (!known)
                Log::Error(
                    w +
                    ": field 'style' must be Sedan, Hatchback, SUV, SportsCar, Pickup or Truck; using Sedan");
            ReadColor(b, "paint", s.paint, w);
            // The defaults here are 0, meaning the proportions of the style, and 0 lies outside
            // these ranges. A file asks for the style's own size by leaving the field out.
            Ranged(b, "length", s.length, 2, 12, w);
            Ranged(b, "width", s.width, 1.2f, 3, w);
            Ranged(b, "roofHeight", s.roofHeight, 0.9f, 4, w);
        }
    }

    Ranged(j, "mass", s.mass, 100, 50000, src, true);
    ReadVec3(j, "centerOfMass", s.centerOfMass, src, -5, 5);  // m from the body's origin
    Ranged(j, "angularDrag", s.angularDrag, 0, 10, src);
    // The key alone makes this a car that can tow, whatever its value turns out to be.
    if (j.contains("hitch")) {
        s.hasHitch = true;
        ReadVec3(j, "hitch", s.hitch, src, -8, 8);  // m from the body's origin
    }

    // A missing section and one of the wrong type are treated alike. The cross checks below are
    // skipped then, as the defaults already agree: 900 < 4500 < 6500.
    if (!j.contains("engine") || !j.at("engine").is_object()) {
        Log::Error(src + ": field 'engine' is missing or not an object; using a default engine");
    } else {
        const auto& e = j.at("engine");
        const std::string w = src + ": engine";
        Ranged(e, "maxEngineTorque", s.maxEngineTorque, 50, 50000, w, true);
        Ranged(e, "minEngineRPM", s.minEngineRPM, 300, 5000, w, true);
        Ranged(e, "maxEngineRPM", s.maxEngineRPM, 2000, 20000, w, true);
        Ranged(e, "maxEngineTorqueAtRPM", s.maxEngineTorqueAtRPM, 500, 20000, w, true);
        Ranged(e, "engineInertia", s.engineInertia, 0.02f, 0.4f, w);
        if (e.contains("torqueCurve")) {
            const auto& c = e.at("torqueCurve");
            // Points are collected apart from the setup, so one bad point leaves torqueCurve empty
            // instead of half filled.
            std::vector<std::pair<float, float>> pts;
            bool ok = c.is_array() && c.size() >= 2;
            if (ok)
                for (const auto& p : c) {
                    // The pair is tested before p[0] is read, and p[1] is read only when rpm
                    // succeeded. An empty torque therefore stands for any fault in the point.
                    const auto rpm =
                        p.is_array() && p.size() == 2 ? JsonFloatIn(p[0], 0, 50000) : std::nullopt;
                    const auto torque = rpm ? JsonFloatIn(p[1], 0, 100000) : std::nullopt;
                    if (!torque) {
                        ok = false;
                        break;
                    }
                    pts.emplace_back(*rpm, *torque);
                }
            if (ok)
                s.torqueCurve = pts;
            else
                Log::Error(w +
                           ": field 'torqueCurve' must be at least two [rpm, N·m] pairs (rpm 0..50000, N·m "
                           "0..100000); using the generated curve");
        }
        // The two ranges overlap, so values such as 3000 and 2500 each pass alone and are caught
        // only here. Both are replaced, so that they are sure to fit each other.
        if (s.minEngineRPM >= s.maxEngineRPM) {
            Log::Error(w + ": field 'minEngineRPM' must be below 'maxEngineRPM'; using 900..6500");
            s.minEngineRPM = 900;
            s.maxEngineRPM = 6500;
        }
        // Must follow the check above, as it relies on the final rpm limits. A file that lowers
        // only maxEngineRPM to 4000 leaves the default peak of 4500 outside, and the peak becomes
        // (900 + 4000) / 2 = 2450.
        if (s.maxEngineTorqueAtRPM < s.minEngineRPM || s.maxEngineTorqueAtRPM > s.maxEngineRPM) {
            Log::Error(
                w +
                ": field 'maxEngineTorqueAtRPM' must lie between the min and max rpm; using their middle");
            s.maxEngineTorqueAtRPM = (s.minEngineRPM + s.maxEngineRPM) / 2;
        }
    }

    if (!j.contains("gearbox") || !j.at("gearbox").is_object()) {
        Log::Error(src + ": field 'gearbox' is missing or not an object; using a default gearbox");
    } else {
        const auto& g = j.at("gearbox");
        const std::string w = src + ": gearbox";
        if (g.contains("gearRatios")) {
            const auto& r = g.at("gearRatios");
            // As with the torque curve, a single bad ratio rejects the list and the five default
            // gears stay.
            std::vector<float> ratios;
            bool ok = r.is_array() && !r.empty() && r.size() <= 8;
            if (ok)
                for (const auto& v : r) {
                    const auto ratio = JsonFloatIn(v, 0, 10);
                    // The second test turns away a ratio of exactly 0, which the range 0..10 would
                    // not exclude by itself.
                    if (!ratio || *ratio <= 0) {
                        ok = false;
                        break;
                    }
                    ratios.push_back(*ratio);
                }
            if (ok)
                s.gearRatios = ratios;
            else
                Log::Error(w +
                           ": field 'gearRatios' must be 1 to 8 ratios in 0..10; using the default gears");
        } else {
            Log::Error(w + ": field 'gearRatios' is missing; using the default gears");
        }
        Ranged(g, "finalRatio", s.finalRatio, 0.5f, 10, w, true);
        Ranged(g, "gearShiftUpRPM", s.gearShiftUpRPM, 1000, 20000, w);
        Ranged(g, "gearShiftDownRPM", s.gearShiftDownRPM, 500, 20000, w);
        Ranged(g, "gearShiftingDelay", s.gearShiftingDelay, 0, 2, w);
        Ranged(g, "gearShiftingThreshold", s.gearShiftingThreshold, 0.25f, 1, w);
        Ranged(g, "clutchInertia", s.clutchInertia, 0, 1, w);
        std::string d = JsonString(g, "drivetrain", "FWD", w, true);
        using WT = Tarn_CarController::WheelType;
        // The comparison is exact, so "fwd" in lower case reaches the last branch, where the FWD
        // default simply stays.
        if (d == "FWD")
            s.drivetrain = WT::FWD;
        else if (d == "RWD")
            s.drivetrain = WT::RWD;
        else if (d == "AWD")
            s.drivetrain = WT::AWD;
        else if (d == "BIASED")
            s.drivetrain = WT::BIASED;
        else
            Log::Error(w + ": field 'drivetrain' must be FWD, RWD, AWD or BIASED; using FWD");
    }
    Ranged(j, "maxspeed", s.maxspeed, 10, 400, src, true);
    Ranged(j, "brakeTorque", s.brakeTorque, 0, 50000, src, true);
    s.nitrous = JsonBool(j, "nitrous", s.nitrous, src, false);
    s.turbo = JsonBool(j, "turbo", s.turbo, src, false);
    Ranged(j, "steerAngle", s.steerAngle, 5, 60, src);
    Ranged(j, "highspeedsteerAngle", s.highspeedsteerAngle, 1, 60, src);
    Ranged(j, "highspeedsteerAngleAtspeed", s.highspeedsteerAngleAtspeed, 10, 400, src);
    Ranged(j, "antiRollFront", s.antiRollFront, 0, 100000, src);
    Ranged(j, "antiRollRear", s.antiRollRear, 0, 100000, src);
    Ranged(j, "downForce", s.downForce, 0, 1000, src);

    if (!j.contains("wheels") || !j.at("wheels").is_object()) {
        Log::Error(src + ": field 'wheels' is missing or not an object; using default wheels");
    } else {
        const auto& wj = j.at("wheels");
        const std::string w = src + ": wheels";
        Ranged(wj, "radius", s.wheelRadius, 0.15f, 1.5f, w, true);
        Ranged(wj, "mass", s.wheelMass, 1, 500, w, true);
        Ranged(wj, "width", s.wheelWidth, 0.1f, 1, w);
        Ranged(wj, "dampingRate", s.wheelDampingRate, 0, 100, w);
        Ranged(wj, "suspensionDistance", s.suspensionDistance, 0.05f, 1, w, true);
        Ranged(wj, "spring", s.suspension.spring, 1000, 1000000, w, true);
        Ranged(wj, "damper", s.suspension.damper, 0, 100000, w, true);
        Ranged(wj, "targetPosition", s.suspension.targetPosition, 0, 1, w);
        // Unlike the body sizes, track and wheel base accept 0 from the file, since 0 means the
        // body's own spacing.
        Ranged(wj, "track", s.track, 0, 4, w);
        Ranged(wj, "wheelBase", s.wheelBase, 0, 10, w);
        // Each curve is judged on its own: a rejected forward curve does not affect the sideways
        // one.
        ReadFriction(wj, "forwardFriction", s.forwardFriction, w);
        ReadFriction(wj, "sidewaysFriction", s.sidewaysFriction, w);
    }
    return s;
}
}  // namespace

// The caller gets a usable setup either way; a failed load shows only in the log.
CarSetup CarSetup::LoadFromFile(const std::string& path) {
    auto j = LoadJsonFile(path);
    if (!j) {
        Log::Error(path + ": car not loaded; using a default car");
        CarSetup s;
        s.file = path;
        return s;
    }
    return FromParsed(*j, path);
}

CarSetup CarSetup::FromJson(const std::string& jsonText, const std::string& sourceName) {
    if (auto parsed = ParseJsonText(jsonText, sourceName)) return FromParsed(*parsed, sourceName);
    Log::Error(sourceName + ": not valid JSON; using a default car");
    CarSetup s;
    s.file = sourceName;
    return s;
}

// An unreadable file or one without a "cars" list gives an empty roster. A bad entry is skipped
// alone and the others keep their order.
CarRoster CarRoster::Load(const std::string& path) {
    CarRoster r;
    auto j = LoadJsonFile(path);
    if (!j) return r;
    if (!j->is_object() || !j->contains("cars") || !j->at("cars").is_array()) {
        Log::Error(path + ": field 'cars' must be a list of car files or {\"file\": ...} entries");
        return r;
    }
    // Keeps the trailing slash, so "vehicles/roster.json" gives "vehicles/". A path without a
    // slash gives an empty folder and the names are used as they are.
    const std::string dir =
        path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    for (const auto& entry : j->at("cars")) {
        // An entry is a file name, or an object whose "file" names it (the garage reads the rest).
        const nlohmann::json c = entry.is_object() && entry.contains("file") ? entry.at("file") : entry;
        // The type test comes first because get<std::string> throws on any other JSON type. The
        // search for ".." covers the whole name, so "a..b.json" is refused too.
        if (!c.is_string() || c.get<std::string>().empty() ||
            c.get<std::string>().find("..") != std::string::npos || c.get<std::string>().front() == '/') {
            Log::Error(path + ": field 'cars' holds " + c.dump() +
                       ", not a car file name in this folder; skipped");
            continue;
        }
        // The car file is not opened here, and a name listed twice appears twice.
        r.files.push_back(dir + c.get<std::string>());
    }
    return r;
}

CarRoster CarRoster::LoadDefault() {
    return Load(Application::AssetPath("vehicles/roster.json"));
}

}  // namespace TarnGame
