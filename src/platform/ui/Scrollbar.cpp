/*
 * Turns a value and a size, both 0..1, into the anchors of a handle inside its track, and turns
 * pointer positions back into values. Changes of value go through Set, which cleans the number,
 * moves the handle and then notifies if asked. Pointer presses and drags reach it through ValueAt,
 * which relies on the grab offset stored at press time.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace TarnEngine {

int Scrollbar::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}
bool Scrollbar::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

RectTransform* Scrollbar::Track() const {
    if (handleRect)
        if (RectTransform* p = handleRect->parentRect()) return p;
    return gameObject()->GetComponent<RectTransform>();
}

void Scrollbar::SetValue(float v) {
    Set(v, true);
}
void Scrollbar::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Scrollbar::SetSize(float s) {
    _size = std::clamp(std::isnan(s) ? 0.0f : s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    if (std::isnan(v)) v = 0;
    v = std::clamp(v, 0.0f, 1.0f);
    // With 5 steps the value snaps to quarters: 0.3 becomes round(1.2) / 4 = 0.25.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    bool changed = v != _value;
    _value = v;
    // The handle is moved before listeners run, and even when the value is unchanged.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.Get();
    if (!h) return;
    int axis = Axis();
    // The value covers only the room the handle leaves free. Value 0.5 with size 0.2 starts at 0.4
    // and ends at 0.6; reversed, value 0 starts at 0.8.
    float start = _value * (1 - _size);
    if (Reversed()) start = 1 - _size - start;
    Vec2 mn(0, 0), mx(1, 1);
    mn[axis] = start;
    mx[axis] = start + _size;
    h->SetAnchors(mn, mx);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Scrollbar::ValueAt(const Vec2& screen) const {
    RectTransform* track = Track();
    if (!track) return _value;
    int axis = Axis();
    UiRect r = track->rect();
    float len = r.size()[axis];
    float handleLen = len * _size;
    float room = len - handleLen;
    // A handle that fills the track has nowhere to go, so the value stays and the division by zero
    // is avoided.
    if (room <= 0) return _value;
    float local = track->ScreenToLocal(screen)[axis] - _grabOffset;
    // Maps the handle's centre, not its edge: on a -50..50 track with size 0.2, local 0 gives (0 +
    // 50 - 10) / 80 = 0.5.
    float n = (local - r.min()[axis] - handleLen * 0.5f) / room;
    return Reversed() ? 1 - n : n;
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    _grabOffset = 0;
    if (RectTransform* h = handleRect.Get(); h && h->ContainsScreenPoint(e.position)) {
        // Grabbed the handle: keep the grab point under the pointer.
        RectTransform* track = Track();
        int axis = Axis();
        Vec2 centre = track->ScreenToLocal(h->WorldCenter());
        // ValueAt subtracts this offset, so pressing the handle off-centre does not make it jump
        // once dragging starts.
        _grabOffset = track->ScreenToLocal(e.position)[axis] - centre[axis];
        return;
    }
    SetValue(ValueAt(e.position));
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetValue(ValueAt(e.position));
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

}  // namespace TarnEngine
