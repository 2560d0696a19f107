#pragma once
// The on-screen joystick: a drag from the background's centre gives a vector, the offset over
// the radius (half the background's width) inside it and the unit direction beyond it; the
// handle follows. Lifting the finger (or hiding it) puts it back at rest. Screen pixels.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace TarnEngine {
class RectTransform;
}

namespace TarnGame {

class UIJoystick : public TarnEngine::ComponentT<UIJoystick>,
                   public TarnEngine::IDragHandler,
                   public TarnEngine::IPointerUpHandler,
                   public TarnEngine::IPointerDownHandler {
public:
    TarnEngine::Ref<TarnEngine::RectTransform> backgroundSprite, handleSprite;
    TarnEngine::Vec2 inputVector{0, 0};
    TarnEngine::Vec2 joystickPosition{0, 0};  // screen position of the background's centre

    float inputHorizontal() const { return inputVector.x; }
    float inputVertical() const { return inputVector.y; }

    void Start() override;
    void OnDisable() override;
    void OnDrag(TarnEngine::PointerEventData& e) override;
    void OnPointerUp(TarnEngine::PointerEventData& e) override;
    void OnPointerDown(TarnEngine::PointerEventData&) override {}
    // The drag step for a finger at `position` (screen pixels).
    void DragTo(const TarnEngine::Vec2& position);
    void Release();
};

}  // namespace TarnGame
