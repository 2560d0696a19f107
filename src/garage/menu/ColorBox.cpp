/*
 * Paints the colour square for one hue and turns pointer positions into a value pair. The two
 * components do not call each other here; BoxSlider reports through onValueChanged.
 */
#include "garage/menu/ColorBox.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

Color ColorBox::Pixel(float hue, int i, int j) {
    return Color::HSVToRGB(hue, static_cast<float>(i) / Size, static_cast<float>(j) / Size);
}

void ColorBox::SetHue(float h) {
    h = std::clamp(h, 0.0f, 1.0f);
    // _hue starts at -1, outside the clamped range, so the first call gets past this test.
    if (h == _hue) return;
    _hue = h;
    ++_rebuilds;
    Image* img = _image.Get();
    if (!img) return;
    img->sprite = Sprite::Generate(Size, Size, [h](float u, float v) {
        // At u = 1 the product is 128, one past the last column, hence the cap at 127.
        const int i = std::min(Size - 1, static_cast<int>(u * Size)),
                  j = std::min(Size - 1, static_cast<int>(v * Size));
        return Pixel(h, i, j);
    });
}

bool BoxSlider::ToValue(const Vec2& local, const Vec2& size, Vec2& value) {
    // Written as negated comparisons so that NaN sizes are refused too.
    if (!(size.x > 0) || !(size.y > 0)) return false;
    value = {std::clamp(local.x / size.x, 0.0f, 1.0f), std::clamp(local.y / size.y, 0.0f, 1.0f)};
    return true;
}

void BoxSlider::Track(const PointerEventData& e) {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    const UiRect r = rt->rect();
    Vec2 v;
    if (!ToValue(rt->ScreenToLocal(e.position) - r.min(), r.size(), v)) return;
    _value = v;
    PlaceHandle();
    if (onValueChanged) onValueChanged(v.x, v.y);
}

void BoxSlider::SetValueWithoutNotify(float x, float y) {
    _value = {std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f)};
    PlaceHandle();
}

void BoxSlider::PlaceHandle() {
    if (RectTransform* h = _handle.Get()) {
        // Anchoring at the value with no offset keeps the handle at the same fraction when its
        // parent is resized.
        h->SetAnchors(_value, _value);
        h->SetAnchoredPosition({0, 0});
    }
}

}  // namespace TarnGame::Menu
