/*
 * Resolves the touching collider to its car, keeps that car as the target until an exit, and calls
 * Repair at both ends.
 */
#include "vehicle/Tarn_RepairStation.h"

#include "platform/physics/Collider.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_Teleporter.h"

namespace TarnGame {
using namespace TarnEngine;

void Tarn_RepairStation::OnTriggerEnter(Collider* other) {
    // Trigger colliders are skipped, so a sensor volume on a car starts no repair.
    if (!other || other->isTrigger()) return;
    Tarn_CarController* car = Tarn_Teleporter::CarOf(other);
    if (!car) return;
    if (!_targetVehicle) _targetVehicle = car;
    if (Tarn_CarController* target = _targetVehicle.Get()) target->Repair();
}

void Tarn_RepairStation::OnTriggerExit(Collider* other) {
    Tarn_CarController* car = Tarn_Teleporter::CarOf(other);
    if (!car) return;
    car->Repair();
    _targetVehicle.Reset();
}

}  // namespace TarnGame
