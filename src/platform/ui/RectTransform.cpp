/*
 * Turns anchors, pivot, size delta and anchored position into rectangles and transform positions.
 * Sizes are pulled from the parent through rect, while Refresh writes the placement into the local
 * position and remembers the anchor reference it used, so a later change shifts the element by the
 * difference. World and screen queries refresh the chain of ancestors first. Parent links are
 * cached per hierarchy epoch, sizes only while a Pass is alive.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace TarnEngine {
void RectTransform::RefreshLinks() const {
    const unsigned long long epoch = GameObject::HierarchyEpoch();
    if (_linksEpoch == epoch) return;
    Transform* p = transform()->parent();
    // Only the direct parent counts: a plain Transform in between leaves the element without a
    // parent rect, and its size delta alone sets its size.
    _parentRect = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
    Canvas* c = gameObject()->GetComponent<Canvas>();
    _rootCanvas = c && c->isRootCanvas() ? c : nullptr;
    _linksEpoch = epoch;
}

Canvas* RectTransform::RootCanvas() const {
    RefreshLinks();
    return _rootCanvas;
}

RectTransform* RectTransform::Of(const GameObject* go) {
    return go ? go->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::parentRect() const {
    RefreshLinks();
    return _parentRect;
}

RectTransform::Pass::Pass() {
    // Only the outermost pass starts a new number, so nested passes go on sharing the sizes
    // already cached.
    if (s_passDepth++ == 0) ++s_pass;
}
RectTransform::Pass::~Pass() {
    --s_passDepth;
}

Vec2 RectTransform::ComputeSize() const {
    if (Canvas* c = RootCanvas()) return c->canvasSize();
    Vec2 parentSize(0);
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    // Anchors spread across a parent 800 wide with a size delta of -20 give 780.
    return parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
}

UiRect RectTransform::rect() const {
    Vec2 size;
    if (s_passDepth == 0) {
        size = ComputeSize();
    } else {
        const unsigned long long epoch = GameObject::HierarchyEpoch();
        // A cached size holds only while the pass, the geometry counter and the hierarchy epoch
        // all match. ComputeSize asks the parent's rect, so ancestors share the same caching.
        if (_sizePass != s_pass || _sizeGeometry != s_geometry || _sizeEpoch != epoch) {
            _size = ComputeSize();
            _sizePass = s_pass;
            _sizeGeometry = s_geometry;
            _sizeEpoch = epoch;
        }
        size = _size;
    }
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {0, 0};
    UiRect pr = p->rect();
    // The pivot picks the point between the anchors. In a centred parent 800 wide, anchors at 0.5
    // and 1 with a pivot of 0.5 give 0.75, which is x = 200.
    Vec2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return pr.min() + pr.size() * anchor;
}

void RectTransform::Refresh() const {
    Transform* t = const_cast<Transform*>(transform());
    if (Canvas* c = RootCanvas()) {
        c->ApplyToTransform();
        return;
    }
    Vec2 ref = AnchorReference();
    Vec3 lp = t->localPosition();
    Vec3 placed = lp;
    if (!_placed) {
        // The position an element had before it was first laid out counts as anchored.
        placed.x += ref.x;
        placed.y += ref.y;
        _placed = true;
    } else if (ref != _appliedReference) {
        // Shifting by the difference keeps moves made directly on the local position: at 210 with
        // reference 200, a new reference of 300 leads to 310, still 10 from its anchor.
        placed.x += ref.x - _appliedReference.x;
        placed.y += ref.y - _appliedReference.y;
    }
    _appliedReference = ref;
    if (placed != lp) t->SetLocalPosition(placed);
}

void RectTransform::RefreshChain() const {
    std::vector<const RectTransform*> chain;
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) chain.push_back(rt);
    // Collected from the element upwards, so walked backwards to let a root canvas apply its
    // transform before the elements below it are placed.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Refresh();
}

Vec2 RectTransform::anchoredPosition() const {
    Refresh();
    Vec3 lp = transform()->localPosition();
    return Vec2(lp.x, lp.y) - _appliedReference;
}

void RectTransform::SetAnchoredPosition(const Vec2& v) {
    // Brings the applied reference up to date first; with a stale one the next Refresh would shift
    // the element again.
    Refresh();
    Vec3 lp = transform()->localPosition();
    Vec3 want(_appliedReference.x + v.x, _appliedReference.y + v.y, lp.z);
    if (want != lp) transform()->SetLocalPosition(want);
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - _sizeDelta * _pivot;
}
Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + _sizeDelta * (Vec2(1) - _pivot);
}

void RectTransform::SetOffsetMin(const Vec2& v) {
    // Measured before the size delta changes, since offsetMin depends on it. The opposite corner
    // stays put: a change of 10 with a centred pivot takes 10 off the size delta and moves the
    // position by 5.
    Vec2 change = v - offsetMin();
    Vec2 ap = anchoredPosition();
    Assign(_sizeDelta, _sizeDelta - change);
    SetAnchoredPosition(ap + change * (Vec2(1) - _pivot));
}

void RectTransform::SetOffsetMax(const Vec2& v) {
    Vec2 change = v - offsetMax();
    Vec2 ap = anchoredPosition();
    Assign(_sizeDelta, _sizeDelta + change);
    SetAnchoredPosition(ap + change * _pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    Vec2 parentSize(0);
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    Vec2 sizeDelta = _sizeDelta;
    // Solves ComputeSize for the size delta: 300 in a parent 800 wide with stretched anchors needs
    // -500.
    sizeDelta[axis] = size - parentSize[axis] * (_anchorMax[axis] - _anchorMin[axis]);
    Assign(_sizeDelta, sizeDelta);
}

void RectTransform::Set(const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& pivot,
                        const Vec2& anchoredPosition, const Vec2& sizeDelta) {
    Assign(_anchorMin, anchorMin);
    Assign(_anchorMax, anchorMax);
    Assign(_pivot, pivot);
    Assign(_sizeDelta, sizeDelta);
    // Comes last because the reference it is added to depends on the anchors and pivot.
    SetAnchoredPosition(anchoredPosition);
}

void RectTransform::Stretch(float inset) {
    Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    RefreshChain();
    UiRect r = rect();
    const Transform* t = transform();
    corners[0] = t->TransformPoint(Vec3(r.xMin(), r.yMin(), 0));
    corners[1] = t->TransformPoint(Vec3(r.xMin(), r.yMax(), 0));
    corners[2] = t->TransformPoint(Vec3(r.xMax(), r.yMax(), 0));
    corners[3] = t->TransformPoint(Vec3(r.xMax(), r.yMin(), 0));
}

UiRect RectTransform::WorldRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    Vec2 mn(c[0]), mx(c[0]);
    // Bounds of all four corners, so a rotated element gets an upright box larger than itself.
    for (int i = 1; i < 4; ++i) {
        mn = glm::min(mn, Vec2(c[i]));
        mx = glm::max(mx, Vec2(c[i]));
    }
    return UiRect::MinMax(mn, mx);
}

Vec2 RectTransform::WorldCenter() const {
    Vec3 c[4];
    GetWorldCorners(c);
    // The middle of a diagonal is the centre under rotation too, wherever the pivot lies.
    return Vec2((c[0] + c[2]) * 0.5f);
}

Vec2 RectTransform::ScreenToLocal(const Vec2& screenPoint) const {
    RefreshChain();
    // Takes the screen point as a world point at z = 0; the result is relative to the pivot, like
    // rect().
    Vec3 l = transform()->InverseTransformPoint(Vec3(screenPoint, 0));
    return {l.x, l.y};
}

}  // namespace TarnEngine
