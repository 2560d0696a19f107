#pragma once
// The legacy car's input: the keyboard (forward only, steering, Space handbrake, C camera) or
// on-screen buttons bound to the hooks below. On start it finds the first legacy car in the scene
// and every frame copies motor, steer and handbrake into it.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace TarnEngine {
class GameObject;
class Rigidbody;
}  // namespace TarnEngine

namespace TarnGame {

class VehicleController2017;

class InputSystem : public TarnEngine::ComponentT<InputSystem> {
public:
    enum class InputType { Keyboard = 0, Mobile = 1 };

    InputType controllType = InputType::Keyboard;
    bool autoSwitch = false;                            // start in Mobile mode
    TarnEngine::Ref<TarnEngine::GameObject> arrowKeys;  // shown when "LegacyControlType" is 1
    // The camera key's action: the scene's camera manager steps to its next camera.
    std::function<void()> nextCamera;
    // The touch layer's "Horizontal" axis, when the scene's controls publish one; without it the
    // steer buttons' value stands in Mobile mode.
    std::function<float()> touchHorizontal;
    TarnEngine::Event<> OnSkidEnable;

    // On-screen button hooks.
    void ThrottleForward() { motorInput = 1; }
    void ThrottleBackwards() { motorInput = -1; }
    void HandBrake();  // −1 on a body at rest (asleep), else 0
    void ThrottleRelease() { motorInput = 0; }
    void Steer(bool right) { steerInput = right ? 1.0f : -1.0f; }
    void SteerRelease() {
        if (controllType == InputType::Mobile) steerInput = 0;
    }
    void Brake(bool on) { _brakeButton = on; }
    void SendSkidEnable() { OnSkidEnable.Raise(); }

    VehicleController2017* car() const { return controller.Get(); }
    float motor() const { return motorInput; }
    float steer() const { return steerInput; }
    bool handBrakeHeld() const { return handBrake; }

    void Start() override { StartRoutine(Begin()); }
    void Update() override;

private:
    TarnEngine::Routine Begin();

    TarnEngine::Ref<VehicleController2017> controller;
    TarnEngine::Ref<TarnEngine::Rigidbody> _controllerRB;
    float motorInput = 0, steerInput = 0;
    bool handBrake = false;
    bool _brakeButton = false;  // the on-screen handbrake, held
    bool reversing = false;     // never set
};

}  // namespace TarnGame
