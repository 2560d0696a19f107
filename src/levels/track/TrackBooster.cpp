/*
 * Pushes the bodies that stay in the trigger along the pad's forward while their speed in that
 * direction is below the target. Trigger colliders, kinematic bodies and colliders without a body
 * are ignored.
 */
#include "levels/track/TrackBooster.h"

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace TarnGame::Game {
using namespace TarnEngine;

namespace {
constexpr float KmhPerMetrePerSecond = 3.6f;
}

void TrackBooster::OnTriggerStay(Collider* other) {
    if (!other || other->isTrigger()) return;
    Rigidbody* body = other->attachedRigidbody();
    if (!body || body->isKinematic()) return;
    const double step = Time::fixedTime();
    if (_lastBody.Get() == body && _lastStep == step) return;
    _lastBody = body;
    _lastStep = step;
    const Vec3 dir = transform()->forward();
    const float along = glm::dot(body->velocity(), dir);  // m/s
    // At 25 m/s along the pad, 25 × 3.6 = 90 km/h meets the default target and the push stops.
    if (along * KmhPerMetrePerSecond >= targetSpeed) return;
    body->AddForce(dir * acceleration, ForceMode::Acceleration);
}

}  // namespace TarnGame::Game
