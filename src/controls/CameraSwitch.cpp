/*
 * Start puts the scene's main camera object into slot 0, replacing what was there. NextCamera
 * steps its own index and hands it to SelectCamera, which does the switching.
 */
#include "controls/CameraSwitch.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace TarnGame {
using namespace TarnEngine;

void CameraSwitch::Start() {
    mainCamera = Runtime::Get().Find("Main Camera");
    if (cameras.empty()) cameras.emplace_back();
    cameras[0] = mainCamera;
}

void CameraSwitch::NextCamera() {
    const int count = static_cast<int>(cameras.size());
    // With 3 slots the index runs 0, 1, 2, 0.
    currentCamera = currentCamera >= count - 1 ? 0 : currentCamera + 1;
    SelectCamera(currentCamera);
}

void CameraSwitch::SelectCamera(int index) {
    if (index < 0 || index >= static_cast<int>(cameras.size())) {
        Log::Warning("CameraSwitch on " + gameObject()->name + ": no camera " + std::to_string(index));
        return;
    }
    for (auto& c : cameras)
        if (GameObject* go = c.Get()) go->SetActive(false);
    // An empty slot leaves all the listed objects inactive.
    if (GameObject* go = cameras[static_cast<size_t>(index)].Get()) go->SetActive(true);
}

}  // namespace TarnGame
