#pragma once
// A sprite (or a plain colour) over the element's rectangle: stretched (Simple), nine-sliced so
// the sprite's border keeps its size (Sliced), or partly shown by fillAmount (Filled:
// horizontal, vertical or radial round the centre).
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace TarnEngine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public ComponentT<Image, Graphic> {
public:
    SpritePtr sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;  // sliced borders: sprite pixels per canvas unit

    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float v);  // clamped to 0..1
    // Sizes the element to the sprite's pixels.
    void SetNativeSize();

    void Populate(UiDrawList& list, const GraphicDrawContext& ctx) const override;

private:
    void PopulateSimple(UiDrawList& list, const GraphicDrawContext& ctx, const Color& c) const;
    void PopulateSliced(UiDrawList& list, const GraphicDrawContext& ctx, const Color& c) const;
    void PopulateFilled(UiDrawList& list, const GraphicDrawContext& ctx, const Color& c) const;
    void PopulateRadial(UiDrawList& list, const GraphicDrawContext& ctx, const Color& c) const;
    float _fillAmount = 1;
};

}  // namespace TarnEngine
