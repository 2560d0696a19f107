/*
 * Keeps one shared list of the enabled brake zones, in the order they were enabled, and moves a
 * container's zones onto the layer that raycasts skip.
 */
#include "vehicle/Tarn_AIBrakeZone.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsTypes.h"

namespace TarnGame {
using namespace TarnEngine;

namespace {
// Built on first use, so no other file's static initialisation can reach it too early.
std::vector<Tarn_AIBrakeZone*>& Zones() {
    static std::vector<Tarn_AIBrakeZone*> zones;
    return zones;
}
}  // namespace

void Tarn_AIBrakeZone::OnEnable() {
    Zones().push_back(this);
}

void Tarn_AIBrakeZone::OnDisable() {
    auto& z = Zones();
    z.erase(std::remove(z.begin(), z.end(), this), z.end());
}

const std::vector<Tarn_AIBrakeZone*>& Tarn_AIBrakeZone::Enabled() {
    return Zones();
}

void Tarn_AIBrakeZonesContainer::Awake() {
    for (Transform* t : brakeZones)
        if (t) t->gameObject()->layer = IgnoreRaycastLayer;
}

}  // namespace TarnGame
