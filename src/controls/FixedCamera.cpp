/*
 * While tracking is allowed and an active car exists, LateUpdate measures the distance, sets the
 * driving camera's zoom from it and aims the rig ahead of the car. Once the car is too far away it
 * calls ChangePosition to place the rig anew.
 */
#include "controls/FixedCamera.h"

#include "controls/Tarn_Camera.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame {

using namespace TarnEngine;

namespace {
// The registry's active driving camera and its car, when both exist.
Tarn_Camera* ActiveCamera(Tarn_CarController*& car) {
    // The car is cleared first and the camera is returned only together with a car, so callers may
    // use the car once the result is not null.
    car = nullptr;
    auto* reg = SceneManagerController::Existing();
    auto* cam = reg ? dynamic_cast<Tarn_Camera*>(reg->activePlayerCamera.Get()) : nullptr;
    if (cam) car = cam->cameraTarget.playerVehicle.Get();
    return car ? cam : nullptr;
}
}  // namespace

void FixedCamera::ChangePosition() {
    Tarn_CarController* car = nullptr;
    if (!canTrackNow || !ActiveCamera(car)) return;
    Transform* ct = car->transform();
    const float a = Random::Range(-15.0f, 15.0f);
    const Vec3 dir = Quaternion::AngleAxis(a, ct->up()) * ct->forward();
    RaycastHit hit;
    const bool hitSomething = Physics::Raycast(ct->position(), dir, hit, maxDistance);
    // Triggers and the car's own colliders do not count as obstacles.
    const bool ownOrTrigger = hitSomething && hit.collider &&
                              (hit.collider->isTrigger() || hit.collider->transform()->IsChildOf(ct));
    if (!hitSomething || ownOrTrigger) {
        // The one random angle also sets the height: -10 gives 0 m, 3 gives 3 m and 10 gives 5 m.
        transform()->SetPosition(ct->position() + Vec3(0, Mathf::Clamp(a, 0.0f, 5.0f), 0));
        transform()->Translate(dir * (maxDistance * 0.9f), true);
    } else {
        transform()->SetPosition(hit.point);
        // Must come before the move below: it points the rig's local z axis at the car, so moving
        // along z brings the rig closer.
        transform()->LookAt(ct->position() + Vec3(0, Mathf::Clamp(a, 0.5f, 5.0f), 0));
        transform()->Translate(Vec3(0, 0, 5));
    }
}

void FixedCamera::LateUpdate() {
    Tarn_CarController* car = nullptr;
    Tarn_Camera* cam = ActiveCamera(car);
    if (!canTrackNow || !cam) return;
    Transform* ct = car->transform();
    distance = Vector3::Distance(transform()->position(), ct->position());
    // With the defaults the zoom starts from 60 beyond 5 m and from 70 nearer. At 20 m the factor
    // is 0.6, giving 36 degrees; the minimum of 20 is reached at about 33 m.
    const float base = distance > maxDistance / 10 ? maximumFOV : 70;
    cam->SetTargetFieldOfView(Mathf::Lerp(base, minimumFOV, distance * 1.5f / maxDistance));
    // The aim leads the car by 0.05 m per unit of speed, so 5 m at 100.
    targetPosition = ct->position() + ct->forward() * car->speed * 0.05f;
    transform()->Translate(-ct->forward() * car->speed / 50.0f * Time::deltaTime());
    transform()->LookAt(targetPosition);
    if (distance > maxDistance) ChangePosition();
}

}  // namespace TarnGame
