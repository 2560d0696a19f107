/*
 * Builds small canvases through the fixture, asks the UI system for its draw list and compares
 * what comes out with values worked out by hand. A command ties a range of vertices to the graphic
 * that produced it through its source pointer, so the tests look up a graphic's own output by
 * address. Two helpers reduce that output to a bounding box or to a list of x positions.
 * Components are set up before the list is built, and a test that changes them afterwards builds
 * again to see the effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Layout.h"

using namespace TarnEngine;

namespace TarnTest {
namespace {

// The corners start inverted, so the first matching vertex sets both of them. A graphic may own
// several commands, and their ranges are merged. If the source drew nothing the box stays
// inverted, so the result has meaning just for graphics that produced vertices.
UiRect Bounds(const UiDrawList& list, const void* source) {
    Vec2 mn(1e30f), mx(-1e30f);
    for (auto& cmd : list.commands()) {
        if (cmd.source != source) continue;
        for (int i = cmd.firstVertex; i < cmd.firstVertex + cmd.vertexCount; ++i) {
            mn = glm::min(mn, list.vertices()[i].position);
            mx = glm::max(mx, list.vertices()[i].position);
        }
    }
    return UiRect::MinMax(mn, mx);
}

TEST_F(UiFixture, DrawOrderFollowsCanvasesAndHierarchy) {
    // The canvas with the higher order is made first, so creation order alone would put T at the
    // front of the list and fail the test.
    GameObject* top = MakeCanvas(1, "Top");
    GameObject* base = MakeCanvas(0, "Base");
    Image* t = Box("T", top, {100, 100}, {10, 10});
    Image* a = Box("A", base, {100, 100}, {10, 10});
    Image* b = Box("B", base, {100, 100}, {10, 10});
    Image* a1 = Box("A1", a->gameObject(), {0, 0}, {5, 5});
    const UiDrawList& list = systems.ui.BuildDrawList();
    // Canvas order 0 comes before 1. Inside a canvas the walk is depth first: A, then its child
    // A1, and after that the sibling B.
    EXPECT_EQ(list.sources(), (std::vector<const void*>{a, a1, b, t}));
}

TEST_F(UiFixture, GroupAlphaMultipliesAndHiddenGraphicsAreSkipped) {
    GameObject* canvas = MakeCanvas();
    Image* panel = Box("Panel", canvas, {500, 500}, {100, 100});
    panel->color = Color(1, 0, 0, 0.8f);
    Image* gone = Box("Gone", canvas, {500, 500}, {100, 100});
    // Zero alpha must remove the graphic from the list altogether, not leave invisible vertices
    // behind.
    gone->color.a = 0;
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    const UiDrawList& list = systems.ui.BuildDrawList();
    ASSERT_EQ(list.sources(), (std::vector<const void*>{panel}));
    // The graphic's own alpha times the group's: 0.8 * 0.5 = 0.4. Vertex 0 belongs to the panel
    // because the assertion above proved it is the sole source.
    EXPECT_NEAR(list.vertices()[0].color.a, 0.4f, 1e-5);
}

struct FillCase {
    FillMethod method;
    int origin;
    float amount;
    UiRect expected;  // drawn bounds, box 200x100 with its lower-left at (100, 100)
};

class ImageFill : public UiFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, DrawnAreaMatchesTheFill) {
    const FillCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    // Centre (200, 150) and size 200x100 give x 100 .. 300 and y 100 .. 200, the full box that the
    // table's rectangles are cut from.
    Image* img = Box("Bar", canvas, {200, 150}, {200, 100});
    img->type = ImageType::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->SetFillAmount(c.amount);
    UiRect r = Bounds(systems.ui.BuildDrawList(), img);
    EXPECT_NEAR(r.x, c.expected.x, 1e-2);
    EXPECT_NEAR(r.y, c.expected.y, 1e-2);
    EXPECT_NEAR(r.width, c.expected.width, 1e-2);
    EXPECT_NEAR(r.height, c.expected.height, 1e-2);
}

// Rectangles are x, y, width, height. A horizontal quarter is 200 * 0.25 = 50 wide: origin 0
// starts it at x 100, origin 1 ends it at the right edge, so it starts at 300 - 50 = 250. The last
// row checks that a complete radial sweep covers the whole box.
INSTANTIATE_TEST_SUITE_P(
    Table, ImageFill,
    ::testing::Values(FillCase{FillMethod::Horizontal, 0, 0.25f, {100, 100, 50, 100}},
                      FillCase{FillMethod::Horizontal, 1, 0.25f, {250, 100, 50, 100}},
                      FillCase{FillMethod::Vertical, 0, 0.5f, {100, 100, 200, 50}},
                      // Radial from the bottom, clockwise: a quarter covers the lower-left.
                      FillCase{FillMethod::Radial360, 0, 0.25f, {100, 100, 100, 50}},
                      FillCase{FillMethod::Radial360, 0, 1, {100, 100, 200, 100}}));

// The distinct x positions of what a graphic drew, ascending.
std::vector<float> DrawnColumns(const UiDrawList& list, const void* source) {
    std::vector<float> xs;
    for (auto& cmd : list.commands()) {
        if (cmd.source != source) continue;
        for (int i = cmd.firstVertex; i < cmd.firstVertex + cmd.vertexCount; ++i) {
            float x = list.vertices()[i].position.x;
            // Neighbouring quads share edges, so the same column turns up repeatedly. The
            // tolerance folds copies that differ by rounding into one entry.
            if (std::none_of(xs.begin(), xs.end(), [&](float v) { return std::abs(v - x) < 1e-3f; }))
                xs.push_back(x);
        }
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

// A border of 20 gives the wide panel columns at 100 + 20 and 300 - 20. The tiny one is 30 across,
// so its borders shrink to 15 each and both inner columns land on 600, which the helper reports
// once.
TEST_F(UiFixture, SlicedPanelsKeepTheirCornersAndShrinkThemWhenTooSmall) {
    GameObject* canvas = MakeCanvas();
    Image* wide = Box("Wide", canvas, {200, 150}, {200, 100});  // x 100 .. 300
    Image* tiny = Box("Tiny", canvas, {600, 150}, {30, 30});    // x 585 .. 615
    for (Image* img : {wide, tiny}) {
        img->sprite = Sprite::RoundedRect(20);
        img->type = ImageType::Sliced;
    }
    const UiDrawList& list = systems.ui.BuildDrawList();
    EXPECT_EQ(DrawnColumns(list, wide), (std::vector<float>{100, 120, 280, 300}));
    EXPECT_EQ(DrawnColumns(list, tiny), (std::vector<float>{585, 600, 615}));  // 20 + 20 > 30: halves meet
}

TEST_F(UiFixture, NativeSizeTakesTheSpritePixels) {
    GameObject* canvas = MakeCanvas();
    Image* img = Box("Icon", canvas, {500, 500}, {10, 10});
    img->rectTransform()->SetAnchors({0, 0}, {1, 0.5f});  // stretched: native size pins the anchors
    // The generator's colours play no part here; the 64x32 pixel size is what must become the
    // rect's size.
    img->sprite = Sprite::Generate(64, 32, [](float, float) { return Color::White(); });
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->size(), Vec2(64, 32));
    EXPECT_EQ(img->rectTransform()->anchorMax(), img->rectTransform()->anchorMin());
}

TEST_F(UiFixture, EmptyFillDrawsNothingAndFillAmountClamps) {
    GameObject* canvas = MakeCanvas();
    Image* img = Box("Bar", canvas, {200, 150}, {200, 100});
    img->type = ImageType::Filled;
    img->SetFillAmount(-3);
    EXPECT_EQ(img->fillAmount(), 0);
    // An amount of 0 must emit no vertices at all, not a quad of zero width.
    EXPECT_TRUE(systems.ui.BuildDrawList().vertices().empty());
    img->SetFillAmount(7);
    EXPECT_EQ(img->fillAmount(), 1);
}

TEST_F(UiFixture, MaskClipsDrawingAndTextDraws) {
    GameObject* canvas = MakeCanvas();
    Image* view = Box("View", canvas, {500, 500}, {100, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    Text* label = UiFactory::CreateText("Label", view->gameObject(), "Hello", 30);
    const UiDrawList& list = systems.ui.BuildDrawList();
    bool textClipped = false;
    // The view is centred on 500 and 100 wide, so its mask starts at 450. Each command of the
    // label overwrites the flag, so the last one decides.
    for (auto& cmd : list.commands())
        if (cmd.source == label) textClipped = cmd.clipped && cmd.clip == UiRect{450, 450, 100, 100};
    EXPECT_TRUE(textClipped);
    UiRect r = Bounds(list, label);
    EXPECT_GT(r.width, 40);  // five glyphs were emitted
    EXPECT_NEAR(r.center().x, 500, 3);
}

// A countdown digit tweening up to a screen-filling size: big glyphs are baked once at a capped
// size and drawn scaled, so the font atlas never fills (a full atlas is cleared mid-frame and its
// glyphs draw wrongly), and the drawn text still grows with the font size.
TEST_F(UiFixture, TextGrowingToAHugeSizeNeverFillsTheFontAtlas) {
    GameObject* canvas = MakeCanvas();
    Text* label = UiFactory::CreateText("Count", canvas, "3 2 1 GO!", 40);
    label->rectTransform()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                {8000, 1000});  // one line at every size
    // Capturing starts before the first size is drawn, so a message logged at any step of the loop
    // is caught by the check after it.
    LogCapture logs;
    float lastWidth = 0;
    // Steps of 8 from 40 reach 520 exactly, which makes 61 sizes. The width must grow at each one,
    // so a glyph stuck at its baked size would fail.
    for (float size = 40; size <= 520; size += 8) {
        label->fontSize = size;
        const UiRect r = Bounds(systems.ui.BuildDrawList(), label);
        EXPECT_GT(r.width, lastWidth) << "at size " << size;
        lastWidth = r.width;
    }
    EXPECT_FALSE(logs.Contains("is full")) << "the atlas filled up";
    EXPECT_GT(lastWidth, 1500);  // nine characters at 520 units
}

}  // namespace
}  // namespace TarnTest
