/*
 * Turns trailer JSON, from a file or from text, into a TrailerSetup. Both loaders end in
 * FromParsed, which starts from the struct's defaults and overwrites them field by field, then
 * checks the axle against the body. When parsing fails they return the defaults with the source
 * name filled in, so a caller gets a usable setup and learns of the failure only from the log.
 */
#include "vehicle/TrailerSetup.h"

#include "platform/core/Log.h"
#include "vehicle/JsonRead.h"

namespace TarnGame {
using namespace TarnEngine;
using namespace JsonRead;

namespace {

TrailerSetup FromParsed(const nlohmann::json& j, const std::string& src) {
    TrailerSetup s;
    s.file = src;
    // Valid JSON can still be an array or a number, which has no fields to read.
    if (!j.is_object()) {
        Log::Error(src + ": a trailer file must be a JSON object; using a default trailer");
        return s;
    }
    Field(j, "id", s.id, src);
    ReadColor(j, "paint", s.paint, src);
    Ranged(j, "length", s.length, 1.5f, 12, src);
    Ranged(j, "width", s.width, 1, 3, src);
    Ranged(j, "deckHeight", s.deckHeight, 0.3f, 2, src);
    Ranged(j, "sideHeight", s.sideHeight, 0, 2, src);
    Ranged(j, "tongueLength", s.tongueLength, 0.5f, 4, src);
    Ranged(j, "mass", s.mass, 50, 40000, src, true);
    ReadVec3(j, "centerOfMass", s.centerOfMass, src, -6, 6);
    // Six metres is half the longest body allowed, 12 m; the check against this trailer's own
    // length follows below.
    Ranged(j, "axleZ", s.axleZ, -6, 6, src);
    Ranged(j, "track", s.track, 0.8f, 3.5f, src);
    // The 0.2 m minimum keeps the support leg, built 0.04 m shorter than this, at a positive
    // height.
    Ranged(j, "couplerHeight", s.couplerHeight, 0.2f, 1.5f, src);
    Ranged(j, "pitchLimit", s.pitchLimit, 0, 60, src);
    Ranged(j, "rollLimit", s.rollLimit, 0, 60, src);
    // Leaving out "wheels" is no error and keeps the defaults. The friction curves and the
    // suspension's target position are not read from JSON at all.
    if (j.contains("wheels")) {
        const auto& w = j.at("wheels");
        const std::string where = src + ": wheels";
        if (!w.is_object()) {
            Log::Error(where + " must be an object; using default wheels");
        } else {
            Ranged(w, "radius", s.wheelRadius, 0.15f, 0.8f, where);
            Ranged(w, "width", s.wheelWidth, 0.05f, 0.6f, where);
            Ranged(w, "mass", s.wheelMass, 1, 300, where);
            Ranged(w, "suspensionDistance", s.suspensionDistance, 0.05f, 1, where);
            Ranged(w, "spring", s.suspension.spring, 1000, 1000000, where);
            Ranged(w, "damper", s.suspension.damper, 0, 100000, where);
        }
    }
    // The axle must sit under the body, or the trailer would tip onto its tail.
    if (s.axleZ < -s.length / 2 || s.axleZ > s.length / 2) {
        Log::Error(src + ": field 'axleZ' must lie within the body's length; using the middle");
        // Needs `length` to be read already. With a 3 m body the limits are -1.5 and 1.5, so an
        // axleZ of 2 passes the range above but ends up as 0 here.
        s.axleZ = 0;
    }
    return s;
}

}  // namespace

TrailerSetup TrailerSetup::LoadFromFile(const std::string& path) {
    auto j = LoadJsonFile(path);
    if (!j) {
        Log::Error(path + ": trailer not loaded; using a default trailer");
        TrailerSetup s;
        s.file = path;
        return s;
    }
    return FromParsed(*j, path);
}

TrailerSetup TrailerSetup::FromJson(const std::string& jsonText, const std::string& sourceName) {
    if (auto parsed = ParseJsonText(jsonText, sourceName)) return FromParsed(*parsed, sourceName);
    Log::Error(sourceName + ": not valid JSON; using a default trailer");
    TrailerSetup s;
    s.file = sourceName;
    return s;
}

}  // namespace TarnGame
