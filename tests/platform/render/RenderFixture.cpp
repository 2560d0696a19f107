#include "RenderFixture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/SceneCatalog.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

using namespace TarnEngine;

namespace TarnTest {

Vec3 Image::Mean(float x0, float y0, float x1, float y1) const {
    Vec3 sum(0);
    int n = 0;
    for (int y = int(y0 * h); y < int(y1 * h); ++y)
        for (int x = int(x0 * w); x < int(x1 * w); ++x) {
            const unsigned char* p = &px[(size_t(y) * w + x) * 4];
            sum += Vec3(p[0], p[1], p[2]) / 255.0f;
            ++n;
        }
    return n ? sum / float(n) : sum;
}

Image LoadPng(const std::string& path) {
    Image img;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &n, 4);
    if (data) {
        img.px.assign(data, data + size_t(img.w) * img.h * 4);
        stbi_image_free(data);
    }
    return img;
}

void RenderFixture::SetUp() {
    runtime = std::make_unique<Runtime>();
    render = RenderSystem::Create(width, height, "Tarn test");
    if (!render) {
        // With the offscreen driver asked for, a context is expected; elsewhere it may lack.
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (driver && std::string(driver) == "offscreen") FAIL() << "no GL context under the offscreen driver";
        GTEST_SKIP() << "no GL context on this machine";
    }
    runtime->AddSystem(render.get(), 100);
    SceneCatalog::RegisterAll(*runtime);
}

void RenderFixture::TearDown() {
    render.reset();
    runtime.reset();
}

Image RenderFixture::Shot(const std::string& name, int superSize) {
    std::string path = (dir / name).string();
    render->RequestScreenshot(path, superSize);
    runtime->Frame(1.0 / 30.0);
    EXPECT_TRUE(render->lastScreenshotOk());
    // TARN_KEEP_SHOTS=DIR keeps every picture for looking at.
    if (const char* keep = std::getenv("TARN_KEEP_SHOTS"))
        std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    return LoadPng(path);
}

}  // namespace TarnTest
