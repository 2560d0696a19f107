#include "controls/InputManager.h"

#include <functional>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/input/DefaultActionMaps.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"
#include "vehicle/Settings.h"

namespace TarnGame {

using namespace TarnEngine;

namespace {

struct State {
    std::unique_ptr<InputActionAsset> asset;
    std::vector<std::function<void()>> unsubscribe;
    // Actions read every call (null when the file lacks one; it then reads 0).
    InputAction *throttle = nullptr, *brake = nullptr, *steering = nullptr, *handbrake = nullptr, *nos = nullptr,
                *clutch = nullptr, *orbit = nullptr, *zoom = nullptr;
};

State& S() {
    static State s;
    return s;
}

const char* const kActionNames[] = {
    "Vehicle/Throttle",         "Vehicle/Brake",          "Vehicle/Steering",        "Vehicle/Handbrake",
    "Vehicle/NOS",              "Vehicle/Clutch",         "Vehicle/Start/Stop Engine", "Vehicle/Low Beam Lights",
    "Vehicle/High Beam Lights", "Vehicle/Indicator Left", "Vehicle/Indicator Right", "Vehicle/Indicator Hazard",
    "Vehicle/Gear Shift Up",    "Vehicle/Gear Shift Down", "Vehicle/N Gear",         "Vehicle/Trailer Detach",
    "Camera/Orbit",             "Camera/Zoom",            "Camera/Change Camera",    "Camera/Look Back",
    "Optional/Slow Motion",     "Optional/Record",        "Optional/Replay",
};

InputAction* Find(const char* path) {
    InputAction* a = S().asset->FindAction(path);
    if (!a) Log::Warning(std::string("Input action ") + path + " is missing from the action map; it reads 0");
    return a;
}

void OnPerformed(const char* path, Event<>& e) {
    if (InputAction* a = Find(path)) {
        auto id = a->performed.Subscribe([&e](const InputActionContext&) { e.Raise(); });
        S().unsubscribe.push_back([a, id] { a->performed.Unsubscribe(id); });
    }
}

// Performed raises true, cancelled raises false.
void OnHeld(const char* path, Event<bool>& e) {
    if (InputAction* a = Find(path)) {
        auto p = a->performed.Subscribe([&e](const InputActionContext&) { e.Raise(true); });
        auto c = a->canceled.Subscribe([&e](const InputActionContext&) { e.Raise(false); });
        S().unsubscribe.push_back([a, p, c] {
            a->performed.Unsubscribe(p);
            a->canceled.Unsubscribe(c);
        });
    }
}

float Read(InputAction* a) { return a ? a->ReadValue<float>() : 0.0f; }
Vec2 Read2(InputAction* a) { return a ? a->ReadValue<Vec2>() : Vec2(0, 0); }

}  // namespace

const char* const* InputManager::ActionNames(int* count) {
    if (count) *count = static_cast<int>(std::size(kActionNames));
    return kActionNames;
}

void InputManager::Create() {
    State& s = S();
    s.asset = InputActionAsset::LoadFileOr(Application::AssetPath(kActionsFile), BuiltInDrivingActions());
    if (!s.asset) s.asset = InputActionAsset::FromJsonText(BuiltInDrivingActions(), "built-in driving actions");
    if (!s.asset) {
        Log::Error("No usable input action map; driving input reads 0");
        s.asset = std::make_unique<InputActionAsset>();
    }
    s.asset->Enable();
    s.throttle = Find("Vehicle/Throttle");
    s.brake = Find("Vehicle/Brake");
    s.steering = Find("Vehicle/Steering");
    s.handbrake = Find("Vehicle/Handbrake");
    s.nos = Find("Vehicle/NOS");
    s.clutch = Find("Vehicle/Clutch");
    s.orbit = Find("Camera/Orbit");
    s.zoom = Find("Camera/Zoom");
    // Handlers in this order, so subscribers see commands of one frame in a fixed order.
    OnPerformed("Vehicle/Start/Stop Engine", OnStartStopEngine);
    OnPerformed("Vehicle/Low Beam Lights", OnLowBeamHeadlights);
    OnPerformed("Vehicle/High Beam Lights", OnHighBeamHeadlights);
    OnPerformed("Camera/Change Camera", OnChangeCamera);
    OnPerformed("Vehicle/Indicator Left", OnIndicatorLeft);
    OnPerformed("Vehicle/Indicator Right", OnIndicatorRight);
    OnPerformed("Vehicle/Indicator Hazard", OnIndicatorHazard);
    OnPerformed("Vehicle/Gear Shift Up", OnGearShiftUp);
    OnPerformed("Vehicle/Gear Shift Down", OnGearShiftDown);
    OnHeld("Vehicle/N Gear", OnNGear);
    OnHeld("Optional/Slow Motion", OnSlowMotion);
    OnPerformed("Optional/Record", OnRecord);
    OnPerformed("Optional/Replay", OnReplay);
    OnHeld("Camera/Look Back", OnLookBack);
    OnPerformed("Vehicle/Trailer Detach", OnTrailerDetach);
}

InputActionAsset* InputManager::inputActions() {
    if (!S().asset) Create();
    return S().asset.get();
}

const Inputs& InputManager::GetInputs() {
    inputActions();
    State& s = S();
    if (Settings::Instance()->mobileControllerEnabled) {
        // The touch controls drive the pedals and steering; commands still come from the map.
        inputs.throttleInput = mobileInputs.throttleInput;
        inputs.brakeInput = mobileInputs.brakeInput;
        inputs.steerInput = mobileInputs.steerInput;
        inputs.handbrakeInput = mobileInputs.handbrakeInput;
        inputs.boostInput = mobileInputs.boostInput;
        return inputs;
    }
    inputs.throttleInput = Read(s.throttle);
    inputs.brakeInput = Read(s.brake);
    inputs.steerInput = Read(s.steering);
    inputs.handbrakeInput = Read(s.handbrake);
    inputs.boostInput = Read(s.nos);
    inputs.clutchInput = Read(s.clutch);
    inputs.gearInput = logitechGear;
    const Vec2 orbit = Read2(s.orbit);
    inputs.orbitX = orbit.x;
    inputs.orbitY = orbit.y;
    inputs.scroll = Read2(s.zoom);
    return inputs;
}

void InputManager::FeedPlayerCar() {
    Tarn_InputFeed::provider = [] { return GetInputs(); };
}

void InputManager::Reset() {
    State& s = S();
    for (auto& u : s.unsubscribe) u();
    s.unsubscribe.clear();
    s.asset.reset();
    s.throttle = s.brake = s.steering = s.handbrake = s.nos = s.clutch = s.orbit = s.zoom = nullptr;
    inputs = Inputs{};
    mobileInputs = Inputs{};
    gyroUsed = false;
    logitechGear = -2;
}

}  // namespace TarnGame
