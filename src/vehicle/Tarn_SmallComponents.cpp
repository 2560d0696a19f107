// The spawner, teleporter, fuel station and info label.
#include <algorithm>

#include "flow/PrefsKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "vehicle/CarSetup.h"
#include "vehicle/DavIrodu.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_FuelStation.h"
#include "vehicle/Tarn_InfoLabel.h"
#include "vehicle/Tarn_Spawner.h"
#include "vehicle/Tarn_Teleporter.h"

namespace TarnGame {

using namespace TarnEngine;

void Tarn_Spawner::Start() {
    const CarRoster roster = CarRoster::LoadDefault();
    // This must stop here: the fallback to car 0 below would index an empty list.
    if (roster.files.empty()) {
        Log::Error("Tarn_Spawner: the car roster is empty; no car spawned");
        return;
    }
    int index = PlayerPrefs::GetInt(std::string(PrefsKeys::SelectedBrioVehicle), 0);
    // The saved choice can be out of step with the roster. With three files, 0 to 2 are accepted,
    // while 3 and −1 both become 0.
    if (index < 0 || index >= static_cast<int>(roster.files.size())) {
        Log::Warning("Tarn_Spawner: SelectedBrioVehicle " + std::to_string(index) +
                     " names no car (there are " + std::to_string(roster.files.size()) + "); spawning car 0");
        index = 0;
    }
    spawned = DavIrodu::SpawnCar(CarSetup::LoadFromFile(roster.files[static_cast<size_t>(index)]),
                                 transform()->position(), transform()->rotation(), true, true, true);
}

// The attached body is tried first; if its object has no car controller, the search goes on up the
// collider's own parents.
Tarn_CarController* Tarn_Teleporter::CarOf(Collider* c) {
    if (!c) return nullptr;
    if (Rigidbody* rb = c->attachedRigidbody())
        if (auto* car = rb->gameObject()->GetComponent<Tarn_CarController>()) return car;
    return c->gameObject()->GetComponentInParent<Tarn_CarController>();
}

void Tarn_Teleporter::OnTriggerEnter(Collider* other) {
    if (!other || other->isTrigger() || !spawnPoint) return;
    if (Tarn_CarController* car = CarOf(other))
        DavIrodu::Transport(car, spawnPoint->position(), spawnPoint->rotation());
}

// Keeps the first car found until a car's collider leaves. Each call adds refillSpeed times the
// physics step: at a speed of 5 and a 0.02 s step, 0.1, cut off at the tank's capacity.
void Tarn_FuelStation::OnTriggerStay(Collider* other) {
    if (!_targetVehicle)
        if (Tarn_CarController* car = Tarn_Teleporter::CarOf(other)) _targetVehicle = car;
    Tarn_CarController* car = _targetVehicle.Get();
    // A car that does not model fuel has no tank to fill.
    if (car && car->useFuelConsumption)
        car->fuelTank = std::min(car->fuelTankCapacity, car->fuelTank + refillSpeed * Time::fixedDeltaTime());
}

void Tarn_FuelStation::OnTriggerExit(Collider* other) {
    if (Tarn_Teleporter::CarOf(other)) _targetVehicle.Reset();
}

void Tarn_InfoLabel::ShowInfo(const std::string& info) {
    text = info;
    // Restarting the clock gives a new message its full time even if an older one was showing.
    _timer = 0;
}

void Tarn_InfoLabel::Start() {
    visible = false;
}

void Tarn_InfoLabel::Update() {
    // Tested before the frame time is added, so a new message shows for at least one update. With
    // 0.5 s frames the timer reads 0, 0.5 and 1.0 while visible, and 1.5 hides it.
    visible = _timer < 1.5f;
    _timer += Time::deltaTime();
}

}  // namespace TarnGame
