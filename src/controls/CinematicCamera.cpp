/*
 * Each Update reaches the car through the registry's active driving camera, turns the rig part of
 * the way towards facing it, then places the rig from the new rotation. The second component
 * pushes its field of view into the rig found in Awake.
 */
#include "controls/CinematicCamera.h"

#include "controls/Tarn_Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame {

using namespace TarnEngine;

void CinematicCamera::Start() {
    if (pivot) return;
    pivot = GameObject::Create("Pivot", gameObject());
    pivot->transform.SetLocalPosition(Vec3(0));
    pivot->transform.SetLocalRotation(Quaternion::Identity());
}

void CinematicCamera::Update() {
    auto* reg = SceneManagerController::Existing();
    auto* cam = reg ? dynamic_cast<Tarn_Camera*>(reg->activePlayerCamera.Get()) : nullptr;
    Tarn_CarController* car = cam ? cam->cameraTarget.playerVehicle.Get() : nullptr;
    if (!car) return;
    const Vec3 own = transform()->eulerAngles();
    // A car yaw of 90 gives a goal of 270, looking back at the car; the rig keeps its own pitch
    // and roll.
    const Quat goal = Quaternion::Euler(own.x, car->transform()->eulerAngles().y + 180, own.z);
    transform()->SetRotation(Quaternion::Slerp(transform()->rotation(), goal, 3 * Time::deltaTime()));
    // Uses the rotation just set, so the car stays on the view axis even in mid-swing.
    targetPosition = car->transform()->position() - transform()->rotation() * Vec3(0, 0, 10);
    transform()->SetPosition(targetPosition);
}

void Tarn_FOVForCinematicCamera::Awake() {
    cinematicCamera = gameObject()->GetComponentInParent<CinematicCamera>();
}

void Tarn_FOVForCinematicCamera::Update() {
    if (cinematicCamera) cinematicCamera->targetFOV = FOV;
}

}  // namespace TarnGame
