/*
 * Turns the JSON list of ground kinds into a table of tyre and friction values and holds one
 * shared copy of it. Both loaders pass their document to FromParsed, which reads the friction rows
 * first and the terrains second, because terrains point at rows by index and may not reuse a row's
 * material name. Bad entries are logged and then skipped or given defaults, so even an unreadable
 * file yields a table with one row. Instance loads the file only while the shared slot is empty.
 */
#include "vehicle/GroundMaterials.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "vehicle/JsonRead.h"

namespace TarnGame {

using TarnEngine::Log;
using TarnEngine::PhysicMaterial;
using namespace JsonRead;

namespace {
// A function-local static is built on the first call, so the slot exists however early Instance or
// SetInstance is used.
std::unique_ptr<GroundMaterials>& Slot() {
    static std::unique_ptr<GroundMaterials> g;
    return g;
}

// Hides the JsonRead function of the same name within this unnamed namespace: that one takes
// exactly three channels, this one also an alpha. A call from outside the unnamed namespace would
// be ambiguous.
bool ReadColor(const nlohmann::json& o, const char* name, TarnEngine::Color& c, const std::string& where) {
    if (!o.contains(name)) return false;
    const auto& a = o.at(name);
    if (!a.is_array() || a.size() < 3 || a.size() > 4) {
        Log::Error(where + ": field '" + name + "' must be [r, g, b] or [r, g, b, a]; using the default");
        return false;
    }
    // Alpha starts at 1, so [0.2, 0.2, 0.2] becomes opaque and does not keep the alpha that c came
    // in with.
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < a.size(); ++i) {
        const auto channel = TarnEngine::JsonFloatIn(a[i], 0, 1);
        if (!channel) {
            Log::Error(where + ": field '" + name + "' must hold numbers in 0..1; using the default");
            return false;
        }
        v[i] = *channel;
    }
    // Written only once every channel has passed, so a bad one never leaves a half-changed colour.
    c = {v[0], v[1], v[2], v[3]};
    return true;
}

GroundMaterials FromParsed(const nlohmann::json& j, const std::string& src) {
    GroundMaterials g;
    const nlohmann::json* rows = j.is_object() && j.contains("frictions") ? &j.at("frictions") : nullptr;
    if (!rows || !rows->is_array()) {
        Log::Error(src + ": field 'frictions' is missing or not a list; using one default ground");
    } else {
        for (size_t i = 0; i < rows->size(); ++i) {
            std::string where = src + ": frictions[" + std::to_string(i) + "]";
            const auto& r = (*rows)[i];
            if (!r.is_object()) {
                Log::Error(where + " must be an object; skipped");
                continue;
            }
            GroundMaterials::GroundMaterialFrictions row;
            std::string name = TarnEngine::JsonString(r, "groundMaterial", "", where);
            if (name.empty()) {
                Log::Error(where + ": field 'groundMaterial' must name a material; skipped");
                continue;
            }
            // Lookups by name stop at the first match, so a second row of that name could never be
            // found; the first one wins.
            if (g.RowOf(name) >= 0) {
                Log::Error(where + ": ground material '" + name + "' is listed twice; skipped");
                continue;
            }
            float friction = 0.6f;
            Ranged(r, "physicsFriction", friction, 0, 2, where);
            row.groundMaterial = PhysicMaterial::Create(name, friction, 0);
            Ranged(r, "forwardStiffness", row.forwardStiffness, 0, 5, where);
            Ranged(r, "sidewaysStiffness", row.sidewaysStiffness, 0, 5, where);
            Ranged(r, "slip", row.slip, 0, 10, where);
            Ranged(r, "damp", row.damp, 0, 1000, where);
            Ranged(r, "volume", row.volume, 0, 1, where);
            Field(r, "deflate", row.deflate, where);
            ReadColor(r, "smokeColor", row.smokeColor, where);
            ReadColor(r, "skidColor", row.skidColor, where);
            // Row numbers count accepted entries, not file positions: if entry 1 is skipped, entry
            // 2 becomes row 1, and splatmapIndexes are checked against that numbering.
            g.frictions.push_back(row);
        }
    }
    // Has to come before the terrains are read, since a bad splatmap index falls back to row 0,
    // which must exist by then.
    if (g.frictions.empty()) {
        GroundMaterials::GroundMaterialFrictions row;
        row.groundMaterial = PhysicMaterial::Create("Default", 0.6f, 0);
        g.frictions.push_back(row);
    }
    if (j.is_object() && j.contains("terrainFrictions")) {
        const auto& ts = j.at("terrainFrictions");
        if (!ts.is_array())
            Log::Error(src + ": field 'terrainFrictions' must be a list; ignored");
        else
            for (size_t i = 0; i < ts.size(); ++i) {
                std::string where = src + ": terrainFrictions[" + std::to_string(i) + "]";
                const auto& t = ts[i];
                std::string name = TarnEngine::JsonString(t, "groundMaterial", "", where);
                // Material also searches the terrains accepted so far, so a name repeated between
                // two terrains is refused too.
                if (name.empty() || g.Material(name)) {
                    // A row's material is matched directly, so a terrain needs a material of its own.
                    Log::Error(where + ": field 'groundMaterial' must be a new material name ('" + name +
                               "'); skipped");
                    continue;
                }
                GroundMaterials::TerrainFrictions tf;
                float friction = 0.6f;
                Ranged(t, "physicsFriction", friction, 0, 2, where);
                tf.groundMaterial = PhysicMaterial::Create(name, friction, 0);
                if (t.contains("splatmapIndexes") && t.at("splatmapIndexes").is_array()) {
                    for (const auto& v : t.at("splatmapIndexes")) {
                        // Anything but an integer becomes -1 and fails the range check. With 3
                        // rows, 2 is kept, while 3, 1.5 and "a" all turn into row 0.
                        int idx = v.is_number_integer() ? v.get<int>() : -1;
                        if (idx < 0 || idx >= static_cast<int>(g.frictions.size())) {
                            Log::Error(where + ": field 'splatmapIndexes' holds " + v.dump() +
                                       ", not a ground row; using row 0");
                            idx = 0;
                        }
                        // A bad entry is replaced rather than dropped, because the position in
                        // this list is the texture layer; dropping one would shift all later
                        // layers.
                        tf.splatmapIndexes.push_back(idx);
                    }
                } else {
                    Log::Error(where + ": field 'splatmapIndexes' must be a list of row numbers; skipped");
                    continue;
                }
                g.terrainFrictions.push_back(tf);
            }
    }
    return g;
}
}  // namespace

