/*
 * Turns device or touch state into one shared record and relays discrete actions as events.
 * GetInputs is the entry point: its first call builds the maps through Create, and later calls
 * refresh the record in place. Continuous values are polled there, while commands arrive through
 * handlers that Create subscribes on the actions. Each subscription leaves an undo closure in a
 * shared list, which Reset runs before it destroys the maps those closures point into.
 */
#include "controls/InputManager.h"

#include <functional>
#include <vector>

#include "platform/input/InputAction.h"
#include "vehicle/Settings.h"

namespace TarnGame {

using namespace TarnEngine;

namespace {

// Command handlers attached to the wrapper's actions, undone on Reset.
std::vector<std::function<void()>>& Unsubscribers() {
    // Function-local, so the list is constructed on first use and shared by Create and Reset.
    static std::vector<std::function<void()>> u;
    return u;
}

const char* const kActionNames[] = {
    "Vehicle/Throttle",
    "Vehicle/Brake",
    "Vehicle/Steering",
    "Vehicle/Handbrake",
    "Vehicle/NOS",
    "Vehicle/Clutch",
    "Vehicle/Start/Stop Engine",
    "Vehicle/Low Beam Lights",
    "Vehicle/High Beam Lights",
    "Vehicle/Indicator Left",
    "Vehicle/Indicator Right",
    "Vehicle/Indicator Hazard",
    "Vehicle/Gear Shift Up",
    "Vehicle/Gear Shift Down",
    "Vehicle/N Gear",
    "Vehicle/Trailer Detach",
    "Camera/Orbit",
    "Camera/Zoom",
    "Camera/Change Camera",
    "Camera/Look Back",
    "Optional/Slow Motion",
    "Optional/Record",
    "Optional/Replay",
};

// A missing action was reported when the wrapper was built; it then raises nothing.
void OnPerformed(InputAction* a, Event<>& e) {
    if (!a) return;
    // The handler keeps a reference to the event, so the event must outlive the subscription; the
    // ones passed in by Create are static.
    auto id = a->performed.Subscribe([&e](const InputActionContext&) { e.Raise(); });
    Unsubscribers().push_back([a, id] { a->performed.Unsubscribe(id); });
}

// Performed raises true, cancelled raises false.
void OnHeld(InputAction* a, Event<bool>& e) {
    if (!a) return;
    // Two subscriptions make one hold, and both ids go into a single undo entry so that neither
    // half outlives the other.
    auto p = a->performed.Subscribe([&e](const InputActionContext&) { e.Raise(true); });
    auto c = a->canceled.Subscribe([&e](const InputActionContext&) { e.Raise(false); });
    Unsubscribers().push_back([a, p, c] {
        a->performed.Unsubscribe(p);
        a->canceled.Unsubscribe(c);
    });
}

float Read(InputAction* a) {
    // A missing action reads as a control at rest.
    return a ? a->ReadValue<float>() : 0.0f;
}
Vec2 Read2(InputAction* a) {
    return a ? a->ReadValue<Vec2>() : Vec2(0, 0);
}

}  // namespace

const char* const* InputManager::ActionNames(int* count) {
    // The table has no terminator, so a caller needs the count to walk it; a null count is
    // allowed.
    if (count) *count = static_cast<int>(std::size(kActionNames));
    return kActionNames;
}

void InputManager::Create() {
    inputActions = std::make_unique<InputActions>();
    inputActions->Enable();
    auto vehicle = inputActions->Vehicle();
    auto camera = inputActions->Camera();
    auto optional = inputActions->Optional();
    // Handlers in this order, so subscribers see commands of one frame in a fixed order.
    OnPerformed(vehicle.StartStopEngine(), OnStartStopEngine);
    OnPerformed(vehicle.LowBeamLights(), OnLowBeamHeadlights);
    OnPerformed(vehicle.HighBeamLights(), OnHighBeamHeadlights);
    OnPerformed(camera.ChangeCamera(), OnChangeCamera);
    OnPerformed(vehicle.IndicatorLeft(), OnIndicatorLeft);
    OnPerformed(vehicle.IndicatorRight(), OnIndicatorRight);
    OnPerformed(vehicle.IndicatorHazard(), OnIndicatorHazard);
    OnPerformed(vehicle.GearShiftUp(), OnGearShiftUp);
    OnPerformed(vehicle.GearShiftDown(), OnGearShiftDown);
    OnHeld(vehicle.NGear(), OnNGear);
    OnHeld(optional.SlowMotion(), OnSlowMotion);
    OnPerformed(optional.Record(), OnRecord);
    OnPerformed(optional.Replay(), OnReplay);
    OnHeld(camera.LookBack(), OnLookBack);
    OnPerformed(vehicle.TrailerDetach(), OnTrailerDetach);
}

const Inputs& InputManager::GetInputs() {
    // Runs ahead of the touch branch, so the command handlers exist in either mode. After a Reset,
    // the next call builds everything again.
    if (!inputActions) Create();
    if (Settings::Instance()->mobileControllerEnabled) {
        // The touch controls drive the pedals and steering; commands still come from the map.
        inputs.throttleInput = mobileInputs.throttleInput;
        inputs.brakeInput = mobileInputs.brakeInput;
        inputs.steerInput = mobileInputs.steerInput;
        inputs.handbrakeInput = mobileInputs.handbrakeInput;
        inputs.boostInput = mobileInputs.boostInput;
        return inputs;
    }
    auto vehicle = inputActions->Vehicle();
    auto camera = inputActions->Camera();
    inputs.throttleInput = Read(vehicle.Throttle());
    inputs.brakeInput = Read(vehicle.Brake());
    inputs.steerInput = Read(vehicle.Steering());
    inputs.handbrakeInput = Read(vehicle.Handbrake());
    inputs.boostInput = Read(vehicle.NOS());
    inputs.clutchInput = Read(vehicle.Clutch());
    // The gear comes from the static field and not from an action; Reset puts it back to -2.
    inputs.gearInput = logitechGear;
    const Vec2 orbit = Read2(camera.Orbit());
    inputs.orbitX = orbit.x;
    inputs.orbitY = orbit.y;
    inputs.scroll = Read2(camera.Zoom());
    return inputs;
}

void InputManager::FeedPlayerCar() {
    // The provider calls GetInputs, so the first pull through the feed also creates the maps if
    // they don't exist yet.
    Tarn_InputFeed::provider = [] { return GetInputs(); };
}

void InputManager::Reset() {
    // Must come before Dispose: the closures hold raw action pointers, and the asset that owns the
    // actions is destroyed there.
    for (auto& u : Unsubscribers()) u();
    Unsubscribers().clear();
    if (inputActions) inputActions->Dispose();
    inputActions.reset();
    // Assigned in place, so a reference returned earlier by GetInputs stays valid and now shows
    // the defaults.
    inputs = Inputs{};
    mobileInputs = Inputs{};
    gyroUsed = false;
    logitechGear = -2;
}

}  // namespace TarnGame
