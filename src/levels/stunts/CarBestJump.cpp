#include "levels/stunts/CarBestJump.h"

#include <algorithm>

#include "flow/PrefsKeys.h"
#include "levels/stunts/CarBestDrift.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void CarBestJump::Awake() {
    if (carIndex < 0) carIndex = PlayerPrefs::GetInt(std::string(PrefsKeys::CarIndex), 0);
    _run.gainPerSecond = _bestGainSpeed;
    _run.endDelay = _jumpDelay;
    _run.allTimeBest = PlayerPrefs::GetFloat(PrefsKeys::Indexed(BestJumpKey, carIndex), 0);
    _drift = gameObject()->GetComponent<CarBestDrift>();
}

bool CarBestJump::IsGrounded() const {
    // Straight down from the car, skipping the car's own colliders and every trigger.
    const Rigidbody* own = gameObject()->GetComponent<Rigidbody>();
    for (const RaycastHit& hit : Physics::RaycastAll(transform()->position(), Vec3(0, -1, 0), _distToGround,
                                                     LayerMask::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
        if (!own || hit.rigidbody != own) return true;
    return false;
}

void CarBestJump::Update() {
    if (!_drift) _drift = gameObject()->GetComponent<CarBestDrift>();
    Tick(!IsGrounded(), Time::deltaTime());
}

void CarBestJump::Tick(bool airborne, float dt) {
    const CarBestDrift* drift = _drift.Get();
    const bool scoring = airborne && !(drift && drift->IsDrifting());
    const StuntRun::Step s = _run.Tick(scoring, dt);
    if (s.beatNow) BeatedBestJump.Raise(true);
    if (s.changed) OnJumpChanged.Raise(_run.score);
    if (!s.stopped) return;
    _bestThisRun = std::max(_bestThisRun, s.finalScore);
    if (s.newBest) PlayerPrefs::SetFloat(PrefsKeys::Indexed(BestJumpKey, carIndex), _run.allTimeBest);
    BeatedBestJump.Raise(false);
    OnJumpStopped.Raise();
}

}  // namespace TarnGame::Game
