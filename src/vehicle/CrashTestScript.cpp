#include "vehicle/CrashTestScript.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/DavIrodu.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_InputFeed.h"

namespace TarnGame {
using namespace TarnEngine;

namespace {
float Kmh(Tarn_CarController* c) {
    return c && c->rigid() ? glm::length(c->rigid()->velocity()) * 3.6f : 0.0f;
}
}  // namespace

void CrashTestScript::Begin() {
    Tarn_CarController* c = car.Get();
    if (!c) return;
    DavIrodu::Transport(c, laneStart, Quat(1, 0, 0, 0));
    c->Repair();  // starts whole whatever the drive before did to it
    Enter(Phase::RunUp);
}

void CrashTestScript::Enter(Phase p) {
    _phase = p;
    _phaseSince = Time::time();
}

void CrashTestScript::Say(const std::string& line) const {
    if (report) report(line);
}

void CrashTestScript::OnDestroy() {
    if (_phase != Phase::Idle && _phase != Phase::Done) Tarn_InputFeed::inputs = Inputs{};
}

// Steering that brings the car back onto the lane's centre line (x of the lane start).
float CrashTestScript::SteerToLane(float reverse) const {
    Tarn_CarController* c = car.Get();
    const Vec3 p = c->transform()->position(), f = c->transform()->forward();
    const float offset = p.x - laneStart.x;      // m right of the line
    const float heading = std::atan2(f.x, f.z);  // rad, right of +z
    const float steer = -0.25f * offset - 1.5f * heading;
    return Mathf::Clamp(reverse > 0 ? -steer : steer, -1.0f, 1.0f);
}

void CrashTestScript::Update() {
    Tarn_CarController* c = car.Get();
    if (!c || _phase == Phase::Idle || _phase == Phase::Done) return;
    Inputs& in = Tarn_InputFeed::inputs;
    const float v = Kmh(c);
    const double inPhase = Time::time() - _phaseSince;
    in = Inputs{};
    switch (_phase) {
        case Phase::RunUp:
            // Hold the speed; the hit shows as a sudden loss of most of it.
            in.throttleInput = Mathf::Clamp01((crashSpeed + 2 - v) / 6.0f);
            in.steerInput = SteerToLane(0);
            if (_lastKmh > crashSpeed * 0.8f && v < _lastKmh * 0.5f) {
                _impactKmh = _lastKmh;
                Enter(Phase::Settle);
            }
            break;
        case Phase::Settle:
            in.handbrakeInput = 1;  // the brake pedal at a standstill would engage reverse
            if (inPhase >= settleSeconds) {
                Say("damage parts loose " + std::to_string(c->damage.LooseParts()) + " detached " +
                    std::to_string(c->damage.DetachedParts()));
                Enter(Phase::Reverse);
            }
            break;
        case Phase::Reverse: {
            const float behind = c->transform()->position().z - station.z;  // m still to go
            if (std::abs(behind) < 1.5f || c->damage.repaired) {
                in.handbrakeInput = 1;  // in reverse the brake pedal drives, so stop on the handbrake
                if (v < 1) Enter(Phase::Towed);
                break;
            }
            if (inPhase > reverseSeconds) {
                // The wreck cannot make it on its own: tow it onto the station.
                DavIrodu::Transport(c, station + Vec3(0, 0.05f, 0), Quat(1, 0, 0, 0));
                Enter(Phase::Towed);
                break;
            }
            // The automatic box engages reverse under the brake pedal at a standstill.
            in.brakeInput = Mathf::Clamp01((18 - v) / 6.0f);
            in.steerInput = SteerToLane(1);
            break;
        }
        case Phase::Towed:
            in.handbrakeInput = 1;
            if (c->damage.repaired && !c->damage.repairNow) {
                Say("repaired");
                Enter(Phase::Done);
                Tarn_InputFeed::inputs = Inputs{};
                if (onFinished) onFinished();
            } else if (inPhase > 10) {
                Say("repair did not finish");
                Enter(Phase::Done);
                if (onFinished) onFinished();
            }
            break;
        default:
            break;
    }
    _lastKmh = v;
}

}  // namespace TarnGame
