/*
 * Picks the lamp nearer to a target and blinks it with a routine. Update compares the two
 * distances and starts a side only when the choice changes, while fLeft and fRight record which
 * side is running. TakeLamps fills in the lamp transforms at the end of the frame, and until then
 * Update does nothing.
 */
#include "levels/FlashLight.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void FlashLight::SetTarget(Transform* newTarget) {
    tTarget = newTarget;
    targetOwner = newTarget ? newTarget->gameObject() : nullptr;
    // Lets a new target log its own "Cancel".
    _cancelled = false;
    if (!newTarget) StopBoth();
}

Transform* FlashLight::Target() const {
    if (!tTarget) return nullptr;
    if (!targetOwner) return nullptr;  // the target object is gone
    return tTarget;
}

void FlashLight::Start() {
    StartRoutine(TakeLamps());
}

Routine FlashLight::TakeLamps() {
    co_await EndOfFrame();
    if (flashLights.size() < 2 || !flashLights[0] || !flashLights[1]) {
        Log::Error("FlashLight on " + gameObject()->name + " needs two lamps (left, right)");
        co_return;
    }
    tLeft = flashLights[0]->transform();
    tRight = flashLights[1]->transform();
}

void FlashLight::Update() {
    Transform* target = Target();
    if (!target || !isActive || !tLeft || !tRight) return;
    Vec3 p = target->position();
    distanceLeft = glm::distance(tLeft->position(), p);
    distanceRight = glm::distance(tRight->position(), p);
    // Within a few centimetres the target is dead ahead (or behind): neither side blinks.
    if (distanceLeft > distanceRight + EqualTolerance) {
        if (!fRight) StartSide(1);
    } else if (distanceLeft < distanceRight - EqualTolerance) {
        if (!fLeft) StartSide(0);
    } else if (fLeft || fRight || !_cancelled) {
        StopBoth();
        if (!_cancelled) Log::Info("Cancel");
        _cancelled = true;
    }
}

void FlashLight::StartSide(int lamp) {
    RoutineHandle& other = lamp == 0 ? _rightFlashing : _leftFlashing;
    other.Stop();
    fLeft = lamp == 0;
    fRight = lamp == 1;
    // The stopped routine may have left its lamp lit, so it is darkened here; 1 - lamp is the
    // other index.
    SetIntensity(1 - lamp, 0);
    (lamp == 0 ? _leftFlashing : _rightFlashing) = StartRoutine(Flashing(lamp));
}

Routine FlashLight::Flashing(int lamp) {
    while (true) {
        SetIntensity(lamp, 0);
        co_await WaitForSeconds(flashTime);
        SetIntensity(lamp, 1);
        co_await WaitForSeconds(flashTime);
    }
}

void FlashLight::StopBoth() {
    _leftFlashing.Stop();
    _rightFlashing.Stop();
    // Cleared flags let a later Update start either side afresh.
    fLeft = fRight = false;
}

void FlashLight::SetIntensity(int lamp, float value) {
    if (lamp < 0 || lamp >= static_cast<int>(flashLights.size())) return;
    if (Light* l = flashLights[static_cast<size_t>(lamp)].Get()) l->intensity = value;
}

void FlashLight::OnDisable() {
    StopBoth();
}

}  // namespace TarnGame::Game
