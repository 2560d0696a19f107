#pragma once
// One on-screen driving control: a button whose value ramps toward 1 while a finger holds it
// and back toward 0 when released (the settings' UIButtonSensitivity and UIButtonGravity, per
// second), or, with a slider on the same object, an analogue control that reads the slider
// while held and snaps back to 0. A greyed button or slider reads 0. Value 0..1.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace TarnEngine {
class Button;
class Slider;
}  // namespace TarnEngine

namespace TarnGame {

class UIController : public TarnEngine::ComponentT<UIController>,
                     public TarnEngine::IPointerDownHandler,
                     public TarnEngine::IPointerUpHandler {
public:
    bool pressing = false;
    TarnEngine::Ref<TarnEngine::Button> button;
    float input = 0;
    TarnEngine::Ref<TarnEngine::Slider> slider;

    static float sensitivity();  // per second
    static float gravity();      // per second

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(TarnEngine::PointerEventData& e) override;
    void OnPointerUp(TarnEngine::PointerEventData& e) override;

private:
    int _pointer = TarnEngine::kMousePointer - 1;  // the finger holding it; none below the mouse id
};

}  // namespace TarnGame
