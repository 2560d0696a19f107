#pragma once
// A runtime with a real renderer on SDL's offscreen driver, and PNG reading for checking
// what a frame shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/render/RenderSystem.h"
#include "support/TestSupport.h"

namespace TarnTest {

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> px;  // RGBA rows from the top
    // Mean colour (0..1) of a box given in fractions of the picture, y from the top.
    TarnEngine::Vec3 Mean(float x0, float y0, float x1, float y1) const;
};

Image LoadPng(const std::string& path);

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Renders one frame and returns it as saved to PNG (TARN_KEEP_SHOTS=DIR keeps a copy).
    Image Shot(const std::string& name, int superSize = 1);

    int width = 640, height = 360;
    std::unique_ptr<TarnEngine::Runtime> runtime;
    std::unique_ptr<TarnEngine::RenderSystem> render;
    TempDir dir;
};

}  // namespace TarnTest
