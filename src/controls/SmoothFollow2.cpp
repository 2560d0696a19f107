/*
 * Eases the camera toward a point set in the target's own axes, then turns it to face the target,
 * closing a fraction of the remaining gap each frame. The target is looked up at start and again
 * on every update while there is none.
 */
#include "controls/SmoothFollow2.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "vehicle/legacy/VehicleController2017.h"

namespace TarnGame {
using namespace TarnEngine;

namespace {
Transform* FirstVehicle() {
    if (SmoothFollow2::FindVehicle) return SmoothFollow2::FindVehicle();
    auto* car = Runtime::Get().FindObjectOfType<VehicleController2017>();
    return car ? car->transform() : nullptr;
}
}  // namespace

void SmoothFollow2::Start() {
    if (!target) target = FirstVehicle();
}

void SmoothFollow2::Update() {
    if (!target) target = FirstVehicle();  // a car spawned after the camera started
    if (!target) return;
    const float dt = Time::deltaTime();
    const Vec3 wanted = target->TransformPoint(Vec3(0, height, followBehind ? -distance : distance));
    // With damping 5 and a 0.02 s frame this covers 0.1 of the gap; the clamp stops a long frame
    // from overshooting.
    const Vec3 pos = glm::mix(transform()->position(), wanted, Mathf::Clamp01(dt * damping));
    transform()->SetPosition(pos);
    const Vec3 up = target->TransformDirection(Vec3(0, 1, 0));
    if (smoothRotation) {
        // Aims from the new position, not the one the frame began with.
        const Quat look = Quaternion::LookRotation(target->position() - pos, up);
        transform()->SetRotation(
            Quaternion::Slerp(transform()->rotation(), look, Mathf::Clamp01(dt * rotationDamping)));
    } else {
        transform()->LookAt(target->position(), up);
    }
}

}  // namespace TarnGame
