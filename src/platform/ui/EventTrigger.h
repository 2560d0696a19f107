#pragma once
// Authored pointer events on any element: each fires with the pointer data when that event
// reaches the object. Like any drag handler it takes drags that start on or below it.
#include "platform/core/Component.h"
#include "platform/ui/AuthoredEvent.h"
#include "platform/ui/PointerEvents.h"

namespace TarnEngine {

class EventTrigger : public ComponentT<EventTrigger>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    AuthoredEvent<const PointerEventData&> pointerDown, pointerUp, pointerClick, pointerEnter, pointerExit,
        beginDrag, drag, endDrag;

    void OnPointerDown(PointerEventData& e) override { pointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { pointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { pointerClick.Invoke(e); }
    void OnPointerEnter(PointerEventData& e) override { pointerEnter.Invoke(e); }
    void OnPointerExit(PointerEventData& e) override { pointerExit.Invoke(e); }
    void OnBeginDrag(PointerEventData& e) override { beginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { drag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { endDrag.Invoke(e); }
};

}  // namespace TarnEngine
