/*
 * Fills a route by walking its hierarchy depth first, so a waypoint precedes those nested under
 * it.
 */
#include "vehicle/AIWaypointsContainer.h"

#include "platform/core/GameObject.h"
#include "vehicle/Tarn_Waypoint.h"

namespace TarnGame {
using namespace TarnEngine;

namespace {
void CollectUnder(Transform* t, std::vector<Ref<Tarn_Waypoint>>& out) {
    for (Transform* child : t->children()) {
        if (auto* w = child->gameObject()->GetComponent<Tarn_Waypoint>()) out.emplace_back(w);
        CollectUnder(child, out);
    }
}
}  // namespace

void AIWaypointsContainer::Collect() {
    // Emptied first, so a repeated call doesn't list waypoints twice.
    waypoints.clear();
    CollectUnder(transform(), waypoints);
}

}  // namespace TarnGame
