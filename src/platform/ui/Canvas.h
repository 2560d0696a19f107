#pragma once
// The root of a screen-space UI: covers the whole screen, on top of the 3D view. Its size in
// canvas units follows the scale mode: with ScaleWithScreenSize a 1920x1080 reference layout
// scales with the screen, matching its width (match 0), its height (1) or a blend between them
// (in log space, so halving one and doubling the other cancel at 0.5). A phone is held closer
// than a monitor but its pixels are far smaller, so on a touch screen the scale is multiplied
// by handheldScale: 2400x1080 on a phone gets a canvas of about 1700x770 units, which reads
// about as a 1280x720 window on a desk. World units under a
// canvas are screen pixels from the lower-left corner. Canvases draw in sortingOrder (higher on
// top), then in creation order; inside a canvas, children draw after (above) their parent and
// later siblings above earlier ones.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace TarnEngine {

class RectTransform;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public ComponentT<Canvas> {
public:
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;  // 0 width .. 1 height
    float constantScaleFactor = 1;    // ConstantPixelSize: canvas units per pixel inverse
    float handheldScale = 1.25f;      // ScaleWithScreenSize on a touch screen: extra magnification

    float scaleFactor() const;  // pixels per canvas unit
    Vec2 canvasSize() const;    // the screen in canvas units
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;
    // Puts the canvas object over the screen (position, scale); the layout calls it.
    void ApplyToTransform() const;

    // Enabled root canvases in drawing order (lowest sortingOrder first).
    static std::vector<Canvas*> Active();

    void Awake() override;  // gives the object a RectTransform if it has none
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    long long _order = 0;  // enable order, for ties in sortingOrder
};

}  // namespace TarnEngine
