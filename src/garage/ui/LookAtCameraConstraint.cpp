/*
 * Looks up a camera object once in Start, then copies only its yaw onto this object in each
 * Update, so camera pitch and roll never tilt it.
 */
#include "garage/ui/LookAtCameraConstraint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"

namespace TarnGame::UI {
using namespace TarnEngine;

void LookAtCameraConstraint::Start() {
    _transform = transform();
    if (!_camera) {
        if (Camera* cam = Camera::main())
            _camera = cam->gameObject();
        else if (Runtime::Exists())
            _camera = Runtime::Get().FindWithTag("MainCamera");
    }
}

void LookAtCameraConstraint::Update() {
    GameObject* cam = _camera.Get();
    // With no camera, or before Start has set _transform, the rotation stays as it is.
    if (!cam || !_transform) return;
    _transform->SetRotation(Quaternion::Euler(0, cam->transform.eulerAngles().y, 0));
}

}  // namespace TarnGame::UI
