/*
 * Finger events only record state: a press stores the wheel's centre and the starting angle, a
 * drag stores the touch position, and a lift clears the pressed flag. LateUpdate then calls Step
 * once a frame, which turns that state into the wheel angle, the image's rotation and the input
 * value. Awake has to find the event trigger before Wire can attach the handlers, and OnDestroy
 * detaches them.
 */
#include "controls/UISteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "vehicle/Settings.h"

namespace TarnGame {
using namespace TarnEngine;

// The result has no side: 30 degrees left and 30 degrees right of the top both give 30, so Step
// picks the sign from the finger's x. An offset of almost no length gives 0 instead of dividing by
// zero.
float UISteeringWheel::AngleFromUp(const Vec2& offset) {
    const double len = std::sqrt(double(offset.x) * offset.x + double(offset.y) * offset.y);
    if (len < 1e-15) return 0;
    const double c = std::clamp(double(offset.y) / len, -1.0, 1.0);
    return static_cast<float>(std::acos(c) * 180.0 / 3.14159265358979323846);
}

float UISteeringWheel::RoundedInput(float angle, float lock) {
    if (lock == 0) return 0;
    // Hundredths with banker's rounding; a small tolerance keeps float halves exact halves.
    const double h = double(angle) / double(lock) * 100.0;
    double fl = std::floor(h);
    const double frac = h - fl;
    double r;
    // With a lock of 270, an angle of 1.35 gives h = 0.5 and rounds to 0, while 4.05 gives 1.5 and
    // rounds to 2, so 0.02.
    if (std::abs(frac - 0.5) < 1e-6)
        r = std::fmod(fl, 2.0) == 0 ? fl : fl + 1;
    else
        r = std::round(h);
    return static_cast<float>(r / 100.0);
}

void UISteeringWheel::Awake() {
    if (!steeringWheelGameObject) steeringWheelGameObject = gameObject();
    GameObject* wheel = steeringWheelGameObject.Get();
    if (!steeringWheelTexture) steeringWheelTexture = wheel->GetComponent<Image>();
    if (!steeringWheelRect) steeringWheelRect = wheel->GetComponent<RectTransform>();
    if (!steeringWheelCanvasGroup) steeringWheelCanvasGroup = wheel->GetComponent<CanvasGroup>();
    if (!eventTrigger) eventTrigger = wheel->GetOrAddComponent<EventTrigger>();
    Wire();
}

void UISteeringWheel::Wire() {
    EventTrigger* t = eventTrigger.Get();
    if (!t) return;
    _down = t->pointerDown.AddListener([this](const PointerEventData& e) { PointerDown(e.position); });
    _drag = t->drag.AddListener([this](const PointerEventData& e) { Drag(e.position); });
    _end = t->endDrag.AddListener([this](const PointerEventData&) { EndDrag(); });
    // A tap without a drag never ends a drag; its lift releases the wheel as well.
    _up = t->pointerUp.AddListener([this](const PointerEventData&) { EndDrag(); });
}

// The handlers capture this, so they must leave the trigger before the component goes.
void UISteeringWheel::OnDestroy() {
    if (EventTrigger* t = eventTrigger.Get()) {
        t->pointerDown.RemoveListener(_down);
        t->drag.RemoveListener(_drag);
        t->endDrag.RemoveListener(_end);
        t->pointerUp.RemoveListener(_up);
    }
}

void UISteeringWheel::PointerDown(const Vec2& position) {
    steeringWheelPressed = true;
    steeringWheelTouchPos = position;
    // The centre is read only here and serves the whole drag; it must be current before the
    // starting angle is taken from it.
    if (RectTransform* r = steeringWheelRect.Get()) steeringWheelCenter = r->WorldRect().center();
    steeringWheelTempAngle = AngleFromUp(steeringWheelTouchPos - steeringWheelCenter);
}

void UISteeringWheel::Drag(const Vec2& position) {
    steeringWheelTouchPos = position;
}

void UISteeringWheel::EndDrag() {
    steeringWheelPressed = false;
}

void UISteeringWheel::Step(float dt) {
    if (steeringWheelPressed) {
        const Vec2 offset = steeringWheelTouchPos - steeringWheelCenter;
        steeringWheelNewAngle = AngleFromUp(offset);
        if (glm::length(offset) > steeringWheelCenterDeadZoneRadius) {
            const float change = steeringWheelNewAngle - steeringWheelTempAngle;
            // Clockwise is positive. Right of the centre a clockwise move raises the angle from
            // the top, left of it the angle falls, so the change is negated there.
            steeringWheelAngle += steeringWheelTouchPos.x > steeringWheelCenter.x ? change : -change;
        }
        steeringWheelAngle =
            std::clamp(steeringWheelAngle, -steeringWheelMaximumsteerAngle, steeringWheelMaximumsteerAngle);
        // Updated inside the dead zone too, so the wheel doesn't jump when the finger leaves it.
        steeringWheelTempAngle = steeringWheelNewAngle;
    } else {
        const float speed = std::abs(steeringWheelResetPosSpeed);
        // At speed 20 and 0.01 s frames, 90 degrees goes 70, 50, 30, 10, and then straight to 0
        // because 10 is below 20.
        if (std::abs(steeringWheelAngle) < speed)
            steeringWheelAngle = 0;
        else {
            const float step = steeringWheelResetPosSpeed * dt * 100;
            steeringWheelAngle = steeringWheelAngle > 0 ? std::max(0.0f, steeringWheelAngle - step)
                                                        : std::min(0.0f, steeringWheelAngle + step);
        }
    }
    if (RectTransform* r = steeringWheelRect.Get())
        r->transform()->SetLocalEulerAngles({0, 0, -steeringWheelAngle});
    input = RoundedInput(steeringWheelAngle, steeringWheelMaximumsteerAngle);
}

void UISteeringWheel::LateUpdate() {
    GameObject* wheel = steeringWheelGameObject.Get();
    if (!wheel) return;
    if (Settings::Instance()->mobileController != Settings::MobileController::SteeringWheel) {
        // The component's own object stays active, since switching it off would also stop the
        // LateUpdate that shows the wheel again.
        if (wheel->activeSelf() && wheel != gameObject()) wheel->SetActive(false);
        return;
    }
    if (!wheel->activeSelf()) wheel->SetActive(true);
    Step(Time::deltaTime());
}

void UISteeringWheel::OnDisable() {
    steeringWheelPressed = false;
    input = 0;
}

}  // namespace TarnGame
