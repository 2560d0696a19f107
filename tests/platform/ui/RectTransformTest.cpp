/*
 * Builds small element trees on the fixture's canvas, applies one setting or change, and compares
 * the resulting rects with numbers worked out by hand. Two tables feed parameterised tests, one
 * for anchors, pivot and size, the other for canvas scaling; the remaining tests build their own
 * trees. Local rects come from rect(), screen pixels from WorldRect(), and the phone dialog test
 * also compares the draw list with Raycast. Screen size and touch input are static state shared by
 * all tests: the fixture's destructor sets the screen size back, and a test that turns touch on
 * turns it off itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Layout.h"
#include "platform/ui/UiSystem.h"

using namespace TarnEngine;

namespace TarnTest {
namespace {

// Inside a layout pass each size is remembered; every way of changing an ancestor's (or the
// element's own) geometry must reach the children read again in the same pass.
class LayoutPass : public UiFixture {};

// Each change gets a new tree and three readings of the child: before and after the change within
// one pass, then once more when the pass has ended. The last reading is the reference for the
// second.
TEST_F(LayoutPass, SizesRememberedInAPassFollowEveryChange) {
    struct Change {
        const char* what;
        std::function<void(RectTransform* grand, RectTransform* parent, RectTransform* child)> apply;
    };
    // Declared ahead of the table because the "new parent" lambda captures it by reference; the
    // loop fills it in before that lambda runs.
    GameObject* other = nullptr;
    const std::vector<Change> changes{
        {"size delta",
         [](auto*, RectTransform* p, auto*) {
             // The parent spans half of an 800x400 box plus this delta, 400 + 300 = 700 by 200 +
             // 120 = 320, so the child inside becomes 690x310.
             p->SetSizeDelta({300, 120});
         }},
        {"anchor min",
         [](auto*, RectTransform* p, auto*) {
             p->SetAnchorMin({0.1f, 0.2f});
         }},
        {"anchor max",
         [](auto*, RectTransform* p, auto*) {
             p->SetAnchorMax({0.9f, 0.6f});
         }},
        {"anchors",
         [](auto*, RectTransform* p, auto*) {
             p->SetAnchors({0, 0}, {0.5f, 1});
         }},
        {"offset min",
         [](auto*, RectTransform* p, auto*) {
             p->SetOffsetMin({-30, -10});
         }},
        {"offset max",
         [](auto*, RectTransform* p, auto*) {
             p->SetOffsetMax({25, 15});
         }},
        {"size along x", [](auto*, RectTransform* p, auto*) { p->SetSizeWithCurrentAnchors(0, 333); }},
        {"all at once",
         [](auto*, RectTransform* p, auto*) {
             // Arguments run anchor min, anchor max, pivot, anchored position, size delta. The
             // parent now fills the 800x400 box less 8, 792x392, and the child follows at 782x382.
             p->Set({0, 0}, {1, 1}, {0, 0}, {0, 0}, {-8, -8});
         }},
        {"stretch", [](auto*, RectTransform* p, auto*) { p->Stretch(12); }},
        {"grandparent",
         [](RectTransform* g, auto*, auto*) {
             // Two levels above the child: the parent's size changes only because its anchors span
             // half of this box, so the change has to travel through it.
             g->SetSizeDelta({640, 360});
         }},
        {"own size",
         [](auto*, auto*, RectTransform* c) {
             // With anchors stretched over the parent, a size delta is added to the parent's size.
             // The child ends up 5 wider and 7 taller than its parent, not 5x7.
             c->SetSizeDelta({5, 7});
         }},
        {"new parent",
         [&other](auto*, auto*, RectTransform* c) { c->transform()->SetParent(&other->transform, false); }},
    };
    for (const Change& change : changes) {
        GameObject* canvas = MakeCanvas();
        RectTransform* grand = UiFactory::CreateElement("Grand", canvas, {0.5f, 0.5f}, {0, 0}, {800, 400});
        RectTransform* parent =
            UiFactory::CreateElement("Parent", grand->gameObject(), {0.5f, 0.5f}, {0, 0}, {400, 200});
        // Separated anchors make the parent's size depend on the grandparent's. With both at one
        // point, the "grandparent" case would leave the child's size alone.
        parent->SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
        // Much smaller than the usual parent, so moving the child under it gives a clearly
        // different size.
        other = UiFactory::CreateElement("Other", canvas, {0.5f, 0.5f}, {0, 0}, {90, 90})->gameObject();
        RectTransform* child =
            UiFactory::CreateElement("Child", parent->gameObject(), {0, 0}, {0, 0}, {0, 0});
        // Stretched over the parent with a delta of -10, which the centred pivot splits into 5
        // units of inset on each side.
        child->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
        UiRect before, during;
        {
            // The pass lasts as long as this object, so the closing brace must come before the
            // reference reading below.
            RectTransform::Pass pass;
            // This reading also makes the pass remember the sizes; without it the later one would
            // have nothing stale to return.
            before = child->rect();
            change.apply(grand, parent, child);
            during = child->rect();
        }
        const UiRect after = child->rect();  // outside a pass: worked out afresh
        // Guards the test itself: a change that left the size alone would let the comparisons
        // below pass even if a stale size came back.
        EXPECT_NE(before.size(), after.size()) << change.what;
        EXPECT_EQ(during.size(), after.size()) << change.what;
        EXPECT_EQ(during.min(), after.min()) << change.what;
        runtime.DestroyImmediate(canvas);
    }
}

// One row of the anchor table: the five values handed to Set, in its argument order, and the world
// rect they must give.
struct AnchorCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UiRect expectedWorld;  // screen pixels, parent is a 400x200 box with its lower-left at (100, 50)
};

// Takes only the parameter interface from gtest, since UiFixture already brings in ::testing::Test
// and TestWithParam would add a second copy of that base.
class RectTransformLayout : public UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(RectTransformLayout, WorldRectFollowsAnchorsPivotAndSize) {
    const AnchorCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    RectTransform* parent = UiFactory::CreateElement("Parent", canvas, {0, 0}, {100, 50}, {400, 200});
    // With the pivot at the lower-left corner, the anchored position is the place of that corner,
    // which puts the box at exactly (100, 50) as the table assumes.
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

// In the first row the anchor point is the parent's centre, (100 + 200, 50 + 100) = (300, 150);
// half the size off each axis gives (280, 140). In the inset row 400 - 20 = 380 and 200 - 40 =
// 160, and the centred pivot shares the insets, so the corner is (100 + 10, 50 + 20). In the last
// row the same point (300, 150) is the lower-right corner, so x = 300 - 40 = 260.
INSTANTIATE_TEST_SUITE_P(
    Table, RectTransformLayout,
    ::testing::Values(
        AnchorCase{"centre anchor, centre pivot",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {40, 20},
                   {280, 140, 40, 20}},
        AnchorCase{
            "lower-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, {110, 55, 40, 20}},
        AnchorCase{
            "upper-right anchor and pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {40, 20}, {450, 225, 40, 20}},
        AnchorCase{
            "stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 70, 380, 160}},
        AnchorCase{
            "horizontal stretch, top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 220, 400, 30}},
        AnchorCase{"pivot moves the rect, not the point",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {1, 0},
                   {0, 0},
                   {40, 20},
                   {260, 150, 40, 20}}));

TEST_F(UiFixture, AnchoredPositionSurvivesParentResize) {
    GameObject* canvas = MakeCanvas();
    RectTransform* parent = UiFactory::CreateElement("Parent", canvas, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform* child = UiFactory::CreateElement("Child", parent, {1, 1}, {-10, -10}, {20, 20});
    // The {1, 1} passed to CreateElement serves as both anchor and pivot: the child's upper-right
    // corner lies 10 inside the parent's, and its centre another 10 in, hence the 20.
    EXPECT_NEAR(child->WorldCenter().x, 960 + 200 - 20, 1e-3);
    // The parent is centred, so 200 more width moves its right edge by only 100, and the child
    // goes along with it.
    parent->SetSizeDelta({600, 200});
    EXPECT_EQ(child->anchoredPosition(), Vec2(-10, -10));
    EXPECT_NEAR(child->WorldCenter().x, 960 + 300 - 20, 1e-3);
}

TEST_F(UiFixture, OffsetsMoveEdgesIndependently) {
    GameObject* canvas = MakeCanvas();
    RectTransform* parent = UiFactory::CreateElement("Parent", canvas, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform* child = UiFactory::CreateElement("Child", parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
    child->Stretch();
    // The min offset moves the lower-left corner and the max offset the upper-right one, so
    // negative max values pull inwards: 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140. Reading both
    // back shows that setting the second did not disturb the first.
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
    // The local position is read next and used as the base of the move, so it has to match the
    // layout first.
    child->RefreshChain();
    Vec3 lp = child->transform()->localPosition();
    child->transform()->SetLocalPosition(lp + Vec3(5, -5, 0));
    EXPECT_EQ(child->anchoredPosition(), Vec2(55, 55));
}

struct ScaleCase {
    int width, height;
    // 0 takes the width ratio to 1920, 1 the height ratio to 1080, and 0.5 their geometric mean.
    float match;
    float expected;
    bool touch = false;  // a phone: the canvas is magnified by its handheldScale (1.25)
};

class CanvasScaling : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, ScaleFollowsScreenAndMatch) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    Application::SetTouchInput(c.touch);
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4);
    // EXPECT does not leave the test on failure, so this line is reached either way and the next
    // test starts without touch.
    Application::SetTouchInput(false);
    // The canvas covers the screen whatever the scale.
    UiRect r = canvas->rectTransform()->WorldRect();
    EXPECT_NEAR(r.width, c.width, 1e-2);
    EXPECT_NEAR(r.height, c.height, 1e-2);
    EXPECT_NEAR(r.x, 0, 1e-2);
}

// The 3840x540 row tells a geometric mean from a plain average: the ratios are 2 and 0.5, so
// sqrt(2 * 0.5) = 1, where averaging would give 1.25.
INSTANTIATE_TEST_SUITE_P(Table, CanvasScaling,
                         ::testing::Values(ScaleCase{1920, 1080, 0.5f, 1}, ScaleCase{960, 540, 0, 0.5f},
                                           ScaleCase{1280, 1080, 0, 2.0f / 3}, ScaleCase{1280, 1080, 1, 1},
                                           ScaleCase{3840, 540, 0.5f, 1},
                                           // 2400x1080: sqrt(1.25 * 1) = 1.118 on a desk, x1.25 on a phone
                                           ScaleCase{2400, 1080, 0.5f, 1.1180f},
                                           ScaleCase{2400, 1080, 0.5f, 1.3975f, true},
                                           ScaleCase{1280, 720, 0.5f, 2.0f / 3 * 1.25f, true}));

// On a phone's 2400x1080 screen a dialog laid out for 1080 canvas units tall shrinks to fit its
// parent with the margin kept, and a button inside it is hit where it is drawn, not where the
// unscaled layout would put it.
TEST_F(UiFixture, DialogFitsAPhoneAndIsHitWhereDrawn) {
    Screen::SetSize(2400, 1080);
    Application::SetTouchInput(true);
    GameObject* canvas = MakeCanvas();
    RectTransform* dialog = UiFactory::CreateElement("Dialog", canvas, {0.5f, 0.5f}, {0, 0}, {1100, 860});
    auto* fit = dialog->gameObject()->AddComponent<ScaleToFitParent>();
    // Placed far from the dialog's centre on purpose: shrinking the dialog moves the button as
    // well as resizing it, so a hit test on the unscaled layout would miss.
    Image* button = UiFactory::CreatePanel("Ok", dialog->gameObject(), {0.5f, 0.5f}, {300, -300}, {200, 100},
                                           Color::White(), 0);
    UiSystem& ui = *UiSystem::Instance();
    // No separate layout call is made in this test, so the dialog's scale checked below must be in
    // place once the list is built.
    const UiDrawList& list = ui.BuildDrawList();

    // Measured in canvas units, not pixels. At an even match the phone scale is 1.3975, so 1080
    // pixels are only about 773 units, less than the dialog's 860 even before the margins.
    const Vec2 room = canvas->GetComponent<Canvas>()->canvasSize() - Vec2(2 * fit->margin);
    const float expected = room.y / 860;  // the height is what does not fit
    EXPECT_LT(expected, 1.0f);
    EXPECT_NEAR(dialog->transform()->localScale().x, expected, 1e-4);
    UiRect world = dialog->WorldRect();
    EXPECT_GE(world.y, 0);
    EXPECT_LE(world.y + world.height, 1080.5f);

    // The drawn quad of the button, from the draw list.
    Vec2 lo(1e9f), hi(-1e9f);
    // Gathers the bounds over every command that came from the button. The box starts inside out,
    // so it stays that way if no vertex is found.
    for (const UiDrawCommand& cmd : list.commands()) {
        if (cmd.source != button) continue;
        for (int i = cmd.firstVertex; i < cmd.firstVertex + cmd.vertexCount; ++i) {
            lo = glm::min(lo, list.vertices()[static_cast<size_t>(i)].position);
            hi = glm::max(hi, list.vertices()[static_cast<size_t>(i)].position);
        }
    }
    ASSERT_LT(lo.x, hi.x) << "the button was not drawn";
    // Two scales apply to the 200 units: the dialog's shrink to fit and the canvas's units to
    // pixels.
    EXPECT_NEAR(hi.x - lo.x, 200 * expected * canvas->GetComponent<Canvas>()->scaleFactor(), 0.5f);
    // The centre and a point 2 pixels inside one drawn corner must hit; a point 3 pixels beyond
    // the opposite corner must not.
    EXPECT_EQ(ui.Raycast((lo + hi) * 0.5f), button->gameObject());
    EXPECT_EQ(ui.Raycast(lo + Vec2(2, 2)), button->gameObject());
    EXPECT_NE(ui.Raycast(hi + Vec2(3, 3)), button->gameObject());
    Application::SetTouchInput(false);
}

// The 100x50 box sits at the screen's centre, (960, 540), so the offsets added to that point below
// are distances from its middle.
TEST_F(UiFixture, ScreenToLocalUndoesScaleAndRotation) {
    GameObject* canvas = MakeCanvas();
    RectTransform* box = UiFactory::CreateElement("Box", canvas, {0.5f, 0.5f}, {0, 0}, {100, 50});
    box->transform()->SetLocalScale({2, 2, 1});
    box->transform()->SetLocalEulerAngles({0, 0, 90});
    // Local +x now points up the screen, two pixels per unit.
    Vec2 local = box->ScreenToLocal({960, 540 + 40});
    EXPECT_NEAR(local.x, 20, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    // Both answers depend on the rotation: 45 is within the half width of 50 and 30 is beyond the
    // half height of 25. Unrotated, the two results would be swapped.
    EXPECT_TRUE(box->ContainsScreenPoint({960, 540 + 90}));   // 45 local units along x
    EXPECT_FALSE(box->ContainsScreenPoint({960 + 60, 540}));  // 30 local units along -y
}

}  // namespace
}  // namespace TarnTest
