#pragma once
// The saturation/value picker of the tuning windows. ColorBox draws the square for a hue:
// pixel (i, j) = HSV(h, i/N, j/N), rebuilt only when the hue changes. BoxSlider turns a press
// or drag inside its rectangle into (x, y) in 0..1, clamped to the rectangle, and moves its
// handle there; a rectangle of zero size gives no value.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace TarnEngine {
class Image;
class RectTransform;
}  // namespace TarnEngine

namespace TarnGame::Menu {

class ColorBox : public TarnEngine::ComponentT<ColorBox> {
public:
    static constexpr int Size = 128;            // pixels per side
    TarnEngine::Ref<TarnEngine::Image> _image;  // authored
    void SetHue(float h);
    float Hue() const { return _hue; }
    int Rebuilds() const { return _rebuilds; }
    static TarnEngine::Color Pixel(float hue, int i, int j);

private:
    float _hue = -1;
    int _rebuilds = 0;
};

class BoxSlider : public TarnEngine::ComponentT<BoxSlider>,
                  public TarnEngine::IPointerDownHandler,
                  public TarnEngine::IDragHandler,
                  public TarnEngine::IInitializePotentialDragHandler {
public:
    TarnEngine::Ref<TarnEngine::RectTransform> _handle;  // authored
    std::function<void(float x, float y)> onValueChanged;

    void SetValueWithoutNotify(float x, float y);
    TarnEngine::Vec2 Value() const { return _value; }
    // Local point (from the rectangle's lower-left corner) to the value; false for a zero rect.
    static bool ToValue(const TarnEngine::Vec2& local, const TarnEngine::Vec2& size, TarnEngine::Vec2& value);
    void OnPointerDown(TarnEngine::PointerEventData& e) override { Track(e); }
    void OnDrag(TarnEngine::PointerEventData& e) override { Track(e); }
    void OnInitializePotentialDrag(TarnEngine::PointerEventData& e) override { e.useDragThreshold = false; }

private:
    void Track(const TarnEngine::PointerEventData& e);
    void PlaceHandle();
    TarnEngine::Vec2 _value{1, 1};
};

}  // namespace TarnGame::Menu
