#pragma once
// The touch area that orbits the driving camera: while the touch controls are on, each drag
// step goes to the registry's active camera. Off on desktop controls (it hides itself at start).
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace TarnGame {

class Tarn_MobileUIDrag : public TarnEngine::ComponentT<Tarn_MobileUIDrag>,
                          public TarnEngine::IDragHandler,
                          public TarnEngine::IEndDragHandler,
                          public TarnEngine::IPointerDownHandler {
public:
    bool isPressing = false;

    void Awake() override;
    void OnDrag(TarnEngine::PointerEventData& e) override;
    void OnEndDrag(TarnEngine::PointerEventData& e) override;
    void OnPointerDown(TarnEngine::PointerEventData&) override {}
    void OnDisable() override { isPressing = false; }
};

}  // namespace TarnGame
