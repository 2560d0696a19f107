#pragma once
// Pointer events and the handler interfaces widgets implement. A component receives an event
// when it is enabled on an active object and is the nearest handler of that kind on the
// object under the pointer or its ancestors. Positions in screen pixels, lower-left origin.
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace TarnEngine {

class GameObject;

// Pointer ids: the mouse is kMousePointer; touch fingers use their finger index (0, 1, ...).
constexpr int kMousePointer = -1;

struct PointerEventData {
    int pointerId = kMousePointer;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};  // since the previous event of this pointer
    Vec2 pressPosition{0, 0};
    Vec2 scrollDelta{0, 0};
    Ref<GameObject> pointerEnter;     // hovered object (the raycast hit)
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // the raycast hit at press time
    Ref<GameObject> pointerDrag;      // the object that takes drags
    Ref<GameObject> pointerCurrentRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // handlers may clear it in OnInitializePotentialDrag
    bool pressed = false;
    int clickCount = 0;
    double clickTime = 0;  // real seconds
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace TarnEngine
