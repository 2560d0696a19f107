/*
 * Polls the camera each frame and calls SetActive on a dial only when its state disagrees with the
 * view; with no camera found, the dials are shown.
 */
#include "scenes/InCarGauges.h"

#include "controls/Tarn_Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace TarnGame {
using namespace TarnEngine;

void InCarGauges::Update() {
    if (!_camera.Get()) _camera = Runtime::Get().FindObjectOfType<Tarn_Camera>();
    const Tarn_Camera* cam = _camera.Get();
    const bool inCar = cam && cam->isActiveAndEnabled() && cam->cameraMode == Tarn_Camera::CameraMode::FPS;
    for (auto& d : dials)
        if (GameObject* go = d.Get(); go && go->activeSelf() == inCar) go->SetActive(!inCar);
}

}  // namespace TarnGame
