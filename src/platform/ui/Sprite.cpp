/*
 * Builds sprites from textures or per-pixel functions. RoundedRect and Circle give Generate a
 * coverage function; the resulting texture goes to FromTexture, which sets rect and border. Both
 * shapes are white with coverage in alpha, so a colour multiplied in tints them.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace TarnEngine {

Vec2 Sprite::Uv(const Vec2& p) const {
    if (!texture) return {0, 0};
    return {(rect.x + p.x) / texture->width(), (rect.y + p.y) / texture->height()};
}

std::shared_ptr<Sprite> Sprite::FromTexture(TexturePtr texture, Vec4 border) {
    auto s = std::make_shared<Sprite>();
    // Must precede the move below, which empties the pointer. A null texture leaves the name and
    // rect empty.
    if (texture) {
        s->name = texture->name;
        s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    }
    s->texture = std::move(texture);
    s->border = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Generate(int width, int height, std::function<Color(float, float)> fn,
                                         Vec4 border) {
    auto tex = Texture2D::Generate(width, height, std::move(fn));
    tex->wrap = TextureWrap::Clamp;
    tex->mipmaps = false;
    return FromTexture(tex, border);
}

std::shared_ptr<Sprite> Sprite::RoundedRect(int radius) {
    radius = std::clamp(radius, 1, 256);
    // Two pixels between the corners leave slicing a middle to stretch: radius 16 gives 16 + 2 +
    // 16 = 34.
    const int size = radius * 2 + 2;
    const float r = static_cast<float>(radius);
    auto s = Generate(
        size, size,
        [size, r](float u, float v) {
            // Distance outside the rounded corner, in pixels; coverage fades over one pixel.
            float px = u * size, py = v * size;
            float cx = std::clamp(px, r, size - r), cy = std::clamp(py, r, size - r);
            float d = std::hypot(px - cx, py - cy) - r;
            float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            return Color(1, 1, 1, a);
        },
        Vec4(r, r, r, r));
    s->name = "RoundedRect" + std::to_string(radius);
    return s;
}

std::shared_ptr<Sprite> Sprite::Circle(int diameter) {
    diameter = std::clamp(diameter, 2, 1024);
    const float rad = diameter * 0.5f;
    auto s = Generate(diameter, diameter, [diameter, rad](float u, float v) {
        // Half a pixel off the radius ends the fade at the texture's edge: for diameter 10,
        // distance 4 gives alpha 1 and distance 5 gives 0.
        float d = std::hypot(u * diameter - rad, v * diameter - rad) - (rad - 0.5f);
        return Color(1, 1, 1, std::clamp(0.5f - d, 0.0f, 1.0f));
    });
    s->name = "Circle" + std::to_string(diameter);
    return s;
}

}  // namespace TarnEngine
