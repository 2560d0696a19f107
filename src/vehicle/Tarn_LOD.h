#pragma once
// Detail by distance to the main camera: three groups (0 lamps and the wheels' alignment and
// skidmarks, 1 sounds, camera mounts and particles, 2 spare); within 25 × bias every group is
// on, within 50 × bias groups 0 and 1, within 100 × bias group 0 alone; farther keeps the last
// level. Metres.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame {

class TarnWheelCollider;

class Tarn_LOD : public TarnEngine::ComponentT<Tarn_LOD> {
public:
    struct LODGroup {
        std::vector<TarnEngine::Ref<TarnEngine::GameObject>> group;
        bool active = true;
        std::vector<TarnEngine::Ref<TarnWheelCollider>> wheelColliderGroup;
        void Add(TarnEngine::GameObject* go) { group.emplace_back(go); }
        void EnableGroup();
        void DisableGroup();
    };

    float lodBias = 2;
    std::array<LODGroup, 3> lodGroup;

    int level() const { return _level; }
    // The level for a distance (−1: keep the current one).
    static int LevelFor(float distance, float bias);
    void SetLOD();
    // One frame's check at this camera distance.
    void Step(float distance);

    void Start() override;
    void Update() override;

private:
    TarnEngine::Routine Collect();
    float _distanceToCamera = 0;
    int _level = 2, _oldLevel = -1;
};

}  // namespace TarnGame
