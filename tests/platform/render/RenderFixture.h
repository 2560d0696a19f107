#pragma once
// A runtime with a real renderer on SDL's offscreen driver, and its frames read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/render/RenderSystem.h"
#include "support/PngImage.h"
#include "support/TestSupport.h"

namespace TarnTest {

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
