/*
 * Switches a prop's gravity off at start and on again when its joint breaks, then times its
 * removal.
 */
#include "levels/pickups/BreakableObject.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Rigidbody.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void BreakableObject::Start() {
    if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->SetUseGravity(false);
}

void BreakableObject::OnJointBreak(float) {
    // With several joints on the prop, later breaks must not start a second removal countdown.
    if (_broken) return;
    _broken = true;
    if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->SetUseGravity(true);
    if (!std::isinf(_destroyDelay)) StartRoutine(DestroyLater());
}

Routine BreakableObject::DestroyLater() {
    co_await WaitForSeconds(_destroyDelay);
    Runtime::Get().Destroy(gameObject());
}

}  // namespace TarnGame::Game
