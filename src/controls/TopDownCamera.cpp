/*
 * Keeps a second camera above the player's rigidbody, turned with the car's heading. SetOn enables
 * the camera and clears the placed flag, which makes the next LateUpdate jump to the car instead
 * of gliding from an old position.
 */
#include "controls/TopDownCamera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace TarnGame {
using namespace TarnEngine;

Camera* TopDownCamera::Cam() const {
    return gameObject()->GetComponent<Camera>();
}

void TopDownCamera::Awake() {
    if (Camera* c = Cam()) {
        c->depth = depth;
        c->SetEnabled(false);
    }
}

void TopDownCamera::SetOn(bool on) {
    _on = on;
    _placed = false;
    if (Camera* c = Cam()) c->SetEnabled(on);
}

void TopDownCamera::Update() {
    if (InputSystem* in = InputSystem::Instance(); in && in->GetKeyDown(SDL_SCANCODE_V)) Toggle();
}

void TopDownCamera::LateUpdate() {
    if (!_on) return;
    GameObject* player = Runtime::Get().FindWithTag("Player");
    Rigidbody* body = player ? player->GetComponentInParent<Rigidbody>() : nullptr;
    if (!body) return;
    Transform* car = body->transform();
    Vec3 fwd = car->forward();
    fwd.y = 0;
    // A car pointing almost straight up or down has no usable flat heading, and normalising a
    // near-zero vector would fail, so world Z stands in.
    fwd = glm::length(fwd) > 0.01f ? glm::normalize(fwd) : Vec3(0, 0, 1);
    const Vec3 wanted = car->position() + fwd * ahead + Vec3(0, height, 0);
    // Unscaled: the view may be moved while the game is paused.
    const float k = _placed ? std::min(1.0f, Time::unscaledDeltaTime() * followRate) : 1.0f;
    _placed = true;
    // At 60 frames a second the default rate closes about 6/60 = 0.1 of the remaining gap each
    // frame.
    Vec3 pos = glm::mix(transform()->position(), wanted, k);
    // Height is not smoothed, so the camera stays exactly at its set distance above the car.
    pos.y = wanted.y;
    transform()->SetPosition(pos);
    // The heading serves as the up vector because world up would be parallel to this downward
    // view.
    transform()->LookAt(Vec3(pos.x, car->position().y, pos.z), fwd);
}

}  // namespace TarnGame
