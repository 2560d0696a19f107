#pragma once
// Automatic layout: groups that place their children in a row, a column or a grid, elements
// that state their min/preferred/flexible sizes, and fitters that size an element to its
// content. The UI system runs the layout every frame before input and drawing: fitters first
// (deepest first), then groups from the top down. Sizes in canvas units.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace TarnEngine {

class RectTransform;

class LayoutElement : public ComponentT<LayoutElement> {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;  // -1: not set
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};
// What an element asks for along an axis (0 x, 1 y).
LayoutSizes GetLayoutSizes(const RectTransform* rt, int axis);

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children (anchored top-left of this rect).
    virtual void Arrange() = 0;
    virtual Vec2 PreferredSize() const = 0;
    // Active children that take part in the layout.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    static void Place(RectTransform* child, float left, float top, const Vec2& size);
    Vec2 AlignmentFactors() const;  // 0..1 along x (left..right) and y (top..bottom)
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    void Arrange() override;
    Vec2 PreferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool _vertical;
};

class HorizontalLayoutGroup : public ComponentT<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    HorizontalLayoutGroup() : ComponentT(false) {}
};

class VerticalLayoutGroup : public ComponentT<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    VerticalLayoutGroup() : ComponentT(true) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public ComponentT<GridLayoutGroup, LayoutGroup> {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Arrange() override;
    Vec2 PreferredSize() const override;
    // Columns and rows for n children in the current rect.
    void GridShape(int n, int& columns, int& rows) const;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public ComponentT<ContentSizeFitter> {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void Fit();
};

// Scales a fixed-size element (a dialog, a window) down so it fits inside its parent with a
// margin on every side, never above maxScale: a layout made for a 1920x1080 canvas stays whole
// on a shorter or narrower one. It owns the element's x/y scale: put it on a frame that no
// tween scales.
class ScaleToFitParent : public ComponentT<ScaleToFitParent> {
public:
    float margin = 24;  // canvas units kept free around the element
    float maxScale = 1;
    void Fit();
};

// Clips the drawing and the pointer hits of everything below to this element's rectangle.
class RectMask2D : public ComponentT<RectMask2D> {};

}  // namespace TarnEngine
