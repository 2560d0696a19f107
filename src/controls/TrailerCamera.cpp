/*
 * Tracks which player colliders are in the zone and switches the camera only when that list goes
 * from empty to filled or back. A car with several colliders thus triggers one switch each way.
 */
#include "controls/TrailerCamera.h"

#include <algorithm>

#include "controls/CameraManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"

namespace TarnGame {
using namespace TarnEngine;

void TrailerCamera::Prune() {
    // Drops colliders that were destroyed or disabled while inside, so they cannot keep the zone
    // occupied without an exit call.
    std::erase_if(_inside, [](const Ref<Collider>& c) { return !c || !c->isActiveAndEnabled(); });
}

bool TrailerCamera::PlayerInside() const {
    return std::any_of(_inside.begin(), _inside.end(),
                       [](const Ref<Collider>& c) { return c.Get() != nullptr; });
}

void TrailerCamera::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    Prune();
    // Must be read after pruning and before adding, or a dead entry or the new one would hide a
    // first entry.
    const bool first = _inside.empty();
    _inside.emplace_back(other);
    if (!first) return;
    if (CameraManager* m = manager.Get()) {
        m->ActivateCam(cameraIndex);
        m->canChangeCamera = false;
    }
    if (GameObject* c = checkPoints.Get()) c->SetActive(true);
    if (GameObject* a = helpArrow.Get()) Runtime::Get().Destroy(a);
}

void TrailerCamera::OnTriggerExit(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    std::erase_if(_inside, [other](const Ref<Collider>& c) { return c.Get() == other; });
    // Pruning before the test lets the view return even if a leftover entry is dead.
    Prune();
    if (!_inside.empty()) return;
    if (CameraManager* m = manager.Get()) {
        m->ActivateCam(0);
        m->canChangeCamera = true;
    }
}

}  // namespace TarnGame
