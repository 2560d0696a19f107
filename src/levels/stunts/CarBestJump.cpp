/*
 * Looks for ground below the car each frame and passes the airborne state to StuntDetector's Step,
 * unless a drift is in progress.
 */
#include "levels/stunts/CarBestJump.h"

#include "levels/stunts/CarBestDrift.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void CarBestJump::Awake() {
    LoadBest(BestJumpKey, _bestGainSpeed, _jumpDelay);
}

bool CarBestJump::IsGrounded() const {
    // Straight down from the car, skipping the car's own colliders and every trigger.
    const Rigidbody* own = gameObject()->GetComponent<Rigidbody>();
    // A nearest hit alone could be the car itself, hiding the road beneath it. Static ground has
    // no rigidbody, so it differs from the car's own and counts as ground.
    for (const RaycastHit& hit :
         Physics::RaycastAll(transform()->position(), Vec3(0, -1, 0), _distToGround,
                             LayerMask::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
        if (!own || hit.rigidbody != own) return true;
    return false;
}

void CarBestJump::Update() {
    Tick(!IsGrounded(), Time::deltaTime());
}

void CarBestJump::Tick(bool airborne, float dt) {
    if (!_drift) _drift = gameObject()->GetComponent<CarBestDrift>();  // may be added after this one
    const CarBestDrift* drift = _drift.Get();
    // A car that leaves the ground in mid-drift starts its jump only once the drift has ended.
    Step(airborne && !(drift && drift->IsDrifting()), dt);
}

}  // namespace TarnGame::Game
