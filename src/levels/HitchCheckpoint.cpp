/*
 * Follows the trailer's coupler each frame until a car tagged "Player" has the trailer attached,
 * then reports the pass once.
 */
#include "levels/HitchCheckpoint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/TruckTrailer.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void HitchCheckpoint::Update() {
    TruckTrailer* t = trailer.Get();
    if (_passed || !t) return;
    if (Transform* coupler = t->transform()->Find("Coupler")) transform()->SetPosition(coupler->position());
    Tarn_CarController* car = t->carController();
    if (!t->attached || !car || !car->gameObject()->CompareTag("Player")) return;
    // Set before the report, so anything it triggers already sees the checkpoint as passed.
    _passed = true;
    if (GameObject* v = visual.Get()) v->SetActive(false);
    Log::Info("Trailer hitched to " + car->gameObject()->name);
    FireCheckpointPassed();
}

}  // namespace TarnGame::Game
