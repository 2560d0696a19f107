// Renders the showroom under the offscreen video driver and checks what the picture shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "RenderFixture.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneCatalog.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

using namespace TarnEngine;
using TarnTest::Image;
using TarnTest::LoadPng;

namespace {

// Loads the showroom, steps frames by hand and judges screenshots by the mean colour of regions,
// so that small rendering differences do not matter. A screenshot is only requested at first; the
// next Frame renders and writes it, so the result is read after that frame. The same fixture also
// checks overlay callbacks and a failed write.
class ShowroomCapture : public TarnTest::RenderFixture {};

TEST_F(ShowroomCapture, PictureShowsSkyFloorAndPaintedCar) {
    runtime->LoadSceneNow("Showroom");
    // Thirty steps of 1/30 s give the scene one simulated second before the picture.
    for (int i = 0; i < 30; ++i) runtime->Frame(1.0 / 30.0);
    std::string path = (dir / "showroom.png").string();
    render->RequestScreenshot(path);
    runtime->Frame(1.0 / 30.0);
    ASSERT_TRUE(render->lastScreenshotOk());
    ASSERT_EQ(render->lastScreenshot(), path);
    // Set TARN_KEEP_SHOT to a file path to keep the picture. The copy comes before the image
    // checks, so it is there to look at when they fail.
    if (const char* keep = std::getenv("TARN_KEEP_SHOT"))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);

    Image img = LoadPng(path);
    ASSERT_EQ(img.w, 640);
    ASSERT_EQ(img.h, 360);
    // Regions are left, top, right, bottom as fractions of the picture, with 0 at the top. The sky
    // is the top 8%, about 29 of 360 rows; the centre patch spans rows 162 to 216.
    Vec3 sky = img.Mean(0.0f, 0.0f, 1.0f, 0.08f);
    Vec3 floor = img.Mean(0.0f, 0.92f, 1.0f, 1.0f);
    Vec3 centre = img.Mean(0.42f, 0.45f, 0.58f, 0.6f);
    // Sky: bright and blue-leaning.
    EXPECT_GT(sky.z, sky.x + 0.08f) << sky.x << " " << sky.y << " " << sky.z;
    EXPECT_GT(sky.z, 0.5f);
    // Floor: lit, close to grey.
    EXPECT_GT(floor.x, 0.25f);
    EXPECT_LT(std::abs(floor.x - floor.z), 0.15f);
    // The car's red paint fills the middle.
    EXPECT_GT(centre.x, centre.y * 1.8f) << centre.x << " " << centre.y << " " << centre.z;
    // The ratio alone would accept a nearly black patch such as 0.02 against 0.01, so red also
    // needs a minimum level.
    EXPECT_GT(centre.x, 0.25f);
    EXPECT_GT(render->stats().drawCalls, 10);
    EXPECT_GT(render->stats().triangles, 1000);
}

TEST_F(ShowroomCapture, HiddenOrMaskedCarLeavesNoPaint) {
    runtime->LoadSceneNow("Showroom");
    runtime->Frame(1.0 / 30.0);
    GameObject* car = runtime->Find("Car");
    ASSERT_NE(car, nullptr);
    auto isRed = [](const Vec3& c) { return c.x > c.y * 1.8f && c.x > 0.25f; };
    // The control shot: the patch must be red first, or the two checks below would prove nothing.
    EXPECT_TRUE(isRed(Shot("a.png").Mean(0.42f, 0.45f, 0.58f, 0.6f)));
    // Hidden renderers are not drawn.
    for (Renderer* r : car->GetComponentsInChildren<Renderer>()) r->SetEnabled(false);
    EXPECT_FALSE(isRed(Shot("b.png").Mean(0.42f, 0.45f, 0.58f, 0.6f)));
    // Drawn again before the mask is tried, so only the mask can explain the missing paint in the
    // third shot.
    for (Renderer* r : car->GetComponentsInChildren<Renderer>()) r->SetEnabled(true);
    // A camera that does not see the car's layer.
    Camera* cam = Camera::main();
    // Clears just the car's bit: for layer 3, ~(1 << 3) keeps every other layer visible.
    cam->cullingMask = ~(1 << car->layer);
    EXPECT_FALSE(isRed(Shot("c.png").Mean(0.42f, 0.45f, 0.58f, 0.6f)));
}

TEST_F(ShowroomCapture, OverlaysRunAfterTheSceneWithTheFramebufferSize) {
    EXPECT_EQ(RenderSystem::Instance(), render.get());
    runtime->LoadSceneNow("Showroom");
    int calls = 0, w = 0, h = 0;
    // The callback holds references to these locals, while the renderer belongs to the fixture and
    // outlives them, so it must be removed before the test returns.
    int id = render->AddOverlay([&](int fw, int fh) {
        ++calls;
        w = fw;
        h = fh;
    });
    runtime->Frame(1.0 / 30.0);
    runtime->Frame(1.0 / 30.0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    // A larger capture lays out overlays for the larger frame, then the screen size comes back.
    Image big = Shot("big.png", 2);
    EXPECT_EQ(big.w, 1280);
    EXPECT_EQ(big.h, 720);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(Screen::width(), 640);
    render->RemoveOverlay(id);
    runtime->Frame(1.0 / 30.0);
    // Two plain frames and one for the large capture make 3; the frame after removal adds none.
    EXPECT_EQ(calls, 3);
}

TEST_F(ShowroomCapture, AnUnwritableScreenshotPathIsReportedNotFatal) {
    LogCapture logs;
    runtime->LoadSceneNow("Showroom");
    std::string bad = (dir / "missing-folder" / "x.png").string();
    render->RequestScreenshot(bad);
    runtime->Frame(1.0 / 30.0);
    EXPECT_FALSE(render->lastScreenshotOk());
    // A failed write also ends the request, so it is not still waiting at the next frame.
    EXPECT_FALSE(render->screenshotPending());
    EXPECT_TRUE(logs.Contains("could not be written to '" + bad + "'"));
    render->RequestScreenshot("");
    // An empty name is refused by the request itself: the message is there before another frame
    // runs.
    EXPECT_TRUE(logs.Contains("without a file name"));
    runtime->Frame(1.0 / 30.0);  // still renders
    EXPECT_GT(render->stats().drawCalls, 10);
}

}  // namespace
