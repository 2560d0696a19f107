// The developer tools: the K-key screenshot and the sprite layout grid.
#include <gtest/gtest.h>

#ifdef TARN_DEV_TOOLS
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "garage/ui/LayoutCursor.h"
#include "garage/ui/Screenshot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/FakeInput.h"
#include "platform/input/InputSystem.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "support/TestSupport.h"

using namespace TarnEngine;
using namespace TarnGame::UI;

namespace {

// The constructor hands the runtime a pointer to `input`. Members are destroyed in reverse order,
// so `input` goes before `runtime`, and the destructor has to take it out first or the runtime
// would be left holding a dangling pointer.
class DevTools : public ::testing::Test {
protected:
    DevTools() { runtime.AddSystem(&input, 0); }
    ~DevTools() override { runtime.RemoveSystem(&input); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60);
    }
    Runtime runtime;
    InputSystem input;
};

// Width and height from a PNG's header; 0, 0 when the file is not a PNG.
std::pair<int, int> PngSize(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    unsigned char h[24] = {};
    f.read(reinterpret_cast<char*>(h), sizeof h);
    // A file shorter than 24 bytes sets the stream's fail state, so it returns 0, 0 as well.
    if (!f || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    // Joins four bytes, highest first: 00 00 02 80 gives 2 * 256 + 128 = 640. The width starts at
    // byte 16 and the height at byte 20.
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}

TEST_F(DevTools, ScreenshotIsASingleServiceThatSurvivesLoads) {
    GameObject* first = GameObject::Create("Screenshot");
    auto* shot = first->AddComponent<Screenshot>();
    GameObject* second = GameObject::Create("Screenshot (copy)");
    second->AddComponent<Screenshot>();
    Frames(1);
    EXPECT_EQ(Screenshot::Instance(), shot);
    EXPECT_EQ(runtime.Find("Screenshot (copy)"), nullptr);  // the copy removed itself
    EXPECT_EQ(first->scene(), &runtime.PersistentScene());
}

TEST_F(DevTools, KeyKWithoutARendererNamesTheFileAndSaysNothingWasSaved) {
    auto* shot = GameObject::Create("Screenshot")->AddComponent<Screenshot>();
    shot->path = "shots/";
    // Capturing starts before the first frame, so the count of 1 below covers the whole test,
    // including the three frames with the key held.
    LogCapture logs;
    Frames(1);
    EXPECT_TRUE(shot->fileName.empty());  // nothing until K goes down
    FakeInput::KeyDown(SDL_SCANCODE_K);
    Frames(3);  // held: one shot only
    FakeInput::KeyUp(SDL_SCANCODE_K);
    Frames(1);
    // The fixed 4 and the [89ab] are the version and variant digits of a version 4 GUID. The path
    // is put in front as it stands, so it has to bring its own slash.
    EXPECT_TRUE(std::regex_match(
        shot->fileName, std::regex("shots/screenshot [0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                   "[0-9a-f]{12}\\.png")))
        << shot->fileName;
    EXPECT_EQ(
        logs.Count("Screenshot: no renderer is running (headless); '" + shot->fileName + "' was not saved"),
        1);
}

TEST_F(DevTools, KeyKSavesThePngAtTheChosenSize) {
    auto render = RenderSystem::Create(320, 180, "Tarn test");
    if (!render) {
        // A missing GL context is a failure only under the offscreen driver; elsewhere the test is
        // skipped.
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (driver && std::string(driver) == "offscreen")
            FAIL() << "no GL context under the offscreen driver";
        GTEST_SKIP() << "no GL context on this machine";
    }
    runtime.AddSystem(render.get(), 100);
    TarnTest::TempDir dir;
    auto* shot = GameObject::Create("Screenshot")->AddComponent<Screenshot>();
    shot->path = dir.str() + "/";
    // The size multiplies the 320 x 180 window, so 2 gives the 640 x 360 expected below.
    shot->size = 2;
    Frames(1);
    FakeInput::Tap(SDL_SCANCODE_K);
    Frames(2);
    // This has to come before the ASSERT lines: a failed ASSERT returns at once, and `render`
    // would be destroyed while still registered with the runtime.
    runtime.RemoveSystem(render.get());
    ASSERT_FALSE(shot->fileName.empty());
    ASSERT_TRUE(std::filesystem::exists(shot->fileName)) << shot->fileName;
    EXPECT_EQ(PngSize(shot->fileName), std::make_pair(640, 360));
}

TEST_F(DevTools, LayoutCursorFillsTheGridColumnByColumn) {
    auto* cursor = GameObject::Create("Cursor")->AddComponent<LayoutCursor>();
    // Six sprites with four rows to a column fill the first column and start the second with Icon4
    // and Icon5.
    for (int i = 0; i < 6; ++i) {
        auto s = Sprite::Circle(64);
        s->name = "Icon" + std::to_string(i);
        cursor->sprites.push_back(s);
    }
    LogCapture logs;
    Frames(1);
    ASSERT_EQ(cursor->placed().size(), 6u);
    struct Slot {
        const char* name;
        Vec3 at;
    };
    // Column x = -6 first, rows y = -2 .. 1; then the next column.
    for (Slot s : {Slot{"Icon0", {-7.2f, -3.4f, 0}}, Slot{"Icon3", {-7.2f, 1.7f, 0}},
                   Slot{"Icon4", {-6.0f, -3.4f, 0}}, Slot{"Icon5", {-6.0f, -1.7f, 0}}}) {
        // The expected places are the grid coordinates times a cell of 1.2 by 1.7: -6 * 1.2 = -7.2
        // and -2 * 1.7 = -3.4 for Icon0.
        GameObject* go = runtime.Find(s.name);
        ASSERT_NE(go, nullptr) << s.name;
        EXPECT_NEAR(glm::distance(go->transform.position(), s.at), 0, 1e-4) << s.name;
        ASSERT_NE(go->GetComponent<MeshFilter>(), nullptr);
        EXPECT_NE(go->GetComponent<MeshRenderer>(), nullptr);
        // 64 pixels at 100 per metre.
        EXPECT_NEAR(go->GetComponent<MeshFilter>()->sharedMesh->bounds().size().x, 0.64f, 1e-4);
    }
    // Slots are numbered from 0, so 47 is the last of 48, which is twelve columns of four rows.
    EXPECT_EQ(logs.Count("0"), 1);
    EXPECT_EQ(logs.Count("47"), 1);  // every slot is logged, the empty ones too
    EXPECT_EQ(logs.Count("48"), 0);
}

}  // namespace
#endif
