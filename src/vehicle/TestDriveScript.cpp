/*
 * Runs the drive as a state machine: each Update clears the shared input feed, lets the current
 * phase write its steering and pedals, and moves on through Enter when a time, speed or position
 * is reached. Start must run first, since it fixes the origin and heading that the steering
 * helpers measure from. Results gather in _figures along the way, with −1 marking a time or
 * distance not yet taken, and Report hands them over once, at the finish or on early destruction.
 */
#include "vehicle/TestDriveScript.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/TarnWheelCollider.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_InputFeed.h"
#include "vehicle/VehicleMath.h"

namespace TarnGame {

using namespace TarnEngine;

namespace {
float Kmh(Tarn_CarController* c) {
    // The length of the velocity has no sign, so reversing also reads as positive speed.
    return c->rigid() ? glm::length(c->rigid()->velocity()) * kKmhPerMs : 0.0f;
}
float Yaw(Tarn_CarController* c) {
    return c->transform()->eulerAngles().y;
}
std::string Fixed(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}
}  // namespace

void TestDriveScript::Start() {
    // With the provider detached and the inputs zeroed, the drive starts from released controls
    // and writes the feed directly.
    Tarn_InputFeed::provider = nullptr;
    Tarn_InputFeed::inputs = Inputs{};
    _startTime = Time::time();
    _nextPrint = 1;
    if (Tarn_CarController* c = car.Get()) {
        // The start pose becomes the drive's own frame: z runs along the starting heading and x
        // across it.
        _origin = c->transform()->position();
        _frame = c->transform()->rotation();
        _carName = c->gameObject()->name;
    }
    Enter(Phase::Settle);
}

void TestDriveScript::OnDestroy() {
    // A drive cut short still reports what it measured, unless it never got past settling.
    if (!_reported && _phase != Phase::Settle) Report();
    Tarn_InputFeed::inputs = Inputs{};
}

void TestDriveScript::Enter(Phase p) {
    _phase = p;
    // Restarting the clock here is what lets each phase time itself from zero.
    _phaseSince = Time::time();
}

void TestDriveScript::Print(const std::string& line) const {
    if (!printLines) return;
    std::fputs(("drive: " + line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

Vec3 TestDriveScript::Local(const Vec3& world) const {
    return Quaternion::Inverse(_frame) * (world - _origin);
}

float TestDriveScript::SteerToward(const Vec3& localPoint) const {
    Tarn_CarController* c = car.Get();
    // Takes the point back to world space; its height is dropped below, so a slope does not affect
    // the angle.
    const Vec3 toPoint = _frame * localPoint + _origin - c->transform()->position();
    const float angle =
        Vector3::SignedAngle(c->transform()->forward(), Vec3(toPoint.x, 0, toPoint.z), Vec3(0, 1, 0));
    return Mathf::Clamp(angle / 20.0f, -1.0f, 1.0f);  // full lock from 20° off
}

float TestDriveScript::SteerToLine(float lineX) const {
    Tarn_CarController* c = car.Get();
    const Vec3 here = Local(c->transform()->position());
    // The 10 m floor keeps the aim steady at low speed: 20 km/h would give only about 6.7 m, while
    // 50 km/h gives about 16.7 m.
    const float ahead = std::max(10.0f, Kmh(c) / kKmhPerMs * 1.2f);  // about 1.2 s of travel
    return SteerToward(Vec3(lineX, 0, here.z + ahead));
}

float TestDriveScript::GateSide(size_t i) {
    return i % 2 == 0 ? 1.0f : -1.0f;
}  // first cone passed on its right

float TestDriveScript::SlalomLine(float z) const {
    // Through a point beside each cone, eased between them, from and back to the centre line.
    std::vector<Vec2> points{{0, 0}};
    // Each Vec2 holds x across and, in its y, the distance along the start heading. With cones at
    // x = 0 and the 2.6 m offset, the points alternate between 2.6 and −2.6.
    for (size_t i = 0; i < slalomCones.size(); ++i) {
        const Vec3 cone = Local(slalomCones[i]);
        points.push_back({cone.x + GateSide(i) * slalomOffset, cone.z});
    }
    points.push_back({0, points.back().y + 12});
    if (z <= points.front().y) return points.front().x;
    for (size_t i = 1; i < points.size(); ++i)
        if (z < points[i].y) {
            // t runs from 0 to 1 between two points, and the cosine flattens the path at both
            // ends: t = 0.25 gives about 0.15 of the way across, t = 0.5 exactly half. The floor
            // keeps the divisor off zero.
            const float t = (z - points[i - 1].y) / std::max(0.01f, points[i].y - points[i - 1].y);
            return Mathf::Lerp(points[i - 1].x, points[i].x, 0.5f - 0.5f * std::cos(t * Mathf::PI));
        }
    return points.back().x;
}

// Eases off over the last 8 km/h: for a target of 45, full throttle up to 37, half at 41, none
// from 45. It never brakes.
float TestDriveScript::Throttle(float targetKmh) const {
    return Mathf::Clamp01((targetKmh - Kmh(car.Get())) / 8.0f);
}

void TestDriveScript::Update() {
    Tarn_CarController* c = car.Get();
    if (!c || _phase == Phase::Done) return;
    Inputs& in = Tarn_InputFeed::inputs;
    const float v = Kmh(c);
    const double now = Time::time();
    const double inPhase = now - _phaseSince;
    _figures.topSpeed = std::max(_figures.topSpeed, v);
    if (c->direction == 1) _figures.topGear = std::max(_figures.topGear, c->currentGear + 1);

    // A loop rather than a single test, so a frame that spans two whole seconds prints both lines,
    // with the same readings.
    while (now - _startTime >= _nextPrint) {
        const std::string gear =
            c->direction == -1 ? "R" : (c->NGear ? "N" : std::to_string(c->currentGear + 1));
        Print("t=" + Fixed(_nextPrint, 0) + " speed=" + Fixed(v, 1) + " kmh gear=" + gear +
              " rpm=" + Fixed(c->engineRPM, 0));
        _nextPrint += 1;
    }

    in = Inputs{};
    // The feed was just cleared, so a control that a phase does not set is released for this
    // frame.
    switch (_phase) {
        case Phase::Settle:
            // The slalom phase reads the last cone, so it must not be entered with an empty list.
            if (inPhase >= 1.5) Enter(slalomCones.empty() ? Phase::Sprint : Phase::Slalom);
            break;
        case Phase::Slalom: {
            const Vec3 here = Local(c->transform()->position());
            // Judges each cone once, as the car draws level with it. For the second cone the side
            // is −1, so a car at x = −2.6 beside a cone at 0 gives 2.6 and counts as passed.
            while (_nextCone < slalomCones.size() && here.z >= Local(slalomCones[_nextCone]).z) {
                const Vec3 cone = Local(slalomCones[_nextCone]);
                if ((here.x - cone.x) * GateSide(_nextCone) > 0) ++_figures.conesPassed;
                ++_nextCone;
            }
            const float ahead = std::max(6.0f, v / kKmhPerMs * 0.6f);
            in.steerInput = SteerToward(Vec3(SlalomLine(here.z + ahead), 0, here.z + ahead));
            in.throttleInput = Throttle(slalomSpeed);
            // The same 12 m over which SlalomLine eases back to the centre line.
            if (here.z >= Local(slalomCones.back()).z + 12) {
                Print("slalom: " + std::to_string(_figures.conesPassed) + " of " +
                      std::to_string(slalomCones.size()) + " gates");
                Enter(Phase::StopAfterSlalom);
            }
            break;
        }
        case Phase::StopAfterSlalom:
            in.steerInput = SteerToLine(0);
            in.brakeInput = v > 3 ? 1.0f : 0.8f;  // under the pedal travel that engages reverse at rest
            if (v < 0.5f) Enter(Phase::Sprint);
            break;
        case Phase::Sprint:
            // Pedals off for half a second first, so a box that engaged reverse at rest returns to first.
            in.steerInput = SteerToLine(0);
            if (inPhase < 0.5 || c->direction != 1) {
                // Moved forward on each waiting frame, so the sprint time leaves out the pause and
                // any wait for a forward gear.
                _sprintStart = now;
                break;
            }
            in.throttleInput = 1;
            // The negative marker lets only the first crossing of 100 km/h set the time.
            if (_figures.zeroTo100 < 0 && v >= 100) {
                _figures.zeroTo100 = now - _sprintStart;
                Print("0-100 kmh in " + Fixed(_figures.zeroTo100, 2) + " s");
            }
            if (now - _sprintStart >= sprintSeconds) {
                _brakeMeasuring = false;
                _brakeStartKmh = v;
                Enter(Phase::Braking);
                Print("braking from " + Fixed(v, 1) + " kmh");
            }
            break;
        case Phase::Braking:
            in.steerInput = SteerToLine(0);
            in.brakeInput = 1;
            // Measured from the moment the speed falls through 100 km/h (only when braking began above it).
            if (!_brakeMeasuring && _brakeStartKmh >= 100 && v <= 100 && _figures.brake100To0 < 0) {
                _brakeMeasuring = true;
                _brakeFrom = c->transform()->position();
            }
            if (v < 0.5f) {
                if (_brakeMeasuring) {
                    // Height is left out, so the braking distance is the straight horizontal line
                    // between the two positions.
                    const Vec3 d = c->transform()->position() - _brakeFrom;
                    _figures.brake100To0 = std::sqrt(d.x * d.x + d.z * d.z);
                    Print("100-0 kmh in " + Fixed(_figures.brake100To0, 1) + " m");
                    _brakeMeasuring = false;
                }
                Enter(Phase::RunUp);
            }
            break;
        case Phase::RunUp:
            in.steerInput = SteerToLine(0);
            if (inPhase < 0.5 || c->direction != 1) break;
            // Aiming 3 km/h higher leaves some throttle at the threshold: at 50 it is still 3/8.
            // Aimed at 50 itself, the throttle would fade to nothing just as the phase needs to
            // end.
            in.throttleInput = Throttle(runUpSpeed + 3);
            if (v >= runUpSpeed) {
                _lastYaw = _yawAtTurn = Yaw(c);
                _turned = 0;
                Enter(Phase::HandbrakeTurn);
            }
            break;
        case Phase::HandbrakeTurn: {
            in.steerInput = -1;
            in.handbrakeInput = inPhase < handbrakeSeconds ? 1.0f : 0.0f;
            const float yaw = Yaw(c);
            // Summing the small signed steps carries the turn across the 0/360 wrap and past 180°:
            // from 2° to 358° counts as −4, not 356.
            _turned += Mathf::DeltaAngle(_lastYaw, yaw);
            _lastYaw = yaw;
            float rear = 0;
            int n = 0;
            for (TarnWheelCollider* w : {c->RearLeftWheelCollider, c->RearRightWheelCollider})
                if (w) rear += w->wheelSlipAmountSideways, ++n;
            // The two wheels' signed slips are averaged before the sign is dropped, so opposite
            // slips cancel out.
            if (n) _figures.peakRearSlip = std::max(_figures.peakRearSlip, std::fabs(rear / n));
            if (inPhase >= handbrakeSeconds + 0.5) {
                _figures.handbrakeYaw = std::fabs(_turned);
                Print("handbrake turn: " + Fixed(_figures.handbrakeYaw, 0) + " deg, peak rear slip " +
                      Fixed(_figures.peakRearSlip, 2));
                Enter(Phase::Finish);
            }
            break;
        }
        case Phase::Finish:
            in.brakeInput = v > 0.5f ? 1.0f : 0.0f;
            // The five-second limit ends the drive even if the car never comes to rest.
            if (v < 0.5f || inPhase > 5) {
                Report();
                Enter(Phase::Done);
            }
            break;
        case Phase::Done:
            break;
    }
}

void TestDriveScript::Report() {
    // Both the finish and OnDestroy can lead here; the flag keeps onFinished to one call.
    if (_reported) return;
    _reported = true;
    const std::string& name = _carName;
    Print("car " + name + " top speed " + Fixed(_figures.topSpeed, 1) +
          " kmh (highest reached in this drive)");
    Print("car " + name + " 0-100 kmh " +
          (_figures.zeroTo100 < 0 ? std::string("not reached") : Fixed(_figures.zeroTo100, 2) + " s"));
    Print("car " + name + " 100-0 kmh " +
          (_figures.brake100To0 < 0 ? std::string("not measured") : Fixed(_figures.brake100To0, 1) + " m"));
    if (onFinished) onFinished(_figures);
}

}  // namespace TarnGame
