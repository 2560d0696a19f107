#pragma once
// Tyre behaviour per ground kind, read from assets/settings/ground_materials.json on first use.
// Row 0 is the default when nothing under the wheel matches. The table owns one physics
// material per row; ground colliders share it (identity is what the wheels compare).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicMaterial.h"

namespace TarnGame {

class GroundMaterials {
public:
    struct GroundMaterialFrictions {
        std::shared_ptr<TarnEngine::PhysicMaterial> groundMaterial;
        float forwardStiffness = 1;
        float sidewaysStiffness = 1;
        float slip = 0.25f;                                    // slip above which the tyre counts as skidding
        float damp = 1;                                        // wheel damping rate, N·m per rad/s
        float volume = 1;                                      // skid sound volume
        bool deflate = false;                                  // driving on it flattens tyres
        TarnEngine::Color smokeColor{0.8f, 0.8f, 0.8f, 0.5f};  // tyre smoke or dust
        TarnEngine::Color skidColor{0.05f, 0.05f, 0.05f, 0.85f};  // skidmark tint
    };
    struct TerrainFrictions {
        std::shared_ptr<TarnEngine::PhysicMaterial> groundMaterial;  // the terrain collider's material
        std::vector<int> splatmapIndexes;                            // texture layer i -> row of `frictions`
    };

    std::vector<GroundMaterialFrictions> frictions;
    std::vector<TerrainFrictions> terrainFrictions;

    // A row's or a terrain's material by name (as authored), or null.
    std::shared_ptr<TarnEngine::PhysicMaterial> Material(const std::string& name) const;
    // Row index of a material name, −1 when absent.
    int RowOf(const std::string& name) const;

    static GroundMaterials* Instance();
    static void SetInstance(std::unique_ptr<GroundMaterials> g);
    // Always at least one row: a file without usable rows gets one asphalt-like default row.
    static GroundMaterials LoadFromFile(const std::string& path);
    static GroundMaterials FromJson(const std::string& jsonText, const std::string& sourceName);
};

}  // namespace TarnGame
