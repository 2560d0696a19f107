#include "controls/UIJoystick.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace TarnGame {
using namespace TarnEngine;

void UIJoystick::Start() {
    if (!backgroundSprite) backgroundSprite = gameObject()->GetComponent<RectTransform>();
    if (RectTransform* bg = backgroundSprite.Get()) joystickPosition = bg->WorldRect().center();
}

void UIJoystick::DragTo(const Vec2& position) {
    RectTransform* bg = backgroundSprite.Get();
    if (!bg) return;
    // Re-read each drag: the layout may have moved or resized the pad since start.
    joystickPosition = bg->WorldRect().center();
    const Vec2 d = position - joystickPosition;
    const float r = bg->WorldRect().width * 0.5f;
    const float len = glm::length(d);
    if (len > r)
        inputVector = len > 0.00001f ? d / len : Vec2(0);
    else
        inputVector = r > 0 ? d / r : Vec2(0);
    if (RectTransform* h = handleSprite.Get()) {
        // The handle is placed in canvas units: scale the pixel radius back by the canvas scale.
        const float scale = bg->sizeDelta().x > 0 ? bg->WorldRect().width / bg->sizeDelta().x : 1.0f;
        h->SetAnchoredPosition(inputVector * (r / (scale > 0 ? scale : 1.0f)));
    }
}

void UIJoystick::Release() {
    inputVector = Vec2(0);
    if (RectTransform* h = handleSprite.Get()) h->SetAnchoredPosition(Vec2(0));
}

void UIJoystick::OnDrag(PointerEventData& e) {
    DragTo(e.position);
}
void UIJoystick::OnPointerUp(PointerEventData&) {
    Release();
}
void UIJoystick::OnDisable() {
    Release();
}

}  // namespace TarnGame
