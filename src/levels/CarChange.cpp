/*
 * Filters trigger contacts down to a car the player controls and sends one offer for it, with
 * _entered blocking repeats until an exit.
 */
#include "levels/CarChange.h"

#include "flow/SceneEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;

void CarChange::OnTriggerEnter(Collider* other) {
    if (_entered || !other || other->gameObject()->tag != Tag) return;
    // The collider may sit on a child part, so the controller is looked up on the root. A contact
    // rejected here leaves the trigger armed.
    auto* car = other->transform()->root()->gameObject()->GetComponent<Tarn_CarController>();
    if (!car || !car->canControl) return;
    Log::Info(other->gameObject()->name + " triggered the car change with ");
    _entered = true;
    SceneEvents::SendCarChange(carSpawnPosition, newVehicleTransform, levelType,
                               [] { Log::Info("Hello from colliders "); });
}

void CarChange::OnTriggerExit(Collider* other) {
    if (!other || other->gameObject()->tag != Tag) return;
    _entered = false;
}

}  // namespace TarnGame::Scenes
