/*
 * Sets up a flipped, disabled camera in Awake, then lets Update switch it by the answer from
 * Wanted. The enabled state is written only when it changes.
 */
#include "vehicle/Tarn_Mirror.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame {
using namespace TarnEngine;

void Tarn_Mirror::Awake() {
    _cam = gameObject()->GetComponent<Camera>();
    _carController = gameObject()->GetComponentInParent<Tarn_CarController>();
    if (Camera* cam = _cam.Get()) {
        // The reset comes first so the flip multiplies a fresh projection; flipping an already
        // flipped matrix would undo the mirroring.
        cam->ResetProjectionMatrix();
        cam->SetProjectionMatrix(cam->projectionMatrix() * glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)));
        cam->invertCulling = true;
        cam->SetEnabled(false);
    }
}

bool Tarn_Mirror::Wanted() const {
    const Tarn_CarController* car = _carController.Get();
    if (!car || !car->canControl || !RenderSystem::Instance()) return false;
    const Camera* cam = _cam.Get();
    const Camera* viewer = Camera::main();
    // When this camera is itself the main one, its distance to the mirror says nothing about a
    // viewer, so it does not count.
    if (!cam || !viewer || viewer == cam) return false;
    return glm::length(viewer->transform()->position() - transform()->position()) <= viewDistance;
}

void Tarn_Mirror::Update() {
    Camera* cam = _cam.Get();
    if (!cam) return;
    const bool on = Wanted();
    if (on != cam->enabled()) cam->SetEnabled(on);
    if (on) cam->depth = 1;
}

}  // namespace TarnGame
