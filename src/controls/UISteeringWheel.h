#pragma once
// The on-screen steering wheel: a finger on the wheel image turns it by the change of its angle
// around the wheel's centre (outside a small dead zone), up to the lock either way; released,
// it returns to the centre. `input` = angle ÷ lock, to two decimals. Shown only in the
// SteeringWheel touch layout. Angles in degrees, positions in screen pixels.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class CanvasGroup;
class EventTrigger;
class Image;
class RectTransform;
}  // namespace TarnEngine

namespace TarnGame {

class UISteeringWheel : public TarnEngine::ComponentT<UISteeringWheel> {
public:
    float input = 0;  // −1..1
    float steeringWheelMaximumsteerAngle = 270;
    float steeringWheelResetPosSpeed = 20;  // degrees per 1/100 s
    float steeringWheelCenterDeadZoneRadius = 5;
    TarnEngine::Ref<TarnEngine::EventTrigger> eventTrigger;
    float steeringWheelAngle = 0;
    TarnEngine::Ref<TarnEngine::CanvasGroup> steeringWheelCanvasGroup;
    TarnEngine::Vec2 steeringWheelCenter{0, 0};
    TarnEngine::Vec2 steeringWheelTouchPos{0, 0};
    TarnEngine::Ref<TarnEngine::GameObject> steeringWheelGameObject;  // the wheel image's object
    bool steeringWheelPressed = false;
    TarnEngine::Ref<TarnEngine::RectTransform> steeringWheelRect;
    float steeringWheelTempAngle = 0, steeringWheelNewAngle = 0;
    TarnEngine::Ref<TarnEngine::Image> steeringWheelTexture;

    // Degrees 0..180 between straight up and the finger's offset from the centre.
    static float AngleFromUp(const TarnEngine::Vec2& offset);
    // angle ÷ lock to two decimals, exact halves to the even hundredth.
    static float RoundedInput(float angle, float lock);

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Finger events (wired to the wheel's event trigger on creation); screen pixels.
    void PointerDown(const TarnEngine::Vec2& position);
    void Drag(const TarnEngine::Vec2& position);
    void EndDrag();
    // One frame of the wheel (the LateUpdate step while its layout is on).
    void Step(float dt);

private:
    void Wire();
    std::uint64_t _down = 0, _drag = 0, _end = 0, _up = 0;
};

}  // namespace TarnGame
