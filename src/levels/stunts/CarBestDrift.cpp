/*
 * Passes StuntDetector's Step one condition a frame: the car skids and no jump is in progress.
 * CarBestJump applies the mirrored rule, so the stunt that starts first holds off the other.
 */
#include "levels/stunts/CarBestDrift.h"

#include "levels/stunts/CarBestJump.h"
#include "levels/stunts/CarStuntSources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void CarBestDrift::Awake() {
    LoadBest(BestDriftKey, _bestGainSpeed, _driftDelay);
    _skid = gameObject()->GetComponentInChildren<CarStuntSources>();
}

void CarBestDrift::Update() {
    Tick(_skid && _skid->IsSkidding(), Time::deltaTime());
}

void CarBestDrift::Tick(bool skidding, float dt) {
    if (!_jump) _jump = gameObject()->GetComponent<CarBestJump>();  // may be added after this one
    const CarBestJump* jump = _jump.Get();
    // Step is called with false during a jump as well, so the delay that ends a drift keeps
    // running.
    Step(skidding && !(jump && jump->IsInAir()), dt);
}

}  // namespace TarnGame::Game
