/*
 * Turns an image's rectangle, sprite and fill settings into textured triangles in screen pixels.
 * Populate works out the final colour once and passes it to one routine per image type; the
 * straight-edged ones end in Quad, while the radial fill emits a fan of triangles itself. Shapes
 * are worked out in local space, with the pivot at the origin, and go through the context's matrix
 * only as vertices are emitted.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/RectTransform.h"

namespace TarnEngine {
namespace {
constexpr float kPi = 3.14159265358979323846f;

struct UvBox {
    Vec2 uv0{0, 0}, uv1{1, 1};
    // Maps a local point into the UV box by its fraction across r: x = 0 in a rect from -50 to 50
    // lands half way. A zero side divides by 1 to avoid a division by zero.
    Vec2 At(const UiRect& r, const Vec2& p) const {
        Vec2 f((p.x - r.x) / (r.width != 0 ? r.width : 1), (p.y - r.y) / (r.height != 0 ? r.height : 1));
        return uv0 + (uv1 - uv0) * f;
    }
};

UvBox SpriteUv(const Sprite* s) {
    if (!s || !s->texture) return {};
    return {s->Uv({0, 0}), s->Uv(s->size())};
}

void Quad(UiDrawList& list, const Texture2D* tex, const GraphicDrawContext& ctx, Vec2 mn, Vec2 mx, Vec2 uvMin,
          Vec2 uvMax, const Color& c) {
    // Drops empty and inverted cells, which a sliced image produces wherever a border is zero.
    if (mx.x <= mn.x || mx.y <= mn.y) return;
    Vec2 pos[4] = {{mn.x, mn.y}, {mn.x, mx.y}, {mx.x, mx.y}, {mx.x, mn.y}};
    Vec2 uv[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
    for (auto& p : pos) {
        Vec4 w = ctx.toScreen * Vec4(p, 0, 1);
        p = {w.x, w.y};
    }
    list.AddQuad(tex, pos, uv, c);
}
}  // namespace

void Image::SetFillAmount(float v) {
    // NaN has to be caught first: clamp would hand it back unchanged, since its comparisons with
    // NaN are false.
    _fillAmount = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // With both anchors on one point the parent's size drops out, so the size delta set next is
    // the size itself.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(sprite->size());
}

void Image::Populate(UiDrawList& list, const GraphicDrawContext& ctx) const {
    Color c = DrawColor(ctx.groupAlpha);
    if (c.a <= 0) return;
    switch (type) {
        case ImageType::Simple:
            PopulateSimple(list, ctx, c);
            break;
        case ImageType::Sliced:
            PopulateSliced(list, ctx, c);
            break;
        case ImageType::Filled:
            PopulateFilled(list, ctx, c);
            break;
    }
}

void Image::PopulateSimple(UiDrawList& list, const GraphicDrawContext& ctx, const Color& c) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    UiRect r = rt->rect();
    if (preserveAspect && sprite && sprite->rect.height > 0 && r.height > 0) {
        float want = sprite->rect.width / sprite->rect.height, have = r.width / r.height;
        // The side that is too long shrinks, and the pivot decides how the freed space is shared.
        // A square sprite in a 200x100 rect with a centred pivot becomes 100 wide, its left edge
        // moving from -100 to -50.
        if (have > want) {
            float w = r.height * want;
            r.x += (r.width - w) * rt->pivot().x;
            r.width = w;
        } else {
            float h = r.width / want;
            r.y += (r.height - h) * rt->pivot().y;
            r.height = h;
        }
    }
    UvBox uv = SpriteUv(sprite.get());
    Quad(list, sprite ? sprite->texture.get() : nullptr, ctx, r.min(), r.max(), uv.uv0, uv.uv1, c);
}

void Image::PopulateSliced(UiDrawList& list, const GraphicDrawContext& ctx, const Color& c) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (!sprite || sprite->border == Vec4(0)) return PopulateSimple(list, ctx, c);
    UiRect r = rt->rect();
    float ppu = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    Vec4 b = sprite->border / ppu;  // canvas units
    // Borders larger than the rect shrink together so the corners still meet.
    if (b.x + b.z > r.width && b.x + b.z > 0) {
        // Borders of 20 and 20 in a rect 30 wide scale by 0.75 to 15 each.
        float k = r.width / (b.x + b.z);
        b.x *= k, b.z *= k;
    }
    if (b.y + b.w > r.height && b.y + b.w > 0) {
        float k = r.height / (b.y + b.w);
        b.y *= k, b.w *= k;
    }
    const Vec2 px = sprite->size();
    const Vec4 pb = sprite->border;
    // Four cut lines per axis bound the 3x3 cells. The UV cuts use the unscaled border, so a
    // shrunken border still shows all its sprite pixels.
    float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    Vec2 u[4] = {sprite->Uv({0, 0}), sprite->Uv({pb.x, pb.y}), sprite->Uv({px.x - pb.z, px.y - pb.w}),
                 sprite->Uv(px)};
    const Texture2D* tex = sprite->texture.get();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            Quad(list, tex, ctx, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {u[i].x, u[j].y},
                 {u[i + 1].x, u[j + 1].y}, c);
}

void Image::PopulateFilled(UiDrawList& list, const GraphicDrawContext& ctx, const Color& c) const {
    if (_fillAmount <= 0) return;
    if (fillMethod == FillMethod::Radial360) return PopulateRadial(list, ctx, c);
    RectTransform* rt = rectTransform();
    if (!rt) return;
    UiRect r = rt->rect();
    UvBox uv = SpriteUv(sprite.get());
    Vec2 mn = r.min(), mx = r.max();
    int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    float len = (mx[axis] - mn[axis]) * _fillAmount;
    if (fillOrigin == 1)
        mn[axis] = mx[axis] - len;
    else
        mx[axis] = mn[axis] + len;
    // UVs follow the cropped corners, so the sprite is cut off, not squashed: a quarter fill from
    // the right covers the last quarter of its width.
    Quad(list, sprite ? sprite->texture.get() : nullptr, ctx, mn, mx, uv.At(r, mn), uv.At(r, mx), c);
}

void Image::PopulateRadial(UiDrawList& list, const GraphicDrawContext& ctx, const Color& c) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    UiRect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    UvBox uv = SpriteUv(sprite.get());
    const Texture2D* tex = sprite ? sprite->texture.get() : nullptr;
    const Vec2 centre = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float startDeg[4] = {-90, 0, 90, 180};
    const float start = startDeg[std::clamp(fillOrigin, 0, 3)] * kPi / 180;
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = _fillAmount * 2 * kPi;

    // Sample the sweep evenly and at the rect corners it passes, so edges stay straight.
    std::vector<float> steps;
    // At most 64 even steps for a full circle, about 5.6 degrees each; a quarter fill takes 16.
    int n = std::max(1, static_cast<int>(std::ceil(64 * _fillAmount)));
    for (int i = 0; i <= n; ++i) steps.push_back(sweep * i / n);
    for (float cornerX : {hw, -hw})
        for (float cornerY : {hh, -hh}) {
            float a = std::atan2(cornerY, cornerX);
            // Angle from the start to the corner in the fill direction, wrapped into one turn. The
            // two added turns keep fmod's input positive. In a square filled clockwise from the
            // bottom, the lower-left corner comes out at 45 degrees.
            float s = std::fmod((a - start) * dir + 4 * kPi, 2 * kPi);
            if (s > 0 && s < sweep) steps.push_back(s);
        }
    std::sort(steps.begin(), steps.end());
    auto edge = [&](float s) {
        float a = start + dir * s;
        Vec2 d(std::cos(a), std::sin(a));
        // Stretches the unit direction until it meets the nearer pair of sides; a component near
        // zero would divide by almost nothing, hence the huge distance.
        float t = std::min(std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e30f,
                           std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e30f);
        return centre + d * t;
    };
    UiVertex cv{ToScreen(ctx, centre.x, centre.y), uv.At(r, centre), c};
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        Vec2 p0 = edge(steps[i]), p1 = edge(steps[i + 1]);
        UiVertex a{ToScreen(ctx, p0.x, p0.y), uv.At(r, p0), c};
        UiVertex b{ToScreen(ctx, p1.x, p1.y), uv.At(r, p1), c};
        list.AddTriangle(tex, cv, a, b);
    }
}

}  // namespace TarnEngine
