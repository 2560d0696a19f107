#include "scenes/TouchPilot.h"

#include <algorithm>

#include "controls/UIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiTestDriver.h"

namespace TarnGame {
using namespace TarnEngine;

const char* TouchPilot::ButtonPath(Finger f) {
    switch (f) {
        case Gas:
            return "DashboardCanvas/ControllerButtons/Gas";
        case Brake:
            return "DashboardCanvas/ControllerButtons/Brake";
        case Left:
            return "DashboardCanvas/ControllerButtons/Left";
        case Right:
            return "DashboardCanvas/ControllerButtons/Right";
        case Handbrake:
            return "DashboardCanvas/ControllerButtons/Handbrake";
        case Count:
            break;
    }
    return "";
}

void TouchPilot::Set(Finger f, bool hold) {
    if (hold == _held[f]) return;
    Runtime& rt = Runtime::Get();
    // Finger ids 0..4: several buttons are held at once, as with two thumbs.
    if (hold) {
        if (!UiTest::Press(rt, ButtonPath(f), f)) return;  // hidden or covered: no press
        ++_presses;
    } else {
        UiTest::Release(rt, ButtonPath(f), f);
    }
    _held[f] = hold;
}

void TouchPilot::Update() {
    const bool parked = _wanted.handbrake > 0.5f;
    float want[Count] = {};
    want[Gas] = parked ? 0 : _wanted.throttle;
    // Only the handbrake holds a stopped car: a full brake pedal at a standstill selects reverse.
    want[Brake] = parked ? 0 : _wanted.brake;
    want[Left] = std::max(0.0f, -_wanted.steer);
    want[Right] = std::max(0.0f, _wanted.steer);
    want[Handbrake] = parked ? 1.0f : 0.0f;
    Runtime& rt = Runtime::Get();
    for (int i = 0; i < Count; ++i) {
        // Hold while the button's ramped value is under the command, lift once it is over:
        // the value then stays within one frame's ramp of the command.
        GameObject* go = rt.Find(ButtonPath(static_cast<Finger>(i)));
        UIController* c = go ? go->GetComponent<UIController>() : nullptr;
        const float now = c ? c->input : 0.0f;
        const float w = std::clamp(want[i], 0.0f, 1.0f);
        Set(static_cast<Finger>(i), w > 0.02f && now < w);
    }
}

void TouchPilot::OnDisable() {
    for (int i = 0; i < Count; ++i) Set(static_cast<Finger>(i), false);
}

}  // namespace TarnGame
