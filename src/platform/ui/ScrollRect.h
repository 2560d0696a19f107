#pragma once
// A viewport over a larger content rect, moved by dragging, the wheel or scrollbars. On
// release the content keeps its velocity and slows down (inertia); dragged past an edge it
// stretches with resistance and springs back (Elastic), stops at the edge (Clamped) or goes
// anywhere (Unrestricted). Buttons inside still get clicks unless the press became a drag.
// The content should be a direct child of the viewport. Real-time (unscaled) seconds.
#include "platform/ui/AuthoredEvent.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiRect.h"

#include "platform/core/Component.h"

namespace TarnEngine {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public ComponentT<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this element
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 40;     // canvas units per wheel notch
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    AuthoredEvent<Vec2> onValueChanged;  // normalized position

    Vec2 velocity() const { return _velocity; }
    void SetVelocity(const Vec2& v) { _velocity = v; }
    bool isDragging() const { return _dragging; }
    // 0..1 per axis: x 0 left edge shown, y 0 bottom edge shown (1 the top).
    Vec2 normalizedPosition();
    void SetNormalizedPosition(const Vec2& p);
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedAxis(x, 0); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedAxis(y, 1); }
    void StopMovement() { _velocity = {0, 0}; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    RectTransform* View() const;
    void UpdateBounds();
    Vec2 CalculateOffset(const Vec2& delta) const;
    void SetContentPosition(Vec2 p);
    void SetNormalizedAxis(float v, int axis);
    void UpdateScrollbars();
    void HookScrollbars();
    void UnhookScrollbars();

    Vec2 _velocity{0, 0};
    bool _dragging = false;
    Vec2 _pointerStart{0, 0};
    Vec2 _contentStart{0, 0};
    Vec2 _prevPosition{0, 0};
    Vec2 _lastNormalized{-1, -1};
    UiRect _view, _contentBounds;
    ListenerId _hListener = 0, _vListener = 0;
    Ref<Scrollbar> _hookedH, _hookedV;
    bool _updatingBars = false;
};

}  // namespace TarnEngine
