/*
 * Polls the active car every frame, so hitching, unhitching and changing cars need no event;
 * having no registry or car counts as not towing.
 */
#include "controls/TowingPresenter.h"

#include "platform/core/GameObject.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame {
using namespace TarnEngine;

void TowingPresenter::Update() {
    GameObject* go = target.Get();
    if (!go) return;
    auto* registry = SceneManagerController::Existing();
    Tarn_CarController* car = registry ? registry->activePlayerVehicle.Get() : nullptr;
    const bool towing = car && car->attachedTrailer;
    if (go->activeSelf() != towing) go->SetActive(towing);
}

}  // namespace TarnGame
