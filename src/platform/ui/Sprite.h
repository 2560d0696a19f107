#pragma once
// A region of a texture drawn by an Image, with an optional border (pixels: left, bottom,
// right, top) that stays unscaled when the image is sliced. Sprites are made from generated
// pixels (rounded panels, circles) or from image files.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiRect.h"

namespace TarnEngine {

struct Sprite {
    std::string name;
    TexturePtr texture;
    UiRect rect;              // pixels in the texture
    Vec4 border{0, 0, 0, 0};  // left, bottom, right, top, pixels

    Vec2 size() const { return rect.size(); }
    // Texture coordinates of a point given in sprite pixels.
    Vec2 Uv(const Vec2& spritePixel) const;

    static std::shared_ptr<Sprite> FromTexture(TexturePtr texture, Vec4 border = {0, 0, 0, 0});
    // White rounded rectangle, for sliced panels and buttons: corner radius in pixels, and the
    // border is the radius, so any size keeps round corners of that radius.
    static std::shared_ptr<Sprite> RoundedRect(int radius);
    // White disc of the given diameter with an anti-aliased edge.
    static std::shared_ptr<Sprite> Circle(int diameter);
    // fn as for Texture2D::Generate: kept until the pixels are needed, so it captures by value.
    static std::shared_ptr<Sprite> Generate(int width, int height, std::function<Color(float u, float v)> fn,
                                            Vec4 border = {0, 0, 0, 0});
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace TarnEngine
