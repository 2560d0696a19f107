/*
 * Collects throttle, steer and handbrake from keys, the touch axis or the button hooks and passes
 * them to the legacy car once per Update. Begin settles the input mode and looks up the car at the
 * end of the starting frame. Until a car is found Update does nothing, but the hooks already store
 * their values, and those reach the car with the first Move.
 */
#include "vehicle/legacy/InputSystem.h"

#include "flow/PrefsKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "vehicle/legacy/VehicleController2017.h"

namespace TarnGame {

namespace Engine = TarnEngine;

void InputSystem::HandBrake() {
    // Empty until Begin has found the car, in which case the hook gives 0.
    Engine::Rigidbody* body = _controllerRB.Get();
    motorInput = body && body->IsSleeping() ? -1.0f : 0.0f;
}

Engine::Routine InputSystem::Begin() {
    if (autoSwitch) controllType = InputType::Mobile;
    if (Engine::GameObject* arrows = arrowKeys.Get()) {
        // 0 steer, 1 arrows, 3 keyboard; anything else is damaged and shows no arrows.
        const int type = Engine::PlayerPrefs::GetInt(std::string(PrefsKeys::LegacyControlType), 0);
        if (type != 0 && type != 1 && type != 3)
            Engine::Log::Warning("stored LegacyControlType " + std::to_string(type) +
                                 " is not 0 (steer), 1 (arrows) or 3 (keyboard); the arrows stay hidden");
        arrows->SetActive(type == 1);
    }
    // Searching at the end of the frame also finds a car created earlier in the same frame.
    co_await Engine::EndOfFrame();
    if (auto* found = Engine::Runtime::Get().FindObjectOfType<VehicleController2017>()) {
        controller = found;
        _controllerRB = found->gameObject()->GetComponent<Engine::Rigidbody>();
    }
}

void InputSystem::Update() {
    VehicleController2017* target = controller.Get();
    if (!target) return;
    const Engine::InputSystem* keys = Engine::InputSystem::Instance();
    if (controllType == InputType::Keyboard) {
        if (keys) {
            // All or nothing: an axis of 0.2 already gives full throttle, and a negative one gives
            // 0.
            motorInput = keys->GetAxis("Vertical") > 0 ? 1.0f : 0.0f;
            steerInput = keys->GetAxis("Horizontal");
        }
    } else if (touchHorizontal) {
        steerInput = touchHorizontal();
    }
    // The button and Space both count in either input mode.
    handBrake = _brakeButton || (keys && keys->GetKey(SDL_SCANCODE_SPACE));
    if (keys && keys->GetKeyDown(SDL_SCANCODE_C) && nextCamera) nextCamera();
    target->Move(motorInput, steerInput, handBrake);
}

}  // namespace TarnGame
