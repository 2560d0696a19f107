/*
 * Overlapping boxes are placed on canvases and the UI system is asked which object catches a given
 * point. The answer is the graphic drawn last there, unless a group, a mask, an inactive parent or
 * its own raycast flag takes it out, in which case the search goes on to what lies below. The
 * final test moves from single queries to pointers, whose position is remembered per id between
 * calls.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Layout.h"

using namespace TarnEngine;

namespace TarnTest {
namespace {

class HitTest : public UiFixture {
protected:
    GameObject* Top(Vec2 p) { return systems.ui.Raycast(p); }
    // Turning the hit into a name lets a miss be compared like any other result and makes a
    // failure readable.
    std::string TopName(Vec2 p) {
        GameObject* g = Top(p);
        return g ? g->name : "<none>";
    }
};

TEST_F(HitTest, LaterSiblingsAndChildrenAreOnTop) {
    GameObject* canvas = MakeCanvas();
    // A covers x 400 .. 600, B 480 .. 680 and AChild 475 .. 525, so 420 meets A alone while 500
    // lies inside all three.
    Image* a = Box("A", canvas, {500, 500}, {200, 200});
    Box("B", canvas, {580, 500}, {200, 200});
    Box("AChild", a->gameObject(), {0, 0}, {50, 50});  // at A's centre
    EXPECT_EQ(TopName({420, 500}), "A");               // only A there
    EXPECT_EQ(TopName({500, 500}), "B");               // B is the later sibling: above A and its child
    EXPECT_EQ(TopName({650, 500}), "B");
    EXPECT_EQ(TopName({100, 100}), "<none>");
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(TopName({500, 500}), "AChild");  // now A's subtree is drawn last
    // RaycastAll also returns the covered graphics: AChild, A and B.
    ASSERT_EQ(systems.ui.RaycastAll({500, 500}).size(), 3u);
}

struct GroupCase {
    const char* what;
    bool blocksRaycasts;
    bool groupEnabled;
    bool ignoreParent;  // a nested group under the blocking one
    const char* expected;
};

class HitTestGroups : public HitTest, public ::testing::WithParamInterface<GroupCase> {};

// The three boxes share the centre (500, 500), so the name returned shows how far the pointer
// fell. The group sits on Panel but governs Inner too: when it lets rays through, both are skipped
// and Below answers.
TEST_P(HitTestGroups, CanvasGroupsDecideWhetherGraphicsCatchThePointer) {
    const GroupCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    Box("Below", canvas, {500, 500}, {300, 300});
    Image* panel = Box("Panel", canvas, {500, 500}, {200, 200});
    Image* inner = Box("Inner", panel->gameObject(), {0, 0}, {100, 100});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = c.blocksRaycasts;
    group->SetEnabled(c.groupEnabled);
    // The nested group keeps its default blocking, so cutting it off from the parent group is
    // enough to make Inner catch again.
    if (c.ignoreParent) inner->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_EQ(TopName({500, 500}), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, HitTestGroups,
                         ::testing::Values(GroupCase{"blocking group", true, true, false, "Inner"},
                                           GroupCase{"see-through group lets the pointer reach what is below",
                                                     false, true, false, "Below"},
                                           GroupCase{"a disabled group has no effect", false, false, false,
                                                     "Inner"},
                                           GroupCase{"a group that ignores its parents blocks again", false,
                                                     true, true, "Inner"}));

TEST_F(HitTest, InactiveParentsAndDisabledGraphicsAreNotHit) {
    GameObject* canvas = MakeCanvas();
    Box("Below", canvas, {500, 500}, {300, 300});
    Image* panel = Box("Panel", canvas, {500, 500}, {200, 200});
    Box("Inner", panel->gameObject(), {0, 0}, {100, 100});
    // Inner stays active itself, but an inactive parent takes its whole subtree out of hit
    // testing.
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(TopName({500, 500}), "Below");
    panel->gameObject()->SetActive(true);
    // Unlike deactivation, this flag concerns the one graphic. Panel covers 400 .. 600 and Inner
    // 450 .. 550, so 590 is over Panel without Inner.
    panel->raycastTarget = false;
    EXPECT_EQ(TopName({500, 500}), "Inner");  // the child still catches
    EXPECT_EQ(TopName({590, 500}), "Below");  // the panel's own area passes through
}

TEST_F(HitTest, HigherSortingOrderCanvasWins) {
    // The canvas with order 5 is created first, so a rule based on creation order would pick the
    // wrong one.
    GameObject* back = MakeCanvas(5, "Back");
    GameObject* front = MakeCanvas(0, "Front");
    Box("OnBack", back, {500, 500}, {100, 100});
    Box("OnFront", front, {500, 500}, {100, 100});
    EXPECT_EQ(TopName({500, 500}), "OnBack");  // sorting order 5 draws over 0
}

TEST_F(HitTest, MasksClipHits) {
    GameObject* canvas = MakeCanvas();
    Image* view = Box("View", canvas, {500, 500}, {100, 100});
    // The view is no target itself, so a hit inside the mask has to come from Wide.
    view->raycastTarget = false;
    view->gameObject()->AddComponent<RectMask2D>();
    // Wide spans x 300 .. 700, but the mask leaves 450 .. 550 of it.
    Box("Wide", view->gameObject(), {0, 0}, {400, 100});
    EXPECT_EQ(TopName({500, 500}), "Wide");
    EXPECT_EQ(TopName({640, 500}), "<none>");  // Wide reaches here, outside the mask
}

TEST_F(HitTest, PerPointerOverUi) {
    GameObject* canvas = MakeCanvas();
    Box("Button", canvas, {500, 500}, {100, 100});
    UiSystem& ui = systems.ui;
    ui.PointerDown(0, {500, 500});   // finger 0 on the UI
    ui.PointerDown(1, {1500, 500});  // finger 1 on the 3D view
    EXPECT_TRUE(ui.IsPointerOverUI(0));
    EXPECT_FALSE(ui.IsPointerOverUI(1));
    ui.PointerMove(1, {510, 510});
    EXPECT_TRUE(ui.IsPointerOverUI(1));
    ui.PointerUp(0, {500, 500});
    EXPECT_FALSE(ui.IsPointerOverUI(0));  // a lifted finger is over nothing
    EXPECT_TRUE(ui.IsPointerOverUI(1));
    // Finger 1 is still over the button here, so the call without an id answers for the mouse and
    // not for any pointer at all.
    ui.PointerMove(kMousePointer, {100, 100});
    EXPECT_FALSE(ui.IsPointerOverUI());
}

}  // namespace
}  // namespace TarnTest
