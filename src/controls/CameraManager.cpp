/*
 * Start sizes the camera list and starts a routine that, at the end of the frame, resolves the
 * names and shows the camera at CameraID. Stepping and the routine both go through ActivateCam.
 * Until the lookup has run the slots are null, so ActivateCam enables nothing.
 */
#include "controls/CameraManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"

namespace TarnGame {
using namespace TarnEngine;

void CameraManager::Start() {
    Cams.assign(camerasName.size(), nullptr);
    canChangeCamera = true;
    StartRoutine(FindCameras());
}

Routine CameraManager::FindCameras() {
    co_await EndOfFrame();
    for (size_t i = 0; i < camerasName.size(); ++i) {
        GameObject* go = Runtime::Get().Find(camerasName[i]);
        Cams[i] = go ? go->GetComponent<Camera>() : nullptr;
        if (!Cams[i]) Log::Warning("CameraManager: no camera named " + camerasName[i]);
    }
    ActivateCam(CameraID);
}

void CameraManager::NextCam() {
    if (!canChangeCamera) return;
    const int count = static_cast<int>(Cams.size());
    // With 3 cameras the index runs 0, 1, 2, 0. With an empty list it becomes 0, which ActivateCam
    // rejects.
    CameraID = CameraID >= count - 1 ? 0 : CameraID + 1;
    ActivateCam(CameraID);
}

void CameraManager::ActivateCam(int index) {
    if (index < 0 || index >= static_cast<int>(Cams.size())) {
        Log::Warning("CameraManager: no camera " + std::to_string(index));
        return;
    }
    for (auto& c : Cams)
        if (Camera* cam = c.Get()) cam->SetEnabled(false);
    // A null slot leaves all the cameras off, and ShownCamera then returns -1.
    if (Camera* cam = Cams[static_cast<size_t>(index)].Get()) cam->SetEnabled(true);
}

int CameraManager::ShownCamera() const {
    for (size_t i = 0; i < Cams.size(); ++i)
        if (Cams[i] && Cams[i]->enabled()) return static_cast<int>(i);
    return -1;
}

}  // namespace TarnGame
