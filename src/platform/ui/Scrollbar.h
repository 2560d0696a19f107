#pragma once
// A track with a handle: value 0..1 is the handle's position, size 0..1 its length as a part
// of the track. Dragging the handle moves it; pressing the track outside it jumps there.
// numberOfSteps > 1 snaps the value to that many positions.
#include "platform/ui/AuthoredEvent.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace TarnEngine {

class RectTransform;

class Scrollbar : public ComponentT<Scrollbar, Selectable>,
                  public IDragHandler,
                  public IBeginDragHandler,
                  public IInitializePotentialDragHandler {
public:
    AuthoredEvent<float> onValueChanged;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    int numberOfSteps = 0;

    float value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return _size; }
    void SetSize(float s);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    RectTransform* Track() const;
    int Axis() const;
    bool Reversed() const;
    float ValueAt(const Vec2& screen) const;
    float _value = 0, _size = 0.2f;
    float _grabOffset = 0;  // pointer offset from the handle centre along the track, canvas units
};

}  // namespace TarnEngine
