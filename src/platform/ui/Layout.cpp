/*
 * Works out how large elements want to be, then sizes, places or scales them to suit.
 * GetLayoutSizes is the shared question: fitters ask it about their own element, row and column
 * groups about their children, and it asks a nested group for its PreferredSize, so wishes gather
 * from the bottom up. Arrange then hands the children to Place. Results go straight into the
 * RectTransforms, so a parent's size must be settled before its group arranges.
 */
#include "platform/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace TarnEngine {

LayoutSizes GetLayoutSizes(const RectTransform* rt, int axis) {
    LayoutSizes s;
    if (!rt) return s;
    const GameObject* go = rt->gameObject();
    // An enabled group speaks for the element and its graphics are not asked; otherwise the
    // largest wish among the enabled graphics counts.
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) {
        s.preferred = g->PreferredSize()[axis];
    } else {
        for (Graphic* gr : go->GetComponents<Graphic>())
            if (gr->enabled()) s.preferred = std::max(s.preferred, gr->PreferredSize()[axis]);
    }
    if (auto* e = go->GetComponent<LayoutElement>(); e && e->enabled()) {
        float mn = axis == 0 ? e->minWidth : e->minHeight;
        float pr = axis == 0 ? e->preferredWidth : e->preferredHeight;
        float fl = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // Negative means not set, so each value overrides on its own, and an explicit 0 does
        // count.
        if (mn >= 0) s.min = mn;
        if (pr >= 0) s.preferred = pr;
        if (fl >= 0) s.flexible = fl;
    }
    // A minimum also lifts the preferred size: a graphic that wants 30 under a minimum of 50
    // reports 50.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform()->children()) {
        GameObject* go = c->gameObject();
        // Objects waiting to be destroyed are still in the child list, but must not hold a place
        // in the layout.
        if (!go->activeSelf() || go->IsDestroyPending()) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* e = go->GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

void LayoutGroup::Place(RectTransform* child, float left, float top, const Vec2& size) {
    Vec2 p = child->pivot();
    child->SetAnchors({0, 1}, {0, 1});
    child->SetSizeDelta(size);
    // Anchored positions run upwards from the parent's top edge, hence the minus sign, and refer
    // to the child's pivot, not its corner. A 100x40 child with a centred pivot at left 10, top 20
    // gets (60, -40).
    child->SetAnchoredPosition({left + size.x * p.x, -(top + size.y * (1 - p.y))});
}

Vec2 LayoutGroup::AlignmentFactors() const {
    // Relies on the TextAnchor values running row by row, three to a row: value 5 gives column 2
    // and row 1, so factors (1, 0.5).
    int a = static_cast<int>(childAlignment);
    return {(a % 3) * 0.5f, (a / 3) * 0.5f};
}

namespace {
float ChildSize(const RectTransform* rt, int axis, bool controlled) {
    return controlled ? GetLayoutSizes(rt, axis).preferred : rt->rect().size()[axis];
}
}  // namespace

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    auto kids = LayoutChildren();
    const int along = _vertical ? 1 : 0, cross = 1 - along;
    const bool ctrl[2] = {childControlWidth, childControlHeight};
    float sum = 0, mx = 0;
    for (auto* k : kids) {
        sum += ChildSize(k, along, ctrl[along]);
        mx = std::max(mx, ChildSize(k, cross, ctrl[cross]));
    }
    // The count is unsigned, so subtracting 1 from an empty list would wrap round to a huge
    // number.
    if (kids.size() > 1) sum += spacing * (kids.size() - 1);
    Vec2 pad(padding.left + padding.right, padding.top + padding.bottom);
    Vec2 out;
    out[along] = sum + pad[along];
    out[cross] = mx + pad[cross];
    return out;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    auto* self = gameObject()->GetComponent<RectTransform>();
    if (!self) return;
    auto kids = LayoutChildren();
    if (kids.empty()) return;
    const int along = _vertical ? 1 : 0, cross = 1 - along;
    const bool ctrl[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    Vec2 inner = self->rect().size() - Vec2(padding.left + padding.right, padding.top + padding.bottom);
    Vec2 align = AlignmentFactors();

    const size_t n = kids.size();
    std::vector<float> size(n), slot(n), flex(n);
    float used = spacing * (n - 1), totalFlex = 0;
    for (size_t i = 0; i < n; ++i) {
        LayoutSizes s = GetLayoutSizes(kids[i], along);
        size[i] = ctrl[along] ? s.preferred : kids[i]->rect().size()[along];
        // A child without a flexible size of its own still takes one share when the group expands
        // its children.
        flex[i] = s.flexible > 0 ? s.flexible : (expand[along] ? 1.0f : 0.0f);
        totalFlex += flex[i];
        used += size[i];
    }
    float leftover = inner[along] - used;
    for (size_t i = 0; i < n; ++i) {
        // Spare room is split by flex weight. With 300 inside, children of 100 and 50 and a
        // spacing of 10, 140 is left; equal weights add 70 to each, for slots of 170 and 120. When
        // the children don't fit, nothing shrinks and they run past the end.
        float extra = leftover > 0 && totalFlex > 0 ? leftover * flex[i] / totalFlex : 0;
        slot[i] = size[i] + extra;
        // A controlled child fills its slot; an uncontrolled one keeps its size and is aligned
        // inside the slot further down.
        if (ctrl[along]) size[i] = slot[i];
    }
    float total = spacing * (n - 1);
    // Once spare room has been handed out the slots fill the inside, so the alignment below moves
    // the row as a whole only when no child flexes.
    for (float s : slot) total += s;
    // Along x the alignment factor runs left..right; along y, top..bottom.
    float pos =
        (along == 0 ? padding.left : padding.top) + std::max(0.0f, inner[along] - total) * align[along];
    for (size_t i = 0; i < n; ++i) {
        Vec2 sz;
        sz[along] = size[i];
        float crossSize = ctrl[cross]
                              ? (expand[cross] ? inner[cross] : GetLayoutSizes(kids[i], cross).preferred)
                              : kids[i]->rect().size()[cross];
        sz[cross] = crossSize;
        float inSlot = (slot[i] - size[i]) * align[along];
        float crossPos =
            (cross == 0 ? padding.left : padding.top) + (inner[cross] - crossSize) * align[cross];
        float left = along == 0 ? pos + inSlot : crossPos;
        float top = along == 1 ? pos + inSlot : crossPos;
        Place(kids[i], left, top, sz);
        pos += slot[i] + spacing;
    }
}