// Hands out the table's own material object, not a copy, so comparing by identity works. Rows are
// searched before terrains.
std::shared_ptr<PhysicMaterial> GroundMaterials::Material(const std::string& name) const {
    int r = RowOf(name);
    if (r >= 0) return frictions[static_cast<size_t>(r)].groundMaterial;
    for (const auto& t : terrainFrictions)
        if (t.groundMaterial && t.groundMaterial->name == name) return t.groundMaterial;
    return nullptr;
}

int GroundMaterials::RowOf(const std::string& name) const {
    for (size_t i = 0; i < frictions.size(); ++i)
        if (frictions[i].groundMaterial && frictions[i].groundMaterial->name == name)
            return static_cast<int>(i);
    return -1;
}

// The pointer is borrowed from the slot: a later SetInstance destroys that table, so callers
// should not keep it across one.
GroundMaterials* GroundMaterials::Instance() {
    auto& g = Slot();
    if (!g)
        g = std::make_unique<GroundMaterials>(
            LoadFromFile(TarnEngine::Application::AssetPath("settings/ground_materials.json")));
    return g.get();
}

// Passing null empties the slot, and the next Instance call reads the file again.
void GroundMaterials::SetInstance(std::unique_ptr<GroundMaterials> g) {
    Slot() = std::move(g);
}

GroundMaterials GroundMaterials::LoadFromFile(const std::string& path) {
    auto j = TarnEngine::LoadJsonFile(path);
    if (!j) {
        Log::Error(path + ": ground materials not loaded; using one default ground");
        // An empty object takes the normal path through FromParsed, which logs the missing list
        // and adds the default row.
        return FromParsed(nlohmann::json::object(), path);
    }
    return FromParsed(*j, path);
}

GroundMaterials GroundMaterials::FromJson(const std::string& jsonText, const std::string& sourceName) {
    if (auto parsed = TarnEngine::ParseJsonText(jsonText, sourceName)) return FromParsed(*parsed, sourceName);
    Log::Error(sourceName + ": not valid JSON; using one default ground");
    return FromParsed(nlohmann::json::object(), sourceName);
}

}  // namespace TarnGame
