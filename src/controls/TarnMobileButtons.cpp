/*
 * Turns the on-screen controls into one input record for the player's car. Each Update applies the
 * stored choices, shows or hides the whole pad if the mobile switch changed, lets Layout correct
 * what the current layout shows, and then reads the controls and writes the record. Reading comes
 * after Layout because a control's value depends on whether it is visible. The pad is shown only
 * once a player vehicle is registered, while hiding it needs none.
 */
#include "controls/TarnMobileButtons.h"

#include <algorithm>

#include "controls/InputManager.h"
#include "controls/StoredControls.h"
#include "controls/UIController.h"
#include "controls/UIJoystick.h"
#include "controls/UISteeringWheel.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/Settings.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame {
using namespace TarnEngine;
using Layout_ = Settings::MobileController;

Inputs& TarnMobileButtons::mobileInputs() {
    return InputManager::mobileInputs;
}

float TarnMobileButtons::GetInput(UIController* button) {
    // Tests the whole hierarchy, so a button under a hidden parent also reads 0, whatever value it
    // still holds.
    if (!button || !button->gameObject()->activeInHierarchy()) return 0;
    return button->input;
}

void TarnMobileButtons::Show(UIController* c, bool show) {
    if (c) Show(c->gameObject(), show);
}

void TarnMobileButtons::Show(GameObject* go, bool show) {
    // Layout asks for the same states every frame, so SetActive is called only when the object's
    // own flag differs.
    if (go && go->activeSelf() != show) go->SetActive(show);
}

void TarnMobileButtons::Awake() {
    if (Application::touchInput()) StoredControls::EnableTouch();
}

void TarnMobileButtons::OnEnable() {
    // The callback holds this object's pointer, so OnDisable has to unsubscribe it.
    _vehicleSub = SceneManagerController::OnVehicleChanged.Subscribe([this] { CheckMobileButtons(); });
}

void TarnMobileButtons::OnDisable() {
    SceneManagerController::OnVehicleChanged.Unsubscribe(_vehicleSub);
    _vehicleSub = 0;
    Tilt(false);
}

void TarnMobileButtons::Start() {
    // Layout moves the brake to the left button's place for tilt steering, so its own place must
    // be saved before the first such move.
    if (UIController* b = brakeButton.Get()) orgBrakeButtonPos = b->transform()->localPosition();
    CheckMobileButtons();
}

void TarnMobileButtons::CheckMobileButtons() {
    // Hiding needs no car: without this a pad built before the player's car (or while its change
    // went unheard) kept every layout's controls as built, all shown at once on a desk.
    if (!Settings::Instance()->mobileControllerEnabled) {
        _shownEnabled = false;
        _applied = true;
        DisableButtons();
        return;
    }
    auto* registry = SceneManagerController::Existing();
    // Leaves _shownEnabled and _applied as they were, so before the first showing Update tries
    // again every frame until there is a car.
    if (!registry || !registry->activePlayerVehicle) return;
    _shownEnabled = true;
    _applied = true;
    EnableButtons();
}

// Shows controls of several layouts at once; the next Layout call hides those that do not belong
// to the current one.
void TarnMobileButtons::EnableButtons() {
    Show(gasButton.Get(), true);
    Show(leftButton.Get(), true);
    Show(rightButton.Get(), true);
    Show(brakeButton.Get(), true);
    if (UISteeringWheel* w = steeringWheel.Get()) Show(w->gameObject(), true);
    Show(handbrakeButton.Get(), true);
    if (UIJoystick* j = joystick.Get()) Show(j->gameObject(), true);
    Show(NOSButton.Get(), canUseNos);
    Show(NOSButtonSteeringWheel.Get(), canUseNos);
    Show(dragArea.Get(), true);
}

void TarnMobileButtons::DisableButtons() {
    for (UIController* c :
         {gasButton.Get(), gradualGasButton.Get(), leftButton.Get(), rightButton.Get(), brakeButton.Get(),
          handbrakeButton.Get(), NOSButton.Get(), NOSButtonSteeringWheel.Get()})
        Show(c, false);
    if (UISteeringWheel* w = steeringWheel.Get()) Show(w->gameObject(), false);
    if (UIJoystick* j = joystick.Get()) Show(j->gameObject(), false);
    Show(gearButton.Get(), false);
    Show(dragArea.Get(), false);
}

void TarnMobileButtons::Tilt(bool on) {
    if (on && !InputManager::gyroUsed) InputManager::gyroUsed = true;
    if (!on && InputManager::gyroUsed) InputManager::gyroUsed = false;
    // Cleared even when the flag is already off, because Update adds gyroInput to the steering in
    // every layout.
    if (!on) gyroInput = 0;
}

