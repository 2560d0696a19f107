#pragma once
// The touch driving controls: reads the on-screen buttons, the steering wheel, the joystick
// or the phone's tilt every frame, per the touch layout in force (Settings::mobileController),
// and writes the input layer's mobile record. Shows the controls of the layout only, and the
// nitrous button only for a car that has nitrous. A control reads 0 while it is hidden, so a
// layout change under a finger leaves no steering behind.
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "vehicle/Inputs.h"
#include "vehicle/Tarn_Core.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame {

class UIController;
class UISteeringWheel;
class UIJoystick;

class TarnMobileButtons : public TarnEngine::ComponentT<TarnMobileButtons, Tarn_Core> {
public:
    // The record the input layer copies while the touch controls are on.
    static Inputs& mobileInputs();

    TarnEngine::Ref<UIController> gasButton, gradualGasButton, brakeButton, leftButton, rightButton,
        handbrakeButton, NOSButton, NOSButtonSteeringWheel;
    TarnEngine::Ref<TarnEngine::GameObject> gearButton;
    TarnEngine::Ref<UISteeringWheel> steeringWheel;
    TarnEngine::Ref<UIJoystick> joystick;
    TarnEngine::Ref<TarnEngine::GameObject>
        dragArea;  // the camera's touch orbit area, shown with the buttons

    float boostInput = 1;
    float brakeInput = 0, gyroInput = 0, handbrakeInput = 0, joystickInput = 0, leftInput = 0, rightInput = 0,
          steeringWheelInput = 0, throttleInput = 0;
    bool canUseNos = false;
    TarnEngine::Vec3 orgBrakeButtonPos{0};

    void CheckMobileButtons();
    void EnableButtons();
    void DisableButtons();
    static float GetInput(UIController* button);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void Layout(float dt);
    void Tilt(bool on);
    static void Show(UIController* c, bool show);
    static void Show(TarnEngine::GameObject* go, bool show);
    TarnEngine::SubscriptionId _vehicleSub = 0;
    bool _shownEnabled = false;  // the mobile switch the buttons were last shown for
    bool _applied = false;       // whether the buttons were shown or hidden for it at all
};

}  // namespace TarnGame
