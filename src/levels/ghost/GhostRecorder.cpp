#include "levels/ghost/GhostRecorder.h"

#include "controls/WaypointDriver.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame::Game {
using namespace TarnEngine;

namespace {
GhostStep StepOf(const Tarn_CarController& c) {
    GhostStep s;
    s.throttle = c.throttleInput;
    s.brake = c.brakeInput;
    s.steer = c.steerInput;
    s.handbrake = c.handbrakeInput;
    s.boost = c.boostInput;
    s.position = c.transform()->position();
    s.rotation = c.transform()->rotation();
    return s;
}
}  // namespace

void GhostRecorder::Awake() {
    _car = gameObject()->GetComponentInParent<Tarn_CarController>();
}

void GhostRecorder::Restart() {
    run.steps.clear();
    run.finishMs = 0;
    run.finishHash = 0;
    _finished = false;
    recording = true;
}

void GhostRecorder::FixedUpdate() {
    const Tarn_CarController* c = _car.Get();
    if (!c || !recording || _finished || !c->canControl) return;
    if (run.steps.size() >= GhostRun::MaxSteps) return;  // a run this long is no record
    run.steps.push_back(StepOf(*c));
}

void GhostRecorder::Finish(std::int64_t finishMs) {
    const Tarn_CarController* c = _car.Get();
    if (!c || _finished) return;
    _finished = true;
    run.finishMs = finishMs;
    const Rigidbody* body = c->gameObject()->GetComponent<Rigidbody>();
    run.finishHash =
        body ? CarStateHash(body->position(), body->rotation(), body->velocity(), body->angularVelocity())
             : 0;
}

void GhostReplayer::Start() {
    _car = gameObject()->GetComponentInParent<Tarn_CarController>();
}

void GhostReplayer::Apply(const GhostStep& s) {
    Tarn_CarController* c = _car.Get();
    c->throttleInput = s.throttle;
    c->brakeInput = s.brake;
    c->steerInput = s.steer;
    c->handbrakeInput = s.handbrake;
    c->boostInput = s.boost;
}

void GhostReplayer::FixedUpdate() {
    Tarn_CarController* c = _car.Get();
    if (!c || (!_started && !c->canControl)) return;  // whoever holds the car until "GO!" goes on
    if (!_started) {
        // The first free step drove with what its holder last wrote, as the recorded one did;
        // from here on the recording drives.
        _started = true;
        if (auto* driver = gameObject()->GetComponent<WaypointDriver>()) driver->SetEnabled(false);
        c->externalController = true;
    }
    // This step drove with step[_next]; the next one drives with the step after it.
    if (_next < run.steps.size()) ++_next;
    if (_next < run.steps.size()) Apply(run.steps[_next]);
}

void GhostReplayer::Update() {
    // Again after the car's own frame work, which may have cut the throttle for a gear change:
    // the recording holds what the car drove with, and a driver writes after that work too.
    if (_started && _car && _next < run.steps.size()) Apply(run.steps[_next]);
}

void GhostCar::FixedUpdate() {
    if (run.steps.empty()) return;
    const Tarn_CarController* p = player.Get();
    if (!_started && p && p->canControl) _started = true;
    if (_started && _step + 1 < run.steps.size()) ++_step;
    const GhostStep& s = run.steps[_step];
    transform()->SetPositionAndRotation(s.position, s.rotation);
}

}  // namespace TarnGame::Game
