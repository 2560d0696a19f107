/*
 * Builds a fresh runtime and renderer for each test, joins them so that running a frame also
 * draws, and turns one such frame into an image the test can inspect.
 */
#include "RenderFixture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/SceneCatalog.h"

using namespace TarnEngine;

namespace TarnTest {

void RenderFixture::SetUp() {
    runtime = std::make_unique<Runtime>();
    render = RenderSystem::Create(width, height, "Tarn test");
    if (!render) {
        // With the offscreen driver asked for, a context is expected; elsewhere it may lack.
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (driver && std::string(driver) == "offscreen")
            FAIL() << "no GL context under the offscreen driver";
        GTEST_SKIP() << "no GL context on this machine";
    }
    runtime->AddSystem(render.get(), 100);
    SceneCatalog::RegisterAll(*runtime);
}

void RenderFixture::TearDown() {
    // Both resets do no harm after a skipped SetUp, when render is still null.
    render.reset();
    runtime.reset();
}

Image RenderFixture::Shot(const std::string& name, int superSize) {
    std::string path = (dir / name).string();
    // The request has to come before the frame, which does the drawing, and the result flag is
    // read only after that frame.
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
