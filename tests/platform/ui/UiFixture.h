#pragma once
// A runtime with the tween and UI systems on a 1920x1080 screen (one canvas unit per pixel).
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTestDriver.h"

namespace TarnTest {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() { TarnEngine::Screen::SetSize(1920, 1080); }
    ~UiFixture() override { TarnEngine::Screen::SetSize(1280, 720); }

    // Frames of 1/64 s: exact in binary, so durations end on a frame.
    void Frames(int n, double dt = 1.0 / 64) {
        for (int i = 0; i < n; ++i) runtime.Frame(dt);
    }
    void Seconds(double s, double dt = 1.0 / 64) { Frames(static_cast<int>(s / dt + 0.5), dt); }

    // A full-screen canvas named "Canvas".
    TarnEngine::GameObject* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
        return TarnEngine::UiFactory::CreateCanvas(name, sortingOrder)->gameObject();
    }
    // A raycast-target image centred at `centre` (pixels from the screen's lower-left).
    TarnEngine::Image* Box(const std::string& name, TarnEngine::GameObject* parent, TarnEngine::Vec2 centre,
                           TarnEngine::Vec2 size) {
        using namespace TarnEngine;
        Vec2 parentCentre = parent->GetComponent<Canvas>() ? Vec2(960, 540) : Vec2(0, 0);
        return UiFactory::CreatePanel(name, parent, {0.5f, 0.5f}, centre - parentCentre, size, Color::White(),
                                      0);
    }

    TarnEngine::Runtime runtime;
    TarnEngine::UiTest::Systems systems{runtime};
};

}  // namespace TarnTest
