#include "controls/WaypointDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/VehicleMath.h"

namespace TarnGame {
using namespace TarnEngine;

void WaypointDriver::SetPath(std::vector<Vec3> points) {
    if (_backingUp)
        if (Tarn_CarController* c = car.Get()) {
            // Out of reverse, and the box automatic again.
            c->semiAutomaticGear = false;
            c->ChangeGear(0);
        }
    _backingUp = false;
    waypoints = std::move(points);
    _current = 0;
    _arrived = waypoints.empty();
}

void WaypointDriver::BackUpTo(const Vec3& point, float speed) {
    _backingUp = true;
    _backTarget = point;
    _backSpeed = speed;
}

void WaypointDriver::BackUpStep(Tarn_CarController* c) {
    Transform* t = c->transform();
    Vec3 to = _backTarget - t->position();
    to.y = 0;
    const float behind = -glm::dot(to, t->forward());  // m behind the car's middle
    const float side = glm::dot(to, t->right());       // m to its right
    // Backing up with the wheels turned right swings the tail to the right: steer toward it.
    const float heading = std::atan2(side, std::max(behind, 0.5f));
    const float steer = std::clamp(heading * steerGain * 1.5f, -1.0f, 1.0f);
    // The box is put in reverse by hand, as with the gear lever: the automatic reverse would
    // take first gear again whenever the drive pedal rests at a crawl. The throttle drives.
    if (c->direction != -1) {
        c->semiAutomaticGear = true;
        if (!c->changingGear) c->ChangeGear(-1);
        Send(c, Commands{0, 0, steer, 0});
        return;
    }
    const float speed = -c->localForwardVelocity();  // m/s backwards
    const float err = _backSpeed / kKmhPerMs - speed;
    Commands m{0, 0, steer, 0};
    if (err > 0)
        m.throttle = std::clamp(0.25f + err * 0.3f, 0.0f, 1.0f);
    else
        m.brake = std::clamp(-err * 0.5f, 0.0f, MaxBrake);
    Send(c, m);
}

void WaypointDriver::Start() {
    if (!car) car = gameObject()->GetComponentInParent<Tarn_CarController>();
    if (Tarn_CarController* c = car.Get()) c->externalController = !output;
}

void WaypointDriver::Send(Tarn_CarController* c, const Commands& m) {
    if (output) {
        output(m);
        return;
    }
    c->throttleInput = m.throttle;
    c->brakeInput = m.brake;
    c->handbrakeInput = m.handbrake;
    c->steerInput = m.steer;
}

float WaypointDriver::DistanceToEnd() const {
    Tarn_CarController* c = car.Get();
    if (!c || _current >= static_cast<int>(waypoints.size())) return 0;
    Vec3 p = c->transform()->position();
    float d = glm::length(Vec2(waypoints[_current].x - p.x, waypoints[_current].z - p.z));
    for (size_t i = static_cast<size_t>(_current) + 1; i < waypoints.size(); ++i)
        d += glm::length(Vec2(waypoints[i].x - waypoints[i - 1].x, waypoints[i].z - waypoints[i - 1].z));
    return d;
}

void WaypointDriver::Hold(Tarn_CarController* c) {
    // A full pedal at a standstill would make the automatic box select reverse.
    Send(c, Commands{0, MaxBrake, 0, 1});
}

void WaypointDriver::Update() {
    Tarn_CarController* c = car.Get();
    if (!c) return;
    c->externalController = !output;
    if (c->canControl && _backingUp) {
        BackUpStep(c);
        return;
    }
    if (!c->canControl || _arrived || waypoints.empty()) {
        Hold(c);
        return;
    }
    Transform* t = c->transform();
    const Vec3 pos = t->position();
    const Vec3 fwd = t->forward();
    const Vec3 right = t->right();
    const int last = static_cast<int>(waypoints.size()) - 1;

    // Move on past points that are reached, or already behind the car on its way to the next.
    while (_current < last) {
        Vec3 to = waypoints[_current] - pos;
        to.y = 0;
        Vec3 seg = waypoints[_current + 1] - waypoints[_current];
        seg.y = 0;
        bool passed = glm::length(seg) > 0.01f && glm::dot(-to, glm::normalize(seg)) > 0;
        if (glm::length(to) < reachRadius || (passed && glm::length(to) < reachRadius * 2.5f))
            ++_current;
        else
            break;
    }

    const Vec3 target = waypoints[_current];
    Vec3 to = target - pos;
    to.y = 0;
    const float ahead = glm::dot(to, fwd);          // m along the heading
    const float side = glm::dot(to, right);         // m to the right
    const float speed = c->localForwardVelocity();  // m/s

    if (_current == last && stopAtEnd && ahead < stopTolerance) {
        _arrived = true;
        Hold(c);
        return;
    }

    const float heading = std::atan2(side, std::max(ahead, 0.5f));  // radians, + right
    float steer = std::clamp(heading * steerGain, -1.0f, 1.0f);

    // Speed plan in m/s: cruise, slower into a turn, and a stopping curve into the last point.
    float target_ = cruiseSpeed / kKmhPerMs;
    if (_current < last) {
        Vec3 a = target - pos, b = waypoints[_current + 1] - target;
        a.y = b.y = 0;
        if (glm::length(a) > 0.1f && glm::length(b) > 0.1f) {
            float turn = std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
            float corner = Mathf::Lerp(cruiseSpeed, cornerSpeed, turn / (Mathf::PI / 2)) / kKmhPerMs;
            float dist = glm::length(a);
            target_ = std::min(target_, std::sqrt(corner * corner + 2 * braking * dist));
        }
    }
    if (stopAtEnd) {
        float remain = DistanceToEnd();
        float arrive = arriveSpeed / kKmhPerMs;
        target_ = std::min(target_, std::sqrt(arrive * arrive * std::min(1.0f, remain / 3.0f) +
                                              2 * braking * std::max(0.0f, remain - 2.0f)));
    }
    // Sharp heading errors get a slower car, so it turns instead of running wide.
    target_ = std::min(target_, std::max(arriveSpeed / kKmhPerMs, target_ * (1.0f - 0.6f * std::abs(steer))));

    const float err = target_ - speed;
    float throttle = 0, brake = 0;
    if (err > 0)
        throttle = std::clamp(err * 0.35f, 0.0f, 1.0f);
    else if (err < -0.4f)
        brake = std::clamp(-err * 0.4f, 0.0f, MaxBrake);
    Send(c, Commands{throttle, brake, steer, 0});
}

void WaypointDriver::OnDisable() {
    if (Tarn_CarController* c = car.Get()) Hold(c);
}

}  // namespace TarnGame
