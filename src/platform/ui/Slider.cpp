/*
 * Keeps a number within a range and shows it through the anchors of an optional fill and handle.
 * Setters, range changes and pointer input all end in Set, which limits the value, refreshes the
 * visuals and then notifies if asked. Pointer input is first converted to a 0..1 fraction of the
 * area's length, flipped for reversed directions.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace TarnEngine {

void Slider::SetRange(float mn, float mx) {
    // Limits may be passed in either order; std::clamp in Set needs the lower one first.
    _min = std::min(mn, mx);
    _max = std::max(mn, mx);
    // Applies the new limits to the current value, which raises the event if that value has to
    // move.
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    _whole = whole;
    Set(_value, true);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) v = _min;
    v = std::clamp(v, _min, _max);
    if (_whole) v = std::round(v);
    bool changed = v != _value;
    _value = v;
    // Refreshed even when the value is the same, because a new range alters its fraction: 5 is
    // halfway in 0..10 but a quarter of 0..20.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of dividing by zero.
    return _max > _min ? (_value - _min) / (_max - _min) : 0;
}
void Slider::SetNormalizedValue(float n) {
    SetValue(_min + (_max - _min) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (RectTransform* f = fillRect.Get()) {
        Vec2 mn(0, 0), mx(1, 1);
        // A reversed fill grows from the far end: 0.3 spans 0.7..1 instead of 0..0.3.
        if (reverse)
            mn[axis] = 1 - n;
        else
            mx[axis] = n;
        f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handleRect.Get()) {
        Vec2 mn(0, 0), mx(1, 1);
        // Equal anchors pin the handle to a point on this axis, so its length there comes from its
        // own sizeDelta.
        mn[axis] = mx[axis] = reverse ? 1 - n : n;
        h->SetAnchors(mn, mx);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateDrag(const PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // The area the value maps onto: the parent of the fill (or handle), else the slider.
    RectTransform* area = nullptr;
    if (RectTransform* f = fillRect.Get()) area = f->parentRect();
    if (!area && handleRect) area = handleRect->parentRect();
    if (!area) area = gameObject()->GetComponent<RectTransform>();
    if (!area) return;
    Vec2 local = area->ScreenToLocal(e.position);
    UiRect r = area->rect();
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    float len = r.size()[axis];
    if (len <= 0) return;
    // Measured from the area's low edge, since rect() is relative to the pivot: in a -100..100
    // area, local 50 gives 150 / 200 = 0.75. Positions beyond the ends are clamped by
    // SetNormalizedValue.
    float n = (local[axis] - r.min()[axis]) / len;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base call comes first so that the press is recorded even when UpdateDrag returns early.
    Selectable::OnPointerDown(e);
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

}  // namespace TarnEngine
