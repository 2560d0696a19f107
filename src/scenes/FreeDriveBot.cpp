#include "scenes/FreeDriveBot.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "scenes/Autoplay.h"
#include "vehicle/legacy/InputSystem.h"
#include "vehicle/legacy/SkidMarks.h"
#include "vehicle/legacy/VehicleController2017.h"
#include "vehicle/legacy/VehicleHorn.h"

namespace TarnGame {

using namespace TarnEngine;

namespace {
const char* StepName(int s) {
    static const char* const names[] = {"landing", "speed", "skid", "horn", "stop", "done"};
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
        in->ThrottleRelease();
        in->SteerRelease();
        in->Brake(false);
    }
    Autoplay::Report("free drive done");
    Next(Step::Done);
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
            Finish("");
            return;
        case Step::Done:
            return;
    }
}

}  // namespace TarnGame
