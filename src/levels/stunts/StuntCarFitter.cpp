/*
 * Looks up the object tagged Player each frame and, when its car is not the last one fitted, adds
 * the skid and speed source, the two stunt detectors and the distance counter. Parts already on
 * the car are kept.
 */
#include "levels/stunts/StuntCarFitter.h"

#include "levels/stunts/CarBestDrift.h"
#include "levels/stunts/CarBestJump.h"
#include "levels/stunts/CarMetrics.h"
#include "levels/stunts/CarStuntSources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void StuntCarFitter::Fit(Tarn_CarController* car) const {
    GameObject* go = car->gameObject();
    go->GetOrAddComponent<CarStuntSources>();
    go->GetOrAddComponent<CarBestJump>();
    go->GetOrAddComponent<CarBestDrift>();
    if (!go->GetComponent<CarMetrics>()) {
        // The counter reads its scene on creation: set it up inactive, then enable.
        auto* m = go->AddComponent<CarMetrics>();
        m->_gameScene = gameScene.empty() ? Runtime::Get().ActiveScene().name() : gameScene;
        m->Awake();
    }
}

void StuntCarFitter::Update() {
    GameObject* player = Runtime::Get().FindWithTag("Player");
    Tarn_CarController* car = player ? player->GetComponentInParent<Tarn_CarController>() : nullptr;
    // The component lookups in Fit are skipped while the car stays the same. Going back to an
    // earlier car runs Fit again, which adds nothing twice.
    if (!car || car == _fitted.Get()) return;
    Fit(car);
    _fitted = car;
}

}  // namespace TarnGame::Game
