/*
 * Turns a held button or slider into an input from 0 to 1. Pointer events only set the pressed
 * flag and remember the finger; LateUpdate derives the value from them each frame.
 */
#include "controls/UIController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "vehicle/Settings.h"

namespace TarnGame {
using namespace TarnEngine;

float UIController::sensitivity() {
    return Settings::Instance()->UIButtonSensitivity;
}
float UIController::gravity() {
    return Settings::Instance()->UIButtonGravity;
}

void UIController::Awake() {
    if (!button) button = gameObject()->GetComponent<Button>();
    if (!slider) slider = gameObject()->GetComponent<Slider>();
}

void UIController::LateUpdate() {
    // A control disabled while held is released at once, so no input sticks.
    if (Button* b = button.Get(); b && !b->interactable()) {
        pressing = false;
        input = 0;
        return;
    }
    if (Slider* s = slider.Get()) {
        if (!s->interactable()) {
            pressing = false;
            input = 0;
            s->SetValueWithoutNotify(0);
            return;
        }
        // A slider gives its value directly and springs back to 0 on release, without notifying
        // its listeners.
        input = pressing ? s->value() : 0.0f;
        s->SetValueWithoutNotify(input);
    } else {
        // A button ramps instead: with a sensitivity of 5 it would reach full input in 0.2 s.
        input += (pressing ? sensitivity() : -gravity()) * Time::deltaTime();
    }
    input = std::clamp(input, 0.0f, 1.0f);
}

void UIController::OnDisable() {
    input = 0;
    pressing = false;
    // One below the mouse id means that no pointer is held.
    _pointer = kMousePointer - 1;
}

void UIController::OnPointerDown(PointerEventData& e) {
    pressing = true;
    _pointer = e.pointerId;
}

void UIController::OnPointerUp(PointerEventData& e) {
    // Another finger lifting elsewhere never releases this one.
    if (e.pointerId != _pointer && _pointer >= kMousePointer) return;
    pressing = false;
    _pointer = kMousePointer - 1;
}

}  // namespace TarnGame
