#pragma once
// Layout of a UI element inside its parent's rectangle:
//   anchors (anchorMin/anchorMax, 0..1 of the parent's rect) fix a reference region;
//   sizeDelta is the size beyond that region (the size itself when the anchors meet);
//   pivot (0..1 of the own rect) is the point the element's transform sits on;
//   anchoredPosition is the pivot's offset from the anchor reference point.
// The element's Transform carries the result (localPosition x, y), so tweens that move,
// scale or rotate the transform move the element; anchoredPosition reads back what they did.
// When the parent's size changes the anchored position is kept. Units: canvas units (the
// root canvas scales them to pixels).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace TarnEngine {

class Canvas;

class RectTransform : public ComponentT<RectTransform> {
public:
    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    Vec2 pivot() const { return _pivot; }
    Vec2 sizeDelta() const { return _sizeDelta; }
    Vec2 anchoredPosition() const;
    Vec2 offsetMin() const;  // lower-left corner relative to the lower-left anchor
    Vec2 offsetMax() const;  // upper-right corner relative to the upper-right anchor

    void SetAnchorMin(const Vec2& v) { Assign(_anchorMin, v); }
    void SetAnchorMax(const Vec2& v) { Assign(_anchorMax, v); }
    void SetAnchors(const Vec2& mn, const Vec2& mx) { Assign(_anchorMin, mn), Assign(_anchorMax, mx); }
    void SetPivot(const Vec2& v) { Assign(_pivot, v); }
    void SetSizeDelta(const Vec2& v) { Assign(_sizeDelta, v); }
    void SetAnchoredPosition(const Vec2& v);
    void SetOffsetMin(const Vec2& v);
    void SetOffsetMax(const Vec2& v);
    // Sets the size along one axis (0 x, 1 y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors, pivot, position and size in one call (canvas units).
    void Set(const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& pivot, const Vec2& anchoredPosition,
             const Vec2& sizeDelta);
    void Stretch(float inset = 0);  // fill the parent, inset on every side

    // The own rectangle in local space, relative to the pivot.
    UiRect rect() const;
    Vec2 size() const { return rect().size(); }
    RectTransform* parentRect() const;

    // World corners: lower-left, upper-left, upper-right, lower-right. On a screen canvas
    // world units are screen pixels from the lower-left corner of the screen.
    void GetWorldCorners(Vec3 corners[4]) const;
    UiRect WorldRect() const;  // bounds of the world corners
    Vec2 WorldCenter() const;
    // The screen point in local space (relative to the pivot); exact under scale and z-rotation.
    Vec2 ScreenToLocal(const Vec2& screenPoint) const;
    bool ContainsScreenPoint(const Vec2& screenPoint) const {
        return rect().Contains(ScreenToLocal(screenPoint));
    }

    // Brings this element's (and its ancestors') transforms up to date with the layout.
    void RefreshChain() const;
    // Updates the transform after a parent size, anchor or pivot change. Internal to the layout.
    void Refresh() const;

    static RectTransform* Of(const GameObject* go);

    // While one is alive, rect() remembers each element's size until an anchor, pivot or size
    // anywhere changes or the hierarchy does: a layout pass or a hit test then reads every
    // parent's size once instead of walking up to the canvas from each child. The canvas size
    // (screen size, scaler fields) must not change while a pass is open; nothing in layout,
    // hit testing or drawing changes it. Passes nest.
    class Pass {
    public:
        Pass();
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
    };

private:
    void Assign(Vec2& field, const Vec2& v) {
        if (field == v) return;
        field = v;
        ++s_geometry;
    }
    Vec2 ComputeSize() const;
    static inline unsigned long long s_geometry = 1;  // bumped by every anchor, pivot or size change
    static inline unsigned long long s_pass = 0;      // the open pass's number
    static inline int s_passDepth = 0;

    Vec2 AnchorReference() const;  // in the parent's local space
    // The parent's RectTransform and this object's canvas when it is a root canvas, looked up
    // again only after the hierarchy changed (GameObject::HierarchyEpoch): every rect() reads
    // them at each level up to the canvas.
    void RefreshLinks() const;
    Canvas* RootCanvas() const;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};
    mutable Vec2 _appliedReference{0, 0};  // anchor reference the transform was placed against
    mutable bool _placed = false;
    mutable unsigned long long _linksEpoch = 0;  // 0: not looked up yet
    mutable RectTransform* _parentRect = nullptr;
    mutable Canvas* _rootCanvas = nullptr;
    // The size rect() last gave inside pass _sizePass, valid while the geometry and the
    // hierarchy are as they were then.
    mutable Vec2 _size{0};
    mutable unsigned long long _sizePass = 0, _sizeGeometry = 0, _sizeEpoch = 0;
};

}  // namespace TarnEngine