void GridLayoutGroup::GridShape(int n, int& columns, int& rows) const {
    int k = std::max(1, constraintCount);
    if (n <= 0) {
        columns = rows = 0;
        return;
    }
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = k;
    } else if (constraint == GridConstraint::FixedRowCount) {
        columns = (n + k - 1) / k;
    } else {
        auto* self = gameObject()->GetComponent<RectTransform>();
        float width = self ? self->rect().width - padding.left - padding.right : cellSize.x;
        // c columns need c cells and c - 1 gaps, so adding one gap to the width lets a plain
        // division count them: 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The
        // small constant keeps rounding from losing a column that just fits.
        columns =
            std::max(1, static_cast<int>(std::floor((width + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
    }
    // Columns that would stay empty are dropped, so they add nothing to the preferred size or the
    // alignment. Rows round up: 7 children in 3 columns take 3 rows.
    columns = std::min(columns, n);
    rows = (n + columns - 1) / columns;
}

Vec2 GridLayoutGroup::PreferredSize() const {
    int cols, rows;
    GridShape(static_cast<int>(LayoutChildren().size()), cols, rows);
    return {padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::Arrange() {
    auto* self = gameObject()->GetComponent<RectTransform>();
    if (!self) return;
    auto kids = LayoutChildren();
    int cols, rows;
    GridShape(static_cast<int>(kids.size()), cols, rows);
    // An empty grid has no columns, and the modulo below would divide by zero.
    if (cols == 0) return;
    Vec2 inner = self->rect().size() - Vec2(padding.left + padding.right, padding.top + padding.bottom);
    Vec2 block(cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
    Vec2 align = AlignmentFactors();
    float x0 = padding.left + std::max(0.0f, inner.x - block.x) * align.x;
    float y0 = padding.top + std::max(0.0f, inner.y - block.y) * align.y;
    for (size_t i = 0; i < kids.size(); ++i) {
        int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
        Place(kids[i], x0 + c * (cellSize.x + spacing.x), y0 + r * (cellSize.y + spacing.y), cellSize);
    }
}

void ContentSizeFitter::Fit() {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    FitMode modes[2] = {horizontalFit, verticalFit};
    // Width goes first, as a preferred height may depend on it: a flexible grid counts its columns
    // from the current width.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        LayoutSizes s = GetLayoutSizes(rt, axis);
        rt->SetSizeWithCurrentAnchors(axis, modes[axis] == FitMode::MinSize ? s.min : s.preferred);
    }
}

void ScaleToFitParent::Fit() {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    RectTransform* parent = rt ? rt->parentRect() : nullptr;
    if (!parent) return;
    const Vec2 own = rt->size(), room = parent->size() - Vec2(2 * margin);
    float s = maxScale;
    // The tighter axis decides for both. A 1200x900 element in a 1280x768 parent with margin 24
    // has 1232x720 to fill, so height gives 0.8. An axis without a positive size or room sets no
    // limit.
    if (own.x > 0 && room.x > 0) s = std::min(s, room.x / own.x);
    if (own.y > 0 && room.y > 0) s = std::min(s, room.y / own.y);
    Vec3 scale = transform()->localScale();
    // Written only on a change, so a settled element is not touched again on each run.
    if (scale.x != s || scale.y != s) transform()->SetLocalScale(Vec3(s, s, scale.z));
}

}  // namespace TarnEngine
