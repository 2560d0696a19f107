/*
 * Follows text from bytes to placed lines: UTF-8 decoding, glyph advances, wrapping to a width,
 * and then the layout groups that size and stack elements. Expected text sizes are taken from the
 * font's own measurements, so the tests do not depend on exact glyph widths. The layout tests set
 * up a group and its children, run UpdateLayout and only then read world rects, whose y axis
 * points up. The decoding, metrics and wrapping tests need no UI system and run without the
 * fixture.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

using namespace TarnEngine;

namespace TarnTest {
namespace {

TEST(Utf8, DecodesAndReplacesIllFormedBytes) {
    // One sequence of each length from one to four bytes. For the second, C3 A9 gives the bits
    // 00011 and 101001, which is E9.
    EXPECT_EQ(DecodeUtf8("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x97"),
              (std::u32string{U'A', 0xE9, 0x20AC, 0x1F697}));
    // FF can't occur in UTF-8. It costs one replacement character, and decoding picks up again at
    // the next byte.
    EXPECT_EQ(DecodeUtf8("a\xFFz"), (std::u32string{U'a', 0xFFFD, U'z'}));
    // A bad sequence yields a single replacement as a whole, not one for each byte; the cut-off
    // sequence below behaves the same way.
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD}));  // overlong
    EXPECT_EQ(DecodeUtf8("\xE2\x82"), (std::u32string{0xFFFD}));  // cut short
}

TEST(FontMetrics, DejaVuMeasuresProportionally) {
    Font& f = *Font::Default();
    ASSERT_TRUE(f.valid());
    EXPECT_GT(f.Advance('W', 32), f.Advance('i', 32));
    // Advances grow in proportion to the size, so doubling it doubles the width.
    EXPECT_NEAR(f.Advance('W', 64), 2 * f.Advance('W', 32), 1e-3);
    EXPECT_GT(f.LineHeight(32), 32);
    EXPECT_GT(Font::Default(true)->Advance('a', 32), f.Advance('a', 32));  // bold is wider
}

struct WrapCase {
    const char* text;
    float width;  // in units of the width of "aaaa " at size 20
    int lines;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, LineCounts) {
    Font& f = *Font::Default();
    // The unit is the width of the four letters alone. A width of 0 means no limit here: wrapping
    // at it would leave less than the whole word to measure.
    float unit = LayoutText(f, "aaaa", 20, 0).width;
    const WrapCase& c = GetParam();
    TextLayout lay = LayoutText(f, c.text, 20, c.width * unit);
    EXPECT_EQ(static_cast<int>(lay.lines.size()), c.lines) << c.text;
    // The small slack absorbs float rounding when the advances are added up.
    for (auto& l : lay.lines) EXPECT_LE(l.width, c.width * unit + 1e-2) << c.text;
}

// At 2.5 units two words and a space fit and the third word moves down. The twelve-letter word has
// no space to break at, so it is cut every four letters at 1.05 units. Empty text has zero lines,
// not one.
INSTANTIATE_TEST_SUITE_P(Table, Wrapping,
                         ::testing::Values(WrapCase{"aaaa aaaa aaaa", 1.05f, 3},
                                           WrapCase{"aaaa aaaa aaaa", 2.5f, 2},
                                           WrapCase{"aaaa aaaa aaaa", 4, 1}, WrapCase{"aaaa\naaaa", 4, 2},
                                           WrapCase{"aaaaaaaaaaaa", 1.05f, 3},  // one long word breaks
                                           WrapCase{"", 1, 0}));

TEST_F(UiFixture, TextPreferredSizeDrivesLayout) {
    GameObject* canvas = MakeCanvas();
    RectTransform* column = UiFactory::CreateElement("Column", canvas, {0.5f, 0.5f}, {0, 0}, {300, 100});
    auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->childControlHeight = true;
    // Without this, spare height would be shared out among the children and the rows would no
    // longer have their text's height.
    v->childForceExpandHeight = false;
    v->spacing = 10;
    auto* fitter = column->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    Text* a = UiFactory::CreateText("A", column->gameObject(), "one line", 20);
    Text* b =
        UiFactory::CreateText("B", column->gameObject(), "many words here that will wrap over lines", 20);
    // Keeps this text on one line whatever the column's width, which is why it counts as exactly 1
    // in the height below.
    a->horizontalOverflow = HorizontalWrapMode::Overflow;
    systems.ui.UpdateLayout();
    systems.ui.UpdateLayout();  // the fitter sees the laid-out widths on the second pass
    float lineH = a->font().LineHeight(20);
    EXPECT_GT(b->LineCount(), 1);
    // One line for the first text, the wrapped lines of the second, and one gap of 10. The
    // starting height of 100 plays no part once the fitter has run.
    EXPECT_NEAR(column->rect().height, lineH * (1 + b->LineCount()) + 10, 0.01);
    EXPECT_NEAR(a->rectTransform()->WorldRect().yMax(), column->WorldRect().yMax(), 0.01);
    EXPECT_NEAR(b->rectTransform()->WorldRect().yMax(), a->rectTransform()->WorldRect().yMin() - 10, 0.01);
}

TEST_F(UiFixture, HorizontalAndGridGroupsPlaceChildren) {
    GameObject* canvas = MakeCanvas();
    // Anchored at the canvas's lower-left corner, so x within the row is also x on the screen.
    RectTransform* row = UiFactory::CreateElement("Row", canvas, {0, 0}, {0, 0}, {400, 100});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->padding = {10, 10, 0, 0};
    h->spacing = 20;
    h->childControlWidth = true;
    for (int i = 0; i < 3; ++i)
        UiFactory::CreateElement("C" + std::to_string(i), row, {0.5f, 0.5f}, {0, 0}, {50, 50});
    systems.ui.UpdateLayout();
    // (400 - 20 padding - 40 spacing) / 3 each, expanded.
    for (int i = 0; i < 3; ++i) {
        UiRect r =
            runtime.Find("Canvas/Row/C" + std::to_string(i))->GetComponent<RectTransform>()->WorldRect();
        EXPECT_NEAR(r.width, 340.0f / 3, 0.01);
        // Each child starts one child width and one gap after the last: about 10, 143.33 and
        // 276.67.
        EXPECT_NEAR(r.x, 10 + i * (340.0f / 3 + 20), 0.01);
    }

    // Hangs from the canvas's upper-left corner, so its top edge is at y = 1080 and rows count
    // downwards from there.
    RectTransform* grid = UiFactory::CreateElement("Grid", canvas, {0, 1}, {0, 0}, {330, 300});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    for (int i = 0; i < 7; ++i)
        UiFactory::CreateElement("G" + std::to_string(i), grid, {0.5f, 0.5f}, {0, 0}, {1, 1});
    systems.ui.UpdateLayout();
    int cols, rows;
    // Three cells need 3 * 100 + 2 * 10 = 320 of the 330 available and a fourth would need 430, so
    // there are 3 columns, and 7 children take 3 rows.
    g->GridShape(7, cols, rows);
    EXPECT_EQ(cols, 3);
    EXPECT_EQ(rows, 3);
    UiRect g4 =
        runtime.Find("Canvas/Grid/G4")->GetComponent<RectTransform>()->WorldRect();  // row 1, column 1
    // One cell and one gap in from the left, 100 + 10, and one row and one gap down from the top,
    // 50 + 5.
    EXPECT_NEAR(g4.x, 110, 0.01);
    EXPECT_NEAR(g4.yMax(), 1080 - 55, 0.01);
    EXPECT_NEAR(g->PreferredSize().y, 3 * 50 + 2 * 5, 0.01);
}

}  // namespace
}  // namespace TarnTest
