#include "scenes/FreeDriveBot.h"

#include <algorithm>
#include <cmath>

#include "controls/CameraSwitch.h"
#include "levels/Trailer.h"
#include "levels/TrailerConnection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/UiTestDriver.h"
#include "scenes/Autoplay.h"
#include "vehicle/legacy/InputSystem.h"
#include "vehicle/legacy/SkidMarks.h"
#include "vehicle/legacy/VehicleController2017.h"
#include "vehicle/legacy/VehicleHorn.h"

namespace TarnGame {

using namespace TarnEngine;

namespace {
const char* StepName(int s) {
    static const char* const names[] = {"landing", "speed", "skid", "horn",   "stop", "yard",
                                        "turn",    "hitch", "tow",  "camera", "done"};
    return names[s];
}
}  // namespace

void FreeDriveBot::Next(Step s) {
    _step = s;
    _since = Time::time();
}

void FreeDriveBot::Finish(const std::string& stuckAt) {
    if (!stuckAt.empty()) Autoplay::Report("free drive stuck at " + stuckAt);
    if (auto* in = Runtime::Get().FindObjectOfType<InputSystem>()) {
        in->touchHorizontal = nullptr;
        in->ThrottleRelease();
        in->SteerRelease();
        in->Brake(false);
    }
    Autoplay::Report("free drive done");
    Next(Step::Done);
}

bool FreeDriveBot::PickTrailer() {
    Runtime& rt = Runtime::Get();
    auto* car = rt.FindObjectOfType<VehicleController2017>();
    Game::TrailerConnection* best = nullptr;
    for (Game::TrailerConnection* c : rt.FindObjectsOfType<Game::TrailerConnection>())
        if (!best || glm::distance(c->transform()->position(), car->transform()->position()) <
                         glm::distance(best->transform()->position(), car->transform()->position()))
            best = c;
    if (!best || !best->cJoint) return false;
    _coupler = best->transform()->position();
    _trailer = best->cJoint;
    Vec3 axis = best->cJoint->transform.forward();
    axis.y = 0;
    _axis = glm::length(axis) > 0.01f ? glm::normalize(axis) : Vec3(0, 0, 1);
    return true;
}

// Steers toward the target in proportion to its bearing, full lock from 30° (the bot's finger
// on the touch layer's steering axis). Backing, the rear leads and the same side of lock swings
// it toward that side.
void FreeDriveBot::Steer(const Vec3& target, bool backing) {
    auto* in = Runtime::Get().FindObjectOfType<InputSystem>();
    auto* car = in ? in->car() : nullptr;
    if (!car) return;
    const Vec3 local = car->transform()->InverseTransformPoint(target);
    const float angle = glm::degrees(std::atan2(local.x, backing ? -local.z : local.z));
    _steer = std::clamp(angle / 30, -1.0f, 1.0f);
    if (!in->touchHorizontal) in->touchHorizontal = [this] { return _steer; };
}

// Throttle on below the speed, off above it (rolling off brakes lightly).
void FreeDriveBot::Cruise(float kmh, bool backing) {
    auto* in = Runtime::Get().FindObjectOfType<InputSystem>();
    auto* car = in ? in->car() : nullptr;
    if (!car) return;
    // Rolling the wrong way, the throttle the way we want brakes first.
    const bool wrongWay = car->CurrentSpeed() > 1 && car->reversing != backing;
    if (!wrongWay && car->CurrentSpeed() >= kmh)
        in->ThrottleRelease();
    else if (backing)
        in->ThrottleBackwards();
    else
        in->ThrottleForward();
}

void FreeDriveBot::Update() {
    if (_step == Step::Done) return;
    Runtime& rt = Runtime::Get();
    auto* car = rt.FindObjectOfType<VehicleController2017>();
    auto* in = rt.FindObjectOfType<InputSystem>();
    if (!_begun) {
        _begun = true;
        _since = Time::time();
    }
    if (Time::time() - _since > StepSeconds) {
        Finish(StepName(static_cast<int>(_step)));
        return;
    }
    if (!car || !in || !in->car()) return;
    // The bot's fingers are on the on-screen buttons: the hooks drive in the mobile layout.
    in->controllType = InputSystem::InputType::Mobile;
    switch (_step) {
        case Step::Land:
            if (!car->landed() || !car->canControll) return;
            Autoplay::Report("free drive landed");
            in->ThrottleForward();
            Next(Step::Accelerate);
            return;
        case Step::Accelerate:
            if (car->CurrentSpeed() < CruiseSpeed) return;
            Autoplay::Report("free drive " +
                             std::to_string(static_cast<int>(std::lround(car->CurrentSpeed()))) +
                             " km/h in gear " + std::to_string(car->currentGear + 1));
            in->Steer(true);
            in->Brake(true);
            Next(Step::Skid);
            return;
        case Step::Skid: {
            int skidding = 0;
            for (SkidMarks* s : rt.FindObjectsOfType<SkidMarks>()) skidding += s->skiding ? 1 : 0;
            if (skidding == 0) return;
            Autoplay::Report("free drive skid marks " + std::to_string(skidding));
            in->SteerRelease();
            in->Brake(false);
            in->ThrottleRelease();
            if (auto* horn = rt.FindObjectOfType<VehicleHorn>()) horn->HornOn();
            Next(Step::Horn);
            return;
        }
        case Step::Horn: {
            if (Time::time() - _since < 0.5) return;
            auto* horn = rt.FindObjectOfType<VehicleHorn>();
            Autoplay::Report(std::string("free drive horn ") +
                             (horn && horn->sounding() ? "sounded" : "silent"));
            if (horn) horn->HornOff();
            Next(Step::Stop);
            return;
        }
        case Step::Stop:
            // Throttle against the motion brakes; at rest it is let go.
            if (car->reversing)
                in->ThrottleForward();
            else
                in->ThrottleBackwards();
            if (car->CurrentSpeed() > 1) return;
            Autoplay::Report("free drive stopped");
            in->ThrottleRelease();
            if (!PickTrailer()) {
                Finish("yard");
                return;
            }
            Next(Step::ToYard);
            return;
        case Step::ToYard: {
            // In line with the trailer, 9 m out from its coupler...
            const Vec3 lineUp = _coupler + _axis * 9.0f;
            Steer(lineUp, false);
            Cruise(YardSpeed, false);
            Vec3 d = lineUp - car->transform()->position();
            d.y = 0;
            if (glm::length(d) < 3) Next(Step::Turn);
            return;
        }
        case Step::Turn: {
            // ...then round to the right and on along its heading, so the car ends up nose away
            // from it (a fixed side: aiming straight behind would flick between the locks).
            Vec3 heading = car->transform()->forward();
            heading.y = 0;
            if (glm::dot(glm::normalize(heading), _axis) < 0.7f) {
                _steer = 1;
                Cruise(8, false);
                return;
            }
            // Out along the line until 26 m from the coupler, aiming at a point further on.
            Steer(_coupler + _axis * 40.0f, false);
            Cruise(YardSpeed * 0.6f, false);
            if (glm::dot(car->transform()->position() - _coupler, _axis) < 26) return;
            Next(Step::Back);
            return;
        }
        case Step::Back: {
            if (auto* trailer = _trailer ? _trailer->GetComponent<Game::Trailer>() : nullptr;
                trailer && trailer->isActive) {
                Autoplay::Report("free drive trailer attached");
                _towStart = _trailer->transform.position();
                _steer = 0;
                Next(Step::Tow);
                return;
            }
            // Aim a few metres short of the coupler along the trailer's line, so the car comes
            // onto the line before it arrives.
            const Transform* hitch = car->transform()->Find(Game::TrailerConnection::kTriggerName);
            const Vec3 from = hitch ? hitch->position() : car->transform()->position();
            const float along = glm::dot(from - _coupler, _axis);
            Steer(_coupler + _axis * std::max(0.0f, along - 6), true);
            Cruise(BackingSpeed, true);
            return;
        }
        case Step::Tow: {
            Cruise(10, false);
            const float towed = _trailer ? glm::distance(_trailer->transform.position(), _towStart) : 0.0f;
            if (towed < 6) return;
            Autoplay::Report("free drive towed " + std::to_string(static_cast<int>(towed)) + " m");
            in->ThrottleBackwards();
            Next(Step::Camera);
            return;
        }
        case Step::Camera: {
            if (car->CurrentSpeed() > 1) return;
            in->ThrottleRelease();
            auto* views = rt.FindObjectOfType<CameraSwitch>();
            if (!views || !UiTest::Click(rt, "FreeDriveCanvas/CameraButton")) {
                Finish("camera");
                return;
            }
            Autoplay::Report("free drive camera " + std::to_string(views->currentCamera));
            Finish("");
            return;
        }
        case Step::Done:
            return;
    }
}

}  // namespace TarnGame
