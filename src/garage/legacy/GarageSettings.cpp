/*
 * Decides once, at Start, whether the camera rig is active; the name match is a case-sensitive
 * substring, so "Garage2" hides it.
 */
#include "garage/legacy/GarageSettings.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace TarnGame::Menu {

void GarageSettings::Start() {
    TarnEngine::GameObject* rig = cameraParent.Get();
    if (!rig) return;
    const std::string& scene = TarnEngine::Runtime::Get().ActiveScene().name();
    rig->SetActive(scene.find(garageSceneName) == std::string::npos);
}

}  // namespace TarnGame::Menu