void TarnMobileButtons::Layout(float dt) {
    const Settings* s = Settings::Instance();
    UIController* brake = brakeButton.Get();
    UIController* left = leftButton.Get();
    GameObject* wheel = steeringWheel ? steeringWheel->gameObject() : nullptr;
    GameObject* stick = joystick ? joystick->gameObject() : nullptr;
    auto restoreBrake = [&] {
        if (brake) brake->transform()->SetLocalPosition(orgBrakeButtonPos);
    };
    switch (s->mobileController) {
        case Layout_::TouchScreen:
            Tilt(false);
            Show(wheel, false);
            Show(stick, false);
            Show(NOSButton.Get(), canUseNos);
            // A hidden left button is the sign that another layout was in force, perhaps tilt,
            // which moves the brake. Testing it restores the brake on the change and not every
            // frame.
            if (left && !left->gameObject()->activeSelf()) {
                restoreBrake();
                Show(left, true);
            }
            Show(rightButton.Get(), true);
            break;
        case Layout_::Gyro: {
            Tilt(true);
            const float ax = InputSystem::Instance() ? InputSystem::Instance()->acceleration().x : 0.0f;
            // Closes part of the gap to the scaled reading. With a 0.02 s frame the factor is 0.1,
            // so a target of 1 takes the value from 0 to 0.1, then to 0.19. Without an input
            // system the target is 0 and the steering drifts back to centre.
            gyroInput += (ax * s->gyroSensitivity - gyroInput) * std::clamp(5 * dt, 0.0f, 1.0f);
            // The left button is hidden in this layout, so the brake takes its place.
            if (brake && left) brake->transform()->SetLocalPosition(left->transform()->localPosition());
            Show(wheel, false);
            Show(stick, false);
            Show(NOSButton.Get(), canUseNos);
            Show(left, false);
            Show(rightButton.Get(), false);
            break;
        }
        case Layout_::SteeringWheel:
            Tilt(false);
            // As with the left button above, the wheel being hidden marks the change of layout,
            // the moment to put the brake back.
            if (wheel && !wheel->activeSelf()) {
                Show(wheel, true);
                restoreBrake();
            }
            Show(NOSButton.Get(), false);
            Show(NOSButtonSteeringWheel.Get(), canUseNos);
            Show(stick, false);
            Show(left, false);
            Show(rightButton.Get(), false);
            break;
        case Layout_::Joystick:
            Tilt(false);
            Show(wheel, false);
            Show(NOSButton.Get(), canUseNos);
            if (stick && !stick->activeSelf()) {
                Show(stick, true);
                restoreBrake();
            }
            Show(left, false);
            Show(rightButton.Get(), false);
            break;
    }
    // EnableButtons shows both nitrous buttons, so the wheel layout's own one has to be hidden in
    // the other layouts.
    if (s->mobileController != Layout_::SteeringWheel) Show(NOSButtonSteeringWheel.Get(), false);
}

void TarnMobileButtons::Update() {
    StoredControls::Apply();
    // A finger on the screen means a touch device: the touch controls take over.
    if (InputSystem* in = InputSystem::Instance(); in && !in->touches().empty())
        StoredControls::EnableTouch();
    const Settings* s = Settings::Instance();
    // Covers both a pad never shown or hidden yet and a switch flipped since, including by the two
    // StoredControls calls above.
    if (!_applied || s->mobileControllerEnabled != _shownEnabled) CheckMobileButtons();
    if (!s->mobileControllerEnabled) return;

    Layout(Time::deltaTime());
    throttleInput = GetInput(gasButton.Get()) + GetInput(gradualGasButton.Get());
    brakeInput = GetInput(brakeButton.Get());
    leftInput = GetInput(leftButton.Get());
    rightInput = GetInput(rightButton.Get());
    handbrakeInput = GetInput(handbrakeButton.Get());
    // Both buttons feed one value; 1 from each still gives 1.
    boostInput = std::clamp(GetInput(NOSButton.Get()) + GetInput(NOSButtonSteeringWheel.Get()), 0.0f, 1.0f);
    // A hidden wheel or joystick steers nothing, whatever it read when it was hidden.
    UISteeringWheel* w = steeringWheel.Get();
    steeringWheelInput = w && w->gameObject()->activeInHierarchy() ? w->input : 0.0f;
    UIJoystick* j = joystick.Get();
    joystickInput = j && j->gameObject()->activeInHierarchy() ? j->inputHorizontal() : 0.0f;

    auto* registry = SceneManagerController::Existing();
    Tarn_CarController* car = registry ? registry->activePlayerVehicle.Get() : nullptr;
    if (!car) return;
    // Layout has already run this frame, so the nitrous buttons follow a change of car one frame
    // later.
    canUseNos = car->useNOS;
    Inputs& r = mobileInputs();
    r.throttleInput = throttleInput;
    r.brakeInput = brakeInput;
    // Right counts positive and left negative, so both held at 1 cancel out. Sources of other
    // layouts add 0, being hidden or, for tilt, cleared. The sum is not clamped here.
    r.steerInput = rightInput - leftInput + steeringWheelInput + gyroInput + joystickInput;
    r.handbrakeInput = handbrakeInput;
    r.boostInput = boostInput;
}

}  // namespace TarnGame
