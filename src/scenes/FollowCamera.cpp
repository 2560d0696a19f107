/*
 * Places the camera once a frame in LateUpdate, easing its position but aiming afresh each time.
 */
#include "scenes/FollowCamera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame {
using namespace TarnEngine;

void FollowCamera::LateUpdate() {
    if (!car)
        if (GameObject* p = Runtime::Get().FindWithTag("Player")) car = p->GetComponentInParent<Tarn_CarController>();
    Tarn_CarController* c = car.Get();
    if (!c) return;
    Transform* t = c->transform();
    Vec3 fwd = t->forward();
    fwd.y = 0;
    // A vertical nose leaves no heading, and a zero vector cannot be normalized.
    if (glm::length(fwd) < 0.01f) fwd = Vec3(0, 0, 1);
    fwd = glm::normalize(fwd);
    Vec3 wanted = t->position() - fwd * distance + Vec3(0, height, 0);
    // The first placement jumps; later ones close part of the gap, 8% for a 0.02 s frame, capped
    // so none overshoots.
    float k = _placed ? std::min(1.0f, Time::deltaTime() * 4.0f) : 1.0f;
    _placed = true;
    transform()->SetPosition(glm::mix(transform()->position(), wanted, k));
    transform()->LookAt(t->position() + fwd * 2.0f + Vec3(0, 0.8f, 0));
}

}  // namespace TarnGame
