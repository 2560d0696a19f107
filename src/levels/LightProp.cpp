#include "levels/LightProp.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

namespace TarnGame::Game {
using namespace TarnEngine;

namespace {
// The striking body, when it is a heavier, moving one (not the ground, not another cone).
Rigidbody* Striker(const Collision& c, const Rigidbody* self) {
    Rigidbody* other = c.rigidbody;
    if (!other || !self || other->isKinematic() || other->mass() < self->mass() * 5) return nullptr;
    return other;
}
}  // namespace

void LightProp::Throw(const Collision& collision, float scale) {
    auto* self = gameObject()->GetComponent<Rigidbody>();
    Rigidbody* car = Striker(collision, self);
    if (!car) return;
    Vec3 v = car->velocity();
    v.y = 0;
    const float speed = glm::length(v);
    if (speed < 0.5f) return;
    const Vec3 fwd = v / speed;
    Vec3 away = transform()->position() - car->transform()->position();
    away -= fwd * glm::dot(away, fwd);
    away.y = 0;
    // Dead centre: pick a side by the car's right, so the prop still leaves the bumper.
    const Vec3 side =
        glm::length(away) > 0.05f ? glm::normalize(away) : glm::normalize(glm::cross(Vec3(0, 1, 0), fwd));
    const Vec3 wanted =
        fwd * (speed * throwFactor) + side * sideSpeed * scale + Vec3(0, liftSpeed * scale, 0);
    self->SetVelocity(wanted);
    self->SetAngularVelocity(glm::cross(Vec3(0, 1, 0), fwd) * 6.0f);  // tumbles forward
}

void LightProp::OnCollisionEnter(const Collision& collision) {
    if (glm::length(collision.relativeVelocity) < minStrikeSpeed) return;
    Throw(collision, 1);
    _pushedFor = 0;
}

void LightProp::OnCollisionStay(const Collision& collision) {
    auto* self = gameObject()->GetComponent<Rigidbody>();
    if (!Striker(collision, self)) return;
    _pushedFor += Time::fixedDeltaTime();
    if (_pushedFor < pushedSeconds) return;
    _pushedFor = 0;
    Throw(collision, 1.5f);
}

void LightProp::OnCollisionExit(const Collision&) {
    _pushedFor = 0;
}

}  // namespace TarnGame::Game
