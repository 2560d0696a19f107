/*
 * Rescales the friction of the four wheel colliders from the ground below them. Update gets a
 * table row from RowUnder and multiplies the stiffness saved before its first write, so factors do
 * not pile up between frames. Row 0 serves wheels in the air and unmatched ground.
 */
#include "scenes/LegacyGroundGrip.h"

#include "platform/core/GameObject.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/GroundMaterials.h"
#include "vehicle/legacy/VehicleController2017.h"

namespace TarnGame::Scenes {

using namespace TarnEngine;

int LegacyGroundGrip::RowUnder(const WheelHit& hit) {
    const GroundMaterials* ground = GroundMaterials::Instance();
    if (!hit.collider || !ground) return 0;
    const auto mat = hit.collider->sharedMaterial();
    if (!mat) return 0;
    for (size_t i = 0; i < ground->frictions.size(); ++i)
        if (ground->frictions[i].groundMaterial == mat) return static_cast<int>(i);
    // A terrain has one material for its whole surface, so the splat layer picks the row: with
    // splatmapIndexes {2, 5}, layer 1 gives row 5.
    const auto* terrain = dynamic_cast<const TerrainCollider*>(hit.collider);
    if (!terrain) return 0;
    for (const auto& tf : ground->terrainFrictions) {
        if (tf.groundMaterial != mat) continue;
        const int layer = terrain->DominantLayerAt(hit.point);
        if (layer < 0 || layer >= static_cast<int>(tf.splatmapIndexes.size())) return 0;
        const int row = tf.splatmapIndexes[static_cast<size_t>(layer)];
        return row >= 0 && row < static_cast<int>(ground->frictions.size()) ? row : 0;
    }
    return 0;
}

void LegacyGroundGrip::Update() {
    if (!_car) _car = gameObject()->GetComponent<VehicleController2017>();
    VehicleController2017* car = _car.Get();
    const GroundMaterials* ground = GroundMaterials::Instance();
    if (!car || !ground || ground->frictions.empty()) return;
    for (size_t i = 0; i < 4; ++i) {
        WheelCollider* w = car->Wheel_Colliders[i].Get();
        if (!w) continue;
        if (!_captured) {
            // Read before the first write below. Authored 1.5 with a row factor of 0.6 then gives
            // 0.9 on each frame, not 0.9 and then 0.54.
            _forward[i] = w->forwardFriction.stiffness;
            _sideways[i] = w->sidewaysFriction.stiffness;
        }
        WheelHit hit;
        _rows[i] = w->GetGroundHit(hit) ? RowUnder(hit) : 0;
        const auto& row = ground->frictions[static_cast<size_t>(_rows[i])];
        w->forwardFriction.stiffness = _forward[i] * row.forwardStiffness;
        w->sidewaysFriction.stiffness = _sideways[i] * row.sidewaysStiffness;
    }
    _captured = true;
}

}  // namespace TarnGame::Scenes
