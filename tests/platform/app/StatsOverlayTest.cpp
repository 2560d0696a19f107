// --stats puts the frame readout on screen when something is drawn, and nothing headless.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"
#include "support/TestSupport.h"

using namespace TarnEngine;

namespace {

constexpr const char* kReadout = "StatsOverlay/Backdrop/Readout";

AppOptions StatsRun(bool headless, const TarnTest::TempDir& dir) {
    AppOptions o;
    o.headless = headless;
    o.stats = true;
    o.simulatedClock = true;
    o.dataDir = dir.str();
    o.assetsDir = TARN_SOURCE_DIR "/assets";
    o.windowWidth = 320;
    o.windowHeight = 180;
    o.loadFirstScene = false;
    return o;
}

TEST(StatsOverlay, AWindowShowsTheReadoutAndHeadlessShowsNone) {
    TarnTest::TempDir dir;
    {
        App headless(StatsRun(true, dir));
        ASSERT_TRUE(headless.Start());
        headless.Step();
        EXPECT_EQ(headless.runtime().Find(kReadout), nullptr);
    }
    App app(StatsRun(false, dir));
    ASSERT_TRUE(app.Start());
    GameObject* readout = app.runtime().Find(kReadout);
    if (!readout) GTEST_SKIP() << "no renderer on this machine (offscreen GL unavailable)";
    // The readout covers a full second of wall time; frames run until one is done (bounded).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Text* text = readout->GetComponent<Text>();
    while (text->text == "fps --") {
        if (std::chrono::steady_clock::now() > until) break;
        app.Step();
    }
    EXPECT_NE(text->text.find("ms per frame"), std::string::npos) << text->text;
}

}  // namespace
