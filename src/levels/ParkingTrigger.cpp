/*
 * Keeps the list of accepted colliders inside a volume: enter and exit filter by tag through
 * Accepts, edit the list and only then raise Triggered, so a listener asking Occupied() sees the
 * new state.
 */
#include "levels/ParkingTrigger.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace TarnGame::Game {
using namespace TarnEngine;

// Runs from the const count, hence the mutable list; a collider disabled while inside stops
// counting here without an exit.
void SpotVolume::Prune() const {
    _inside.erase(std::remove_if(_inside.begin(), _inside.end(),
                                 [](const Ref<Collider>& c) { return !c || !c->isActiveAndEnabled(); }),
                  _inside.end());
}

bool SpotVolume::Occupied() const {
    return OccupantCount() > 0;
}

int SpotVolume::OccupantCount() const {
    Prune();
    return static_cast<int>(_inside.size());
}

void SpotVolume::OnTriggerEnter(Collider* other) {
    if (!other || !Accepts(other->gameObject()->tag)) return;
    Prune();
    // A collider already listed is not added twice, yet Triggered is still raised.
    if (std::none_of(_inside.begin(), _inside.end(),
                     [other](const Ref<Collider>& c) { return c.Get() == other; }))
        _inside.push_back(other);
    Triggered.Raise(true);
}

void SpotVolume::OnTriggerExit(Collider* other) {
    if (!other || !Accepts(other->gameObject()->tag)) return;
    _inside.erase(std::remove_if(_inside.begin(), _inside.end(),
                                 [other](const Ref<Collider>& c) { return !c || c.Get() == other; }),
                  _inside.end());
    Triggered.Raise(false);
}

void SpotVolume::OnDisable() {
    _inside.clear();
}

}  // namespace TarnGame::Game
