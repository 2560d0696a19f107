/*
 * Routes each skid point to the Skidmarks layer of its ground row; layers are created in the order
 * of the GroundMaterials rows, so groundIndex addresses both lists.
 */
#include "vehicle/SkidmarksManager.h"

#include "vehicle/GroundMaterials.h"

namespace TarnGame {

using namespace TarnEngine;

void SkidmarksManager::Awake() {
    if (!RegisterSingleton()) return;
    const auto* ground = GroundMaterials::Instance();
    for (const auto& row : ground->frictions) {
        auto* go = GameObject::Create(
            "Skidmarks_" + (row.groundMaterial ? row.groundMaterial->name : std::string("Default")),
            gameObject());
        auto* layer = go->AddComponent<Skidmarks>();
        layer->color = row.skidColor;
        skidmarks.push_back(layer);
        skidmarksIndexes.push_back(-1);
    }
}

int SkidmarksManager::AddSkidMark(const Vec3& pos, const Vec3& normal, float intensity, float width,
                                  int lastIndex, int groundIndex) {
    if (groundIndex < 0 || groundIndex >= static_cast<int>(skidmarks.size())) return -1;
    // lastIndex belongs to the previous layer's ring, so the call that changes ground stores no
    // mark. Grounds 0, 2, 2 give -1 on the second call, and the third starts a new strip if the
    // caller passes that -1 back.
    if (groundIndex != _lastGroundIndex) {
        _lastGroundIndex = groundIndex;
        return -1;
    }
    const size_t g = static_cast<size_t>(groundIndex);
    skidmarksIndexes[g] = skidmarks[g]->AddSkidMark(pos, normal, intensity, width, lastIndex);
    return skidmarksIndexes[g];
}

void SkidmarksManager::CleanSkidmarks() {
    for (auto* s : skidmarks) s->Clean();
}

void SkidmarksManager::CleanSkidmarks(int index) {
    if (index >= 0 && index < static_cast<int>(skidmarks.size()))
        skidmarks[static_cast<size_t>(index)]->Clean();
}

}  // namespace TarnGame
