#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace TarnEngine;

namespace TarnTest {
namespace {

struct AnchorCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UiRect expectedWorld;  // screen pixels, parent is a 400x200 box with its lower-left at (100, 50)
};

class RectTransformLayout : public UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(RectTransformLayout, WorldRectFollowsAnchorsPivotAndSize) {
    const AnchorCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    RectTransform* parent = UiFactory::CreateElement("Parent", canvas, {0, 0}, {100, 50}, {400, 200});
    parent->SetPivot({0, 0});
    parent->SetAnchoredPosition({100, 50});
    RectTransform* child = UiFactory::CreateElement("Child", parent, {0, 0}, {0, 0}, {0, 0});
    child->Set(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
    UiRect r = child->WorldRect();
    EXPECT_NEAR(r.x, c.expectedWorld.x, 1e-3) << c.what;
    EXPECT_NEAR(r.y, c.expectedWorld.y, 1e-3) << c.what;
    EXPECT_NEAR(r.width, c.expectedWorld.width, 1e-3) << c.what;
    EXPECT_NEAR(r.height, c.expectedWorld.height, 1e-3) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RectTransformLayout,
    ::testing::Values(
        AnchorCase{"centre anchor, centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 140, 40, 20}},
        AnchorCase{"lower-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, {110, 55, 40, 20}},
        AnchorCase{"upper-right anchor and pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {40, 20}, {450, 225, 40, 20}},
        AnchorCase{"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 70, 380, 160}},
        AnchorCase{"horizontal stretch, top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 220, 400, 30}},
        AnchorCase{"pivot moves the rect, not the point", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {40, 20}, {260, 150, 40, 20}}));

TEST_F(UiFixture, AnchoredPositionSurvivesParentResize) {
    GameObject* canvas = MakeCanvas();
    RectTransform* parent = UiFactory::CreateElement("Parent", canvas, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform* child = UiFactory::CreateElement("Child", parent, {1, 1}, {-10, -10}, {20, 20});
    EXPECT_NEAR(child->WorldCenter().x, 960 + 200 - 20, 1e-3);
    parent->SetSizeDelta({600, 200});
    EXPECT_EQ(child->anchoredPosition(), Vec2(-10, -10));
    EXPECT_NEAR(child->WorldCenter().x, 960 + 300 - 20, 1e-3);
}

TEST_F(UiFixture, OffsetsMoveEdgesIndependently) {
    GameObject* canvas = MakeCanvas();
    RectTransform* parent = UiFactory::CreateElement("Parent", canvas, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform* child = UiFactory::CreateElement("Child", parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
    child->Stretch();
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    UiRect r = child->rect();
    EXPECT_NEAR(r.width, 360, 1e-3);
    EXPECT_NEAR(r.height, 140, 1e-3);
    EXPECT_EQ(child->offsetMin(), Vec2(10, 20));
    EXPECT_EQ(child->offsetMax(), Vec2(-30, -40));
}

TEST_F(UiFixture, MovingTheTransformShowsInAnchoredPosition) {
    GameObject* canvas = MakeCanvas();
    RectTransform* child = UiFactory::CreateElement("Child", canvas, {0, 0}, {50, 60}, {20, 20});
    child->RefreshChain();
    Vec3 lp = child->transform()->localPosition();
    child->transform()->SetLocalPosition(lp + Vec3(5, -5, 0));
    EXPECT_EQ(child->anchoredPosition(), Vec2(55, 55));
}

struct ScaleCase {
    int width, height;
    float match;
    float expected;
};

class CanvasScaling : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, ScaleFollowsScreenAndMatch) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4);
    // The canvas covers the screen whatever the scale.
    UiRect r = canvas->rectTransform()->WorldRect();
    EXPECT_NEAR(r.width, c.width, 1e-2);
    EXPECT_NEAR(r.height, c.height, 1e-2);
    EXPECT_NEAR(r.x, 0, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasScaling,
                         ::testing::Values(ScaleCase{1920, 1080, 0.5f, 1}, ScaleCase{960, 540, 0, 0.5f},
                                           ScaleCase{1280, 1080, 0, 2.0f / 3}, ScaleCase{1280, 1080, 1, 1},
                                           ScaleCase{3840, 540, 0.5f, 1}));

TEST_F(UiFixture, ScreenToLocalUndoesScaleAndRotation) {
    GameObject* canvas = MakeCanvas();
    RectTransform* box = UiFactory::CreateElement("Box", canvas, {0.5f, 0.5f}, {0, 0}, {100, 50});
    box->transform()->SetLocalScale({2, 2, 1});
    box->transform()->SetLocalEulerAngles({0, 0, 90});
    // Local +x now points up the screen, two pixels per unit.
    Vec2 local = box->ScreenToLocal({960, 540 + 40});
    EXPECT_NEAR(local.x, 20, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    EXPECT_TRUE(box->ContainsScreenPoint({960, 540 + 90}));   // 45 local units along x
    EXPECT_FALSE(box->ContainsScreenPoint({960 + 60, 540}));  // 30 local units along -y
}

}  // namespace
}  // namespace TarnTest
