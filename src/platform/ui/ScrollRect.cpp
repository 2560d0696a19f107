/*
 * Moves a content rectangle behind a view and keeps up to two scrollbars in step with it.
 * UpdateBounds caches both rectangles in the view's local space; CalculateOffset and the
 * normalized-position maths read that cache, so it must be refreshed before they run and again
 * after the content moves. Drag and wheel handlers write the content's anchored position at once,
 * while LateUpdate does the spring-back, inertia, velocity sampling and change event once a frame.
 * Scrollbar callbacks come back through SetNormalizedAxis, with _updatingBars stopping the two
 * sides from driving each other.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace TarnEngine {
namespace {
// Resistance past an edge: the further out, the less the content follows.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result grows ever more slowly and approaches viewSize. In a 200-unit view an overstretch
    // of 100 gives (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::View() const {
    if (viewport) return viewport.Get();
    return gameObject()->GetComponent<RectTransform>();
}

// With no view or content this returns early and the cached rectangles keep their previous values.
void ScrollRect::UpdateBounds() {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    _view = view->rect();
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    // Going through world corners takes the content's own scale and rotation into account. The
    // limits start inverted so that the first corner replaces them.
    Vec2 mn(1e30f), mx(-1e30f);
    for (auto& w : corners) {
        Vec3 l = view->transform()->InverseTransformPoint(w);
        mn = glm::min(mn, Vec2(l));
        mx = glm::max(mx, Vec2(l));
    }
    // Content smaller than the view behaves as if it filled it, around its pivot.
    Vec2 size = mx - mn, pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        // Example: a view 300 high, content 100 high and pivot y 1 give an excess of 200. The
        // minimum drops by 200 and the maximum stays, so short content counts as hanging from its
        // top edge.
        float excess = _view.size()[a] - size[a];
        if (excess > 0) {
            mn[a] -= excess * pivot[a];
            mx[a] += excess * (1 - pivot[a]);
        }
    }
    _contentBounds = UiRect::MinMax(mn, mx);
}

// Returns the correction that makes the content cover the view again after a move by delta, or
// zero where it still does. With a view of -100..100 and content of -100..300, a delta of 20 puts
// the minimum at -80, so the offset is -20. UpdateBounds has padded the content to at least the
// view's size, so testing one edge and then the other is enough.
Vec2 ScrollRect::CalculateOffset(const Vec2& delta) const {
    Vec2 offset(0);
    if (movementType == MovementType::Unrestricted) return offset;
    const bool on[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!on[a]) continue;
        float mn = _contentBounds.min()[a] + delta[a], mx = _contentBounds.max()[a] + delta[a];
        if (mn > _view.min()[a])
            offset[a] = _view.min()[a] - mn;
        else if (mx < _view.max()[a])
            offset[a] = _view.max()[a] - mx;
    }
    return offset;
}

// An axis that is switched off keeps its current coordinate, so callers may pass a full 2D
// position. Scrollbars are not touched here; LateUpdate or the caller does that.
void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) {
        c->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

Vec2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vec2 out;
    for (int a = 0; a < 2; ++a) {
        // The hidden length is what the position is a fraction of: a view of -100..100 over
        // content of -200..200 hides 200 and gives 100 / 200 = 0.5. When nothing is hidden the
        // division is skipped and the answer is 0 or 1.
        float hidden = _contentBounds.size()[a] - _view.size()[a];
        if (hidden <= 1e-4f)
            out[a] = _view.min()[a] > _contentBounds.min()[a] + 1e-4f ? 1.0f : 0.0f;
        else
            out[a] = (_view.min()[a] - _contentBounds.min()[a]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const Vec2& p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

// The inverse of normalizedPosition: it finds where the content's minimum edge must lie for v and
// shifts the content by the difference. v is not clamped, so a value outside 0..1 places the
// content past an edge. The shift is measured in view space but added to the anchored position,
// which is why the content should sit directly under the viewport.
void ScrollRect::SetNormalizedAxis(float v, int axis) {
    RectTransform* c = content.Get();
    if (!c || std::isnan(v)) return;
    UpdateBounds();
    float hidden = _contentBounds.size()[axis] - _view.size()[axis];
    float wantMin = _view.min()[axis] - v * hidden;
    float delta = wantMin - _contentBounds.min()[axis];
    if (std::abs(delta) < 1e-4f) return;
    Vec2 p = c->anchoredPosition();
    p[axis] += delta;
    c->SetAnchoredPosition(p);
    UpdateBounds();
    UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
    if (_updatingBars) return;
    _updatingBars = true;
    // This call also refreshes the cached bounds, so it has to come before the handle sizes below.
    // A 200-unit view over 800 units of content gives a handle size of 0.25.
    Vec2 n = normalizedPosition();
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        h->SetSize(_contentBounds.width > 0 ? std::clamp(_view.width / _contentBounds.width, 0.0f, 1.0f) : 1);
        h->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        v->SetSize(_contentBounds.height > 0 ? std::clamp(_view.height / _contentBounds.height, 0.0f, 1.0f)
                                             : 1);
        v->SetValueWithoutNotify(n.y);
    }
    _updatingBars = false;
}

void ScrollRect::HookScrollbars() {
    // Start and OnEnable both hook, so old listeners are removed first; otherwise one scrollbar
    // change would be handled twice.
    UnhookScrollbars();
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        _hookedH = h;
        _hListener = h->onValueChanged.AddListener([this](float v) {
            if (!_updatingBars) SetNormalizedAxis(v, 0);
        });
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        _hookedV = v;
        _vListener = v->onValueChanged.AddListener([this](float val) {
            if (!_updatingBars) SetNormalizedAxis(val, 1);
        });
    }
}

void ScrollRect::UnhookScrollbars() {
    // Uses the remembered scrollbars rather than the public fields, which may already point to
    // others.
    if (Scrollbar* h = _hookedH.Get()) h->onValueChanged.RemoveListener(_hListener);
    if (Scrollbar* v = _hookedV.Get()) v->onValueChanged.RemoveListener(_vListener);
    _hookedH.Reset();
    _hookedV.Reset();
    _hListener = _vListener = 0;
}

void ScrollRect::Start() {
    HookScrollbars();
    UpdateScrollbars();
}
void ScrollRect::OnEnable() {
    HookScrollbars();
}

void ScrollRect::OnDisable() {
    UnhookScrollbars();
    // Ending the drag here makes OnDrag ignore further events until a new OnBeginDrag has recorded
    // fresh start points.
    _dragging = false;
    _velocity = {0, 0};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    _velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = View();
    if (!view || !content || !isActiveAndEnabled()) return;
    UpdateBounds();
    // The start point is kept in view space because the view stays put while the content moves
    // under the pointer.
    _pointerStart = view->ScreenToLocal(e.position);
    _contentStart = content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = View();
    if (!_dragging || !view || !content || !isActiveAndEnabled()) return;
    UpdateBounds();
    Vec2 pointer = view->ScreenToLocal(e.position);
    // The target is computed from the drag's start, not from the last event, so resistance and
    // rounding do not build up.
    Vec2 pos = _contentStart + (pointer - _pointerStart);
    // The cached bounds describe the content where it is now, so the delta is taken from its
    // current position. Adding the offset brings the target back to the edge, and Elastic then
    // lets part of the overshoot through: 100 units too far in a 200-unit view shows as about 43.
    Vec2 offset = CalculateOffset(pos - content->anchoredPosition());
    pos += offset;
    if (movementType == MovementType::Elastic) {
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) pos[a] -= RubberDelta(offset[a], _view.size()[a]);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content || !isActiveAndEnabled()) return;
    UpdateBounds();
    Vec2 delta = e.scrollDelta;
    delta.y *= -1;  // wheel away from the user shows what is above
    if (vertical && !horizontal) {
        // A view that scrolls on one axis takes the stronger wheel axis, so sideways input also
        // moves a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 pos = content->anchoredPosition() + delta * scrollSensitivity;
    // Only Clamped is limited here; in Elastic mode an overshoot is left for LateUpdate to spring
    // back.
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - content->anchoredPosition());
    SetContentPosition(pos);
    UpdateScrollbars();
}

void ScrollRect::LateUpdate() {
    // Scrollbars assigned (or swapped) after the view was enabled are hooked here.
    if (horizontalScrollbar.Get() != _hookedH.Get() || verticalScrollbar.Get() != _hookedV.Get())
        HookScrollbars();
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    UpdateBounds();
    // A zero delta asks how far the content is out of bounds right now.
    Vec2 offset = CalculateOffset(Vec2(0));
    if (!_dragging && dt > 0 && (offset != Vec2(0) || _velocity != Vec2(0))) {
        Vec2 pos = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = _velocity[a];
                float smooth = elasticity > 0 ? elasticity : 0.0001f;
                // speed carries the spring's velocity from frame to frame, so it is read from
                // _velocity before the call and stored back after it. The small floor on the
                // smoothing time covers an elasticity of zero.
                pos[a] = Mathf::SmoothDamp(pos[a], pos[a] + offset[a], speed, smooth, dt);
                if (std::abs(speed) < 1) speed = 0;
                _velocity[a] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135,
                // two steps of half a second each keep about 0.367, together 0.135 again. Below 1
                // unit per second the motion is cut to zero so that it ends.
                _velocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(_velocity[a]) < 1) _velocity[a] = 0;
                pos[a] += _velocity[a] * dt;
            } else {
                _velocity[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vec2 clampOffset = CalculateOffset(pos - c->anchoredPosition());
            pos += clampOffset;
        }
        SetContentPosition(pos);
    }
    if (_dragging && inertia && dt > 0) {
        Vec2 now = c->anchoredPosition();
        // The release velocity is sampled from actual movement and smoothed: a 0.02 s frame blends
        // in 20% of the new sample, and frames of 0.1 s or more replace the old value.
        Vec2 v = (now - _prevPosition) / dt;
        _velocity = glm::mix(_velocity, v, std::min(1.0f, dt * 10));
    }
    // Recorded on idle frames too, so the first sample of a drag does not include earlier
    // movement.
    _prevPosition = c->anchoredPosition();
    UpdateScrollbars();
    Vec2 n = normalizedPosition();
    if (n != _lastNormalized) {
        // The (-1, -1) start value marks that nothing has been reported yet, so the initial
        // position is stored without raising the event.
        bool first = _lastNormalized == Vec2(-1, -1);
        _lastNormalized = n;
        if (!first) onValueChanged.Invoke(n);
    }
}

}  // namespace TarnEngine
