/*
 * Sets the player car upright on request and measures how long it has been lying over. The car is
 * found by tag on each call, so no reference can go stale when the player object changes. Update
 * runs the timer, and Flip resets it.
 */
#include "levels/stunts/CarFlip.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame::Game {
using namespace TarnEngine;

namespace {
constexpr float UprightCosine = 0.34f;  // cos 70°: a car tilted further counts as lying over

Tarn_CarController* PlayerCar() {
    GameObject* player = Runtime::Get().FindWithTag("Player");
    return player ? player->GetComponentInParent<Tarn_CarController>() : nullptr;
}
}  // namespace

bool CarFlip::IsUpsideDown(const Quat& rotation) {
    // The y of the rotated up vector is the cosine of the tilt: 60 degrees gives 0.5, still
    // upright, while 80 gives 0.17, lying over.
    return (rotation * Vec3(0, 1, 0)).y < UprightCosine;
}

void CarFlip::Flip() {
    Tarn_CarController* car = PlayerCar();
    if (!car) return;
    Transform* t = car->transform();
    const Vec3 fwd = t->forward();
    // Heading measured from +z, so a car facing +x gives 90 degrees; pitch and roll drop out.
    const float yaw = std::atan2(fwd.x, fwd.z) * Mathf::Rad2Deg;
    const Vec3 pos = t->position() + _shiftOffset;
    const Quat upright = Quaternion::AngleAxis(yaw, Vec3(0, 1, 0));
    if (auto* body = car->gameObject()->GetComponent<Rigidbody>()) {
        body->SetPosition(pos);
        body->SetRotation(upright);
        // Without clearing both velocities the car would carry on its tumble from the new pose.
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
    } else {
        t->SetPositionAndRotation(pos, upright);
    }
    _upsideDown = 0;
}

void CarFlip::Update() {
    Tarn_CarController* car = PlayerCar();
    if (car && IsUpsideDown(car->transform()->rotation()))
        _upsideDown += Time::deltaTime();
    else
        _upsideDown = 0;
}

}  // namespace TarnGame::Game
