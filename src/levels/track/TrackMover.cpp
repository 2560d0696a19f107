/*
 * Adds up the fixed time steps and turns the total into a rotation from the pose held at Start.
 * The angle is worked out afresh from the clock each time, so rotation errors do not pile up.
 */
#include "levels/track/TrackMover.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void TrackMover::Start() {
    _rest = transform()->rotation();
    _clock = 0;
}

float TrackMover::AngleAt(double seconds) const {
    // The floor keeps the division finite for a zero or negative period.
    const double p = period > 0.05f ? period : 0.05;
    // With a period of 3 and no phase, 0.75 s is a quarter cycle: 90 degrees of spin, or the full
    // 60 of swing.
    const double cycle = seconds / p + phase;
    if (motion == Motion::Spin) return static_cast<float>(std::fmod(cycle, 1.0) * 360.0);
    return amplitude * static_cast<float>(std::sin(cycle * 2.0 * 3.14159265358979));
}

void TrackMover::FixedUpdate() {
    _clock += Time::fixedDeltaTime();
    const Vec3 axis = motion == Motion::Spin ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    const Quat q = _rest * Quaternion::AngleAxis(AngleAt(_clock), axis);
    if (auto* body = gameObject()->GetComponent<Rigidbody>())
        body->MoveRotation(q);
    else
        transform()->SetRotation(q);
}

}  // namespace TarnGame::Game
