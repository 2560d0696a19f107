// Generated textures make their pixels on first need, and then exactly as if made at once.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

using namespace TarnEngine;

namespace {

Color Gradient(float u, float v) {
    return {u, v, 1 - u, u > 0.5f ? 1.0f : 0.25f};
}

TEST(GeneratedTexture, PixelsWaitForTheFirstReadOrEditAndMatchAnImageMadeAtOnce) {
    auto calls = std::make_shared<int>(0);
    auto counted = [calls](float u, float v) {
        ++*calls;
        return Gradient(u, v);
    };
    // What every reader sees: each texel's centre through the generator, as bytes.
    Texture2D eager(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) eager.SetPixel(x, y, Gradient((x + 0.5f) / 8, (y + 0.5f) / 4));

    auto read = Texture2D::Generate(8, 4, counted);
    EXPECT_EQ(*calls, 0);
    EXPECT_FALSE(read->pixelsMade());
    EXPECT_EQ(read->width(), 8);
    EXPECT_EQ(read->height(), 4);
    EXPECT_EQ(read->GetPixel(7, 3), eager.GetPixel(7, 3));
    EXPECT_EQ(*calls, 32);  // once per texel, never again
    EXPECT_EQ(read->pixels(), eager.pixels());
    EXPECT_EQ(*calls, 32);

    // An edit before any read keeps every other generated texel.
    auto edited = Texture2D::Generate(8, 4, counted);
    edited->SetPixel(2, 1, Color::Black());
    eager.SetPixel(2, 1, Color::Black());
    EXPECT_EQ(edited->pixels(), eager.pixels());
    // An edit outside the image changes nothing and makes nothing.
    auto outside = Texture2D::Generate(8, 4, counted);
    outside->SetPixel(8, 0, Color::Black());
    EXPECT_FALSE(outside->pixelsMade());
}

TEST(GeneratedTexture, SpriteShapesOutliveTheirBuilderAndKeepTheirEdges) {
    // The shapes' generators run after the call that made them returned.
    SpritePtr panel = Sprite::RoundedRect(6), disc = Sprite::Circle(10);
    ASSERT_FALSE(panel->texture->pixelsMade());
    EXPECT_EQ(panel->size(), Vec2(14, 14));
    EXPECT_EQ(panel->texture->GetPixel(0, 0).a, 0.0f);  // outside the rounded corner
    EXPECT_EQ(panel->texture->GetPixel(7, 7), Color::White());
    EXPECT_EQ(panel->texture->GetPixel(0, 7).a, 1.0f);  // the straight edge is solid
    EXPECT_EQ(disc->texture->GetPixel(0, 0).a, 0.0f);
    EXPECT_EQ(disc->texture->GetPixel(5, 5), Color::White());
}

}  // namespace
