#pragma once
// A value between minValue and maxValue set by pressing or dragging along the widget. The
// fill rect's anchors follow the value from the start edge; the handle sits at the value.
#include "platform/ui/AuthoredEvent.h"
#include "platform/ui/Selectable.h"

namespace TarnEngine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public ComponentT<Slider, Selectable>,
               public IDragHandler,
               public IInitializePotentialDragHandler {
public:
    AuthoredEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    bool wholeNumbers() const { return _whole; }
    void SetRange(float minValue, float maxValue);
    void SetWholeNumbers(bool whole);
    float value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    float _min = 0, _max = 1, _value = 0;
    bool _whole = false;
};

}  // namespace TarnEngine
