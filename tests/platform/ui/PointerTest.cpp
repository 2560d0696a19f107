/*
 * Plays pointer gestures against real widgets and checks the callbacks, states and positions that
 * follow. Gestures come either from helpers that find their target by its hierarchy path or from
 * direct pointer calls at screen coordinates, where (960, 540) is the centre. Listeners append to
 * vectors or counters, so the order and number of events can be compared as well as their
 * presence. Layout, colour fades, scrolling inertia and the removal of a closed list advance with
 * frames, so tests run some before reading those results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

using namespace TarnEngine;

namespace TarnTest {
namespace {

// The fixture's click record is filled by the item buttons with their index, so a test can tell
// which one was clicked and how often.
class Pointer : public UiFixture {
protected:
    // Canvas/View (400x400 at the screen centre, masked) / Content (400x1200, top aligned)
    // holding Item0..Item9 buttons stacked by a vertical layout.
    ScrollRect* MakeScrollView() {
        GameObject* canvas = MakeCanvas();
        Image* view =
            UiFactory::CreatePanel("View", canvas, {0.5f, 0.5f}, {0, 0}, {400, 400}, Color(0, 0, 0, 0.5f), 0);
        view->gameObject()->AddComponent<RectMask2D>();
        RectTransform* content =
            UiFactory::CreateElement("Content", view->gameObject(), {0.5f, 1}, {0, 0}, {400, 1200});
        // Ten children share the content's height of 1200, which gives 120 each. The view shows
        // 400 of it, leaving 800 to scroll.
        auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        layout->childControlWidth = layout->childControlHeight = true;
        for (int i = 0; i < 10; ++i) {
            Button* b = UiFactory::CreateButton("Item" + std::to_string(i), content->gameObject(), "Item",
                                                {0.5f, 0.5f}, {0, 0}, {400, 120});
            // The index is captured by value, since the loop variable is gone by the time a click
            // arrives.
            b->onClick.AddListener([this, i] { clicks.push_back(i); });
        }
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        // With horizontal movement off, a drag can move the content along y alone.
        scroll->horizontal = false;
        return scroll;
    }
    std::vector<int> clicks;
};

TEST_F(Pointer, ClickOnButtonInScrollViewClicks) {
    MakeScrollView();
    // The layout has to run once before the items sit at their stacked places; until then they
    // share one position and a click could land on another item.
    Frames(1);
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/View/Content/Item1"));
    EXPECT_EQ(clicks, std::vector<int>{1});
}

// A press on an item may turn out to be a click or a scroll, and the distance travelled decides.
// Moving 6 in total leaves it a click, while 150 hands the gesture to the scroll view and the
// button must stay silent.
TEST_F(Pointer, SmallWobbleStillClicksButADragDoesNot) {
    ScrollRect* scroll = MakeScrollView();
    Frames(1);
    ASSERT_TRUE(UiTest::Drag(runtime, "Canvas/View/Content/Item0", {0, 6}, 3));  // under the threshold
    EXPECT_EQ(clicks, std::vector<int>{0});
    // The first gesture's entry is removed so that the emptiness check speaks for the second drag
    // alone.
    clicks.clear();
    ASSERT_TRUE(UiTest::Drag(runtime, "Canvas/View/Content/Item0", {0, 150}, 6));
    EXPECT_TRUE(clicks.empty());
    EXPECT_GT(scroll->content->anchoredPosition().y, 100);  // the content followed the finger up
}

TEST_F(Pointer, ScrollViewKeepsGoingAfterReleaseAndSpringsBackAtTheEdge) {
    ScrollRect* scroll = MakeScrollView();
    Frames(1);
    ASSERT_TRUE(UiTest::Drag(runtime, "Canvas/View/Content/Item1", {0, 200}, 4));
    // The offset is read right at release, so that any further travel can be put down to inertia.
    float released = scroll->content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0);
    Frames(10);
    EXPECT_GT(scroll->content->anchoredPosition().y, released);  // inertia
    // Long enough for the movement to die out. The velocity is compared exactly, so it must reach
    // zero and not just become small.
    Seconds(5);
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));

    // Dragged down past the top edge: it stretches less than the finger moved, then returns.
    scroll->SetVerticalNormalizedPosition(1);
    Frames(1);
    // The last argument keeps the pointer pressed, so the stretched offset can be read while it is
    // still held. Releasing inside the helper would let the spring start pulling it back.
    ASSERT_TRUE(UiTest::Drag(runtime, "Canvas/View/Content/Item0", {0, -100}, 4, kMousePointer, false));
    float stretched = scroll->content->anchoredPosition().y;
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -100);
    // The release that the drag left out; the content returns to the edge after this.
    systems.ui.PointerUp(kMousePointer, {960, 400});
    Seconds(2);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 0, 0.5);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-3);
}

TEST_F(Pointer, ClickNeedsPressAndReleaseOnTheSameButton) {
    GameObject* canvas = MakeCanvas();
    int a = 0, b = 0;
    UiFactory::CreateButton("A", canvas, "A", {0.5f, 0.5f}, {-200, 0}, {200, 100})->onClick.AddListener([&] {
        ++a;
    });
    UiFactory::CreateButton("B", canvas, "B", {0.5f, 0.5f}, {200, 0}, {200, 100})->onClick.AddListener([&] {
        ++b;
    });
    // Pressing A and releasing over B must count for neither. The complete click on B afterwards
    // shows that the broken gesture left nothing behind that blocks the next one.
    ASSERT_TRUE(UiTest::Press(runtime, "Canvas/A"));
    ASSERT_TRUE(UiTest::Release(runtime, "Canvas/B"));
    EXPECT_EQ(a + b, 0);
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/B"));
    EXPECT_EQ(b, 1);
}

TEST_F(Pointer, NonInteractableButtonsAndGroupsIgnoreClicks) {
    GameObject* canvas = MakeCanvas();
    int n = 0;
    Button* button = UiFactory::CreateButton("Play", canvas, "Play", {0.5f, 0.5f}, {0, 0}, {200, 100});
    button->onClick.AddListener([&] { ++n; });
    button->SetInteractable(false);
    // The helper returns true although the button ignores the click, so its result says nothing
    // about whether a listener ran. The counter has to be checked separately.
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Play"));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(button->currentState(), SelectionState::Disabled);
    button->SetInteractable(true);
    // The group is on the canvas, above the button, whose own flag is on again. Both must allow
    // interaction: with the group's flag off the count stays 0, and it reaches 1 once that is
    // restored.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Play"));
    EXPECT_EQ(n, 0);
    group->interactable = true;
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Play"));
    EXPECT_EQ(n, 1);
}

TEST_F(Pointer, ButtonTintFollowsState) {
    GameObject* canvas = MakeCanvas();
    Button* button = UiFactory::CreateButton("Play", canvas, "Play", {0.5f, 0.5f}, {0, 0}, {200, 100});
    Frames(1);
    // Reads the graphic's current tint at each call, so the same lambda serves all the states
    // below.
    auto tint = [&] { return button->targetGraphic->tint(); };
    EXPECT_EQ(tint(), button->colors.normal);
    systems.ui.PointerMove(kMousePointer, {960, 540});
    // The tint fades towards its target, and ten frames let it arrive. The exact comparison would
    // fail halfway through the fade.
    Frames(10);
    EXPECT_EQ(button->currentState(), SelectionState::Highlighted);
    EXPECT_EQ(tint(), button->colors.highlighted);
    systems.ui.PointerDown(kMousePointer, {960, 540});
    Frames(10);
    EXPECT_EQ(tint(), button->colors.pressed);
    // The pointer is still down at this point, so the check also shows that disabled takes
    // precedence over pressed.
    button->SetInteractable(false);
    Frames(10);
    EXPECT_EQ(tint(), button->colors.disabled);
}

TEST_F(Pointer, ToggleGroupKeepsOneOn) {
    GameObject* canvas = MakeCanvas();
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        Image* img = Box("T" + std::to_string(i), canvas, {400.0f + 200 * i, 500}, {100, 100});
        auto* t = img->gameObject()->AddComponent<Toggle>();
        // State and group are set before the listener is added, so nothing from the setup ends up
        // in the record.
        t->SetIsOn(i == 0);
        t->SetGroup(group);
        t->onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/T2"));
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    // The toggle losing its place reports before the one taking it. T1 was off throughout and must
    // not report.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/T2"));  // the on one cannot be switched off
    EXPECT_TRUE(toggles[2]->isOn());
    // The same click on the same toggle now switches it off, which leaves the group with none on.
    group->allowSwitchOff = true;
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/T2"));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Pointer, SliderFollowsThePointerAndReportsWholeNumbers) {
    GameObject* canvas = MakeCanvas();
    // Centred on 960 and 1000 wide, the track runs from x 460 to 1460, which is why the positions
    // below are written as 460 plus an offset.
    Image* bg = Box("Slider", canvas, {960, 540}, {1000, 40});
    auto* slider = bg->gameObject()->AddComponent<Slider>();
    RectTransform* fill = UiFactory::CreateElement("Fill", bg->gameObject(), {0, 0}, {0, 0}, {0, 0});
    slider->fillRect = fill;
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    // Added after the range and rounding are set, so the record holds just what the pointer
    // caused.
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    systems.ui.PointerDown(kMousePointer, {460 + 300, 540});  // 30 % along
    systems.ui.PointerMove(kMousePointer, {460 + 720, 540});  // 72 %
    systems.ui.PointerMove(kMousePointer, {2000, 540});       // beyond the end
    systems.ui.PointerUp(kMousePointer, {2000, 540});
    // On a range of 0 to 10, 30 % gives 3, 72 % gives 7.2 and rounds to 7, and a position past the
    // end is held at 10. The press itself already sets a value, and the drag keeps working outside
    // the track.
    EXPECT_EQ(values, (std::vector<float>{3, 7, 10}));
    // The slider moves the fill through its anchors: at the maximum the upper one reaches the far
    // end of the track.
    EXPECT_EQ(fill->anchorMax(), Vec2(1, 1));
}

TEST_F(Pointer, EventTriggerSeesTheWholeGesture) {
    GameObject* canvas = MakeCanvas();
    Image* pad = Box("Pad", canvas, {960, 540}, {400, 400});
    auto* trigger = pad->gameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    // Makes a listener that appends a fixed label. It keeps the bare pointer, which is fine for
    // string literals because they live as long as the program.
    auto record = [&](const char* what) {
        return [&seen, what](const PointerEventData&) { seen.push_back(what); };
    };
    trigger->pointerEnter.AddListener(record("enter"));
    trigger->pointerDown.AddListener(record("down"));
    trigger->beginDrag.AddListener(record("begin"));
    trigger->drag.AddListener(record("drag"));
    trigger->pointerUp.AddListener(record("up"));
    trigger->endDrag.AddListener(record("end"));
    trigger->pointerClick.AddListener(record("click"));
    trigger->pointerExit.AddListener(record("exit"));
    // Two steps give two drag events after a single begin. Up comes before end, and there is no
    // click because the press became a drag. The gesture runs as finger 0, and lifting a finger
    // also ends its hover, hence the closing exit.
    ASSERT_TRUE(UiTest::Drag(runtime, "Canvas/Pad", {50, 0}, 2, 0));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"enter", "down", "begin", "drag", "drag", "up", "end", "exit"}));
    seen.clear();
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Pad", 3));
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

TEST_F(Pointer, HoverEntersAndExitsTheHierarchyChain) {
    GameObject* canvas = MakeCanvas();
    Image* outer = Box("Outer", canvas, {960, 540}, {400, 400});
    Image* inner = Box("Inner", outer->gameObject(), {0, 0}, {100, 100});
    std::vector<std::string> seen;
    for (Image* img : {outer, inner}) {
        auto* t = img->gameObject()->AddComponent<EventTrigger>();
        // The name is copied into both listeners, so they don't depend on the loop variable.
        std::string n = img->name();
        t->pointerEnter.AddListener([&seen, n](const PointerEventData&) { seen.push_back("enter " + n); });
        t->pointerExit.AddListener([&seen, n](const PointerEventData&) { seen.push_back("exit " + n); });
    }
    // Outer covers x 760 .. 1160 and Inner 910 .. 1010, so 800 touches Outer alone. Leaving both
    // at once reports the child before its parent.
    systems.ui.PointerMove(kMousePointer, {800, 540});  // outer only
    systems.ui.PointerMove(kMousePointer, {960, 540});  // into inner: outer stays entered
    systems.ui.PointerMove(kMousePointer, {100, 100});  // out of both
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Outer", "enter Inner", "exit Inner", "exit Outer"}));
}

TEST_F(Pointer, DropdownOpensChoosesAndCloses) {
    GameObject* canvas = MakeCanvas();
    Image* box = Box("Quality", canvas, {960, 700}, {300, 60});
    auto* dd = box->gameObject()->AddComponent<Dropdown>();
    dd->options = {"Low", "Medium", "High"};
    dd->captionText = UiFactory::CreateText("Label", box->gameObject(), "", 28);
    int chosen = -1;
    dd->onValueChanged.AddListener([&](int v) { chosen = v; });
    // The caption was created empty; after one frame it shows the option for the initial value.
    Frames(1);
    EXPECT_EQ(dd->captionText->text, "Low");
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Quality"));
    ASSERT_TRUE(dd->IsExpanded());
    // The open list hangs under the canvas and not under the dropdown, and an item's name combines
    // its index with its text. Changing either breaks this path.
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Dropdown List/Item 2: High"));
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(dd->captionText->text, "High");
    // The choice is reported at once, but the list object is checked for removal after a frame.
    Frames(1);
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(runtime.Find("Canvas/Dropdown List"), nullptr);
    // Clicking beside an open list closes it without a choice.
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Quality"));
    UiTest::ClickAt({100, 100});
    Frames(1);
    EXPECT_FALSE(dd->IsExpanded());
    // Still the earlier choice: closing the list from outside must not reset it.
    EXPECT_EQ(dd->value(), 2);
}

TEST_F(Pointer, DropdownNearTheBottomOpensUpwards) {
    GameObject* canvas = MakeCanvas();
    struct Case {
        const char* name;
        float y;     // centre, pixels from the bottom
        bool above;  // where the list should open
    };
    // The boxes are 60 tall. High has its lower edge at 670, and 670 - 224 = 446 still fits on the
    // screen. Low has it at 50, where the list would end at -174, so it opens from the upper edge
    // at 110 and reaches 334.
    for (Case c : {Case{"High", 700, false}, Case{"Low", 80, true}}) {
        Image* box = Box(c.name, canvas, {960, c.y}, {300, 60});
        auto* dd = box->gameObject()->AddComponent<Dropdown>();
        dd->options = {"A", "B", "C", "D"};  // 4 x 56 = 224 tall
        Frames(1);
        dd->Show();
        UiRect list = RectTransform::Of(dd->list())->WorldRect();
        UiRect self = RectTransform::Of(box->gameObject())->WorldRect();
        if (c.above)
            EXPECT_NEAR(list.yMin(), self.yMax(), 1e-3) << c.name;
        else
            EXPECT_NEAR(list.yMax(), self.yMin(), 1e-3) << c.name;
        EXPECT_GE(list.yMin(), 0) << c.name << ": the list runs off the screen";
        EXPECT_NEAR(list.height, 224, 1e-3);
        // The list is closed and a frame run, so the first case's list is gone before the second
        // one opens.
        dd->Hide();
        Frames(1);
    }
}

TEST_F(Pointer, ScrollbarDrivesTheScrollView) {
    ScrollRect* scroll = MakeScrollView();
    GameObject* canvas = runtime.Find("Canvas");
    Image* track = Box("Bar", canvas, {1200, 540}, {30, 400});
    auto* bar = track->gameObject()->AddComponent<Scrollbar>();
    bar->direction = SliderDirection::BottomToTop;
    RectTransform* handle = UiFactory::CreateElement("Handle", track->gameObject(), {0, 0}, {0, 0}, {0, 0});
    handle->gameObject()->AddComponent<Image>();
    bar->handleRect = handle;
    scroll->verticalScrollbar = bar;  // after the view was enabled: hooked on its next update
    Frames(2);
    // The handle's size is the visible share of the content: 400 of 1200, a third.
    EXPECT_NEAR(bar->size(), 400.0f / 1200, 1e-3);
    EXPECT_NEAR(bar->value(), 1, 1e-3);  // top shown
    bar->SetValue(0);
    // No frame runs in between, so setting the bar must move the view immediately. Value 0 is the
    // bottom, where the content has moved up by 1200 - 400 = 800.
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-3);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 800, 1e-2);
}

}  // namespace
}  // namespace TarnTest
