// The UI gallery scene, headless: its layout stays inside the cards and legible, and its widgets
// answer clicks and drags through the same paths a player's pointer takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/SceneCatalog.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "support/PngImage.h"
#include "support/TestSupport.h"

using namespace TarnEngine;

namespace TarnTest {
namespace {

// Builds the UiGallery scene afresh for each test and checks it in two ways. The layout tests walk
// the transform tree and compare world rects and text layouts with the boxes meant to hold them;
// the widget tests send clicks and drags through UiTest and read the result from labels and
// components. Frames or Seconds is run where a result needs time to appear. GalleryRender stands
// apart from the fixture: it builds its own runtime with a render system and samples colours from
// a screenshot.
class Gallery : public UiFixture {
protected:
    Gallery() {
        SceneCatalog::RegisterAll(runtime);
        runtime.LoadSceneNow("UiGallery");
        Frames(2);
    }
    // A missing object is recorded as a failure that names the path, but EXPECT does not stop the
    // test, so null still reaches the caller.
    GameObject* Find(const std::string& path) {
        GameObject* go = runtime.Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    std::string TextAt(const std::string& path) {
        GameObject* go = Find(path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no text>";
    }
    // The slack widens the outer rect on all four sides, so a flush or slightly rounded edge still
    // counts as inside. With an outer xMax of 100, an inner xMax of 100.4 passes and 100.6 fails.
    static bool Inside(const UiRect& inner, const UiRect& outer, float slack = 0.5f) {
        return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
               inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
    }
    // Rects must cross by more than half a unit on both axes to count. If a ends at x 100, a b
    // starting at 99.6 only touches it, while one starting at 99 overlaps when the y ranges cross
    // too.
    static bool Overlap(const UiRect& a, const UiRect& b) {
        return a.xMin() < b.xMax() - 0.5f && b.xMin() < a.xMax() - 0.5f && a.yMin() < b.yMax() - 0.5f &&
               b.yMin() < a.yMax() - 0.5f;
    }
    // The layout test visits just these paths, so a new card is covered once it is added here.
    const std::vector<std::string> cards{"Canvas/Buttons", "Canvas/Bars", "Canvas/Lists"};
};

// Everything a card holds lies inside it, and its direct parts do not cover one another
// (what a masked scroll view holds is clipped, so only the view itself counts).
TEST_F(Gallery, EveryPartStaysInsideItsCardWithoutOverlapping) {
    for (const std::string& path : cards) {
        GameObject* card = Find(path);
        ASSERT_NE(card, nullptr);
        UiRect bounds = RectTransform::Of(card)->WorldRect();
        std::vector<std::pair<std::string, UiRect>> parts;
        for (Transform* child : card->transform.children()) {
            GameObject* go = child->gameObject();
            UiRect r = RectTransform::Of(go)->WorldRect();
            EXPECT_TRUE(Inside(r, bounds)) << path << "/" << go->name << " sticks out of its card";
            // The title is left out of the overlap pairs but has already been checked against the
            // card's bounds.
            if (go->name != "Title") parts.emplace_back(go->name, r);
            // Deeper descendants are walked with an explicit stack and tested only for staying
            // inside the card; overlap is judged between direct children alone.
            std::vector<Transform*> stack(child->children().begin(), child->children().end());
            if (go->GetComponent<RectMask2D>()) stack.clear();
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                // An object without a RectTransform has no rect to test, yet its children are
                // still pushed below.
                if (auto* rt = RectTransform::Of(t->gameObject())) {
                    EXPECT_TRUE(Inside(rt->WorldRect(), bounds))
                        << path << ": " << t->gameObject()->name << " sticks out";
                }
                for (Transform* c : t->children()) stack.push_back(c);
            }
        }
        // Starting j at i + 1 compares each pair once and no part with itself: three parts give
        // 0-1, 0-2 and 1-2.
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
                    << path << ": " << parts[i].first << " overlaps " << parts[j].first;
    }
}

// Every label fits its box: wrapped text has the height for its lines, and no single line is
// wider than the box. Returns how many labels it checked.
int ExpectLabelsFit(Runtime& runtime, const std::string& when) {
    std::vector<Transform*> stack{&runtime.Find("Canvas")->transform};
    int labels = 0;
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Children are pushed before the skip for missing or empty text, so labels below a plain
        // container are still reached.
        for (Transform* c : t->children()) stack.push_back(c);
        Text* text = t->gameObject()->GetComponent<Text>();
        if (!text || text->text.empty()) continue;
        ++labels;
        UiRect r = text->rectTransform()->rect();
        TextLayout layout = text->Layout();
        // One unit of tolerance absorbs rounding in the measured text.
        EXPECT_LE(layout.height, r.height + 1)
            << when << ": '" << text->text << "' needs " << layout.lines.size() << " lines";
        EXPECT_LE(layout.width, r.width + 1) << when << ": '" << text->text << "' is wider than its box";
    }
    return labels;
}

TEST_F(Gallery, EveryLabelFitsItsBox) {
    // The lower bound keeps the check from passing on a walk that found few labels or none.
    EXPECT_GT(ExpectLabelsFit(runtime, "at start"), 40);
    // The labels that change: the animator's state names and the event pad's longest report.
    auto* animator = Find("Canvas/Bars/Lamp")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    for (const char* state : {"Go", "Slow", "Stop"}) {
        animator->Play(state);
        // The new state gets a frame to reach its label before the label is measured.
        Frames(1);
        ExpectLabelsFit(runtime, state);
    }
    ASSERT_TRUE(UiTest::Drag(runtime, "Canvas/Buttons/TouchPad", {-300, 150}, 3, kMousePointer, false));
    ExpectLabelsFit(runtime, "dragging on the pad");
    // Confirms that the text just measured was the drag report and not the pad's idle text.
    EXPECT_NE(TextAt("Canvas/Buttons/TouchPad/Text").find("drag at"), std::string::npos);
}

TEST_F(Gallery, ButtonsTogglesAndTheEventPadAnswerClicks) {
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Buttons/PlayButton"));
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Buttons/PlayButton"));
    // The exact count shows that both clicks registered and neither was counted twice.
    EXPECT_EQ(TextAt("Canvas/Buttons/Clicks/Text"), "Clicked 2 times");

    EXPECT_EQ(TextAt("Canvas/Buttons/SoundToggle/Label/Text"), "Sound: On");
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Buttons/SoundToggle"));
    Frames(1);
    EXPECT_EQ(TextAt("Canvas/Buttons/SoundToggle/Label/Text"), "Sound: Off");

    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Buttons/TouchPad"));
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // that leaves the reported coordinates free.
    EXPECT_EQ(TextAt("Canvas/Buttons/TouchPad/Text").rfind("Event trigger: click at", 0), 0u);
}

TEST_F(Gallery, DropdownOpensAndChooses) {
    auto* dropdown = Find("Canvas/Lists/Quality")->GetComponent<Dropdown>();
    ASSERT_NE(dropdown, nullptr);
    EXPECT_EQ(TextAt("Canvas/Lists/Quality/Label"), "High");
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Lists/Quality"));
    ASSERT_TRUE(dropdown->IsExpanded());
    // The opened list gets a frame before one of its items is clicked. It hangs directly under the
    // canvas, not under the dropdown, hence the different path.
    Frames(1);
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Dropdown List/Item 0: Low"));
    Frames(1);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(TextAt("Canvas/Lists/Quality/Label"), "Low");
}

TEST_F(Gallery, ScrollViewFlingsAndItsScrollbarFollows) {
    auto* scroll = Find("Canvas/Lists/Levels")->GetComponent<ScrollRect>();
    auto* bar = Find("Canvas/Lists/LevelsScrollbar")->GetComponent<Scrollbar>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->value(), 1, 1e-3);  // the top is shown
    EXPECT_LT(bar->size(), 0.5f);
    // A fling upwards on a row: no click, and the list keeps moving after the release.
    ASSERT_TRUE(UiTest::Drag(runtime, "Canvas/Lists/Levels/Content/Level2", {0, 200}, 4));
    // Taken as soon as the drag returns, so any further drop in value comes from movement after
    // the release.
    float released = bar->value();
    EXPECT_LT(released, 1);
    Frames(10);
    EXPECT_LT(bar->value(), released);
    Seconds(3);
    // The fling has to die out completely, not creep on; the next check also makes sure the list
    // has not come to rest beyond its end.
    EXPECT_EQ(scroll->velocity(), Vec2(0));
    EXPECT_GE(bar->value(), -1e-3);
}

// Drawn for real on the offscreen GL context: the cards and buttons show in their colours.
TEST(GalleryRender, DrawsTheWidgetsInTheirColours) {
    // This is a third of the 1920x1080 canvas in each direction, which is where the divisor 3 in
    // the sampling helper comes from.
    Screen::SetSize(640, 360);
    Runtime runtime;
    auto render = RenderSystem::Create(640, 360, "Tarn test");
    if (!render) {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        // The offscreen driver is expected to provide a context, so failing to get one is an error
        // there and only a skip elsewhere. The pointer is tested first because getenv returns null
        // for an unset variable.
        if (driver && std::string(driver) == "offscreen")
            FAIL() << "no GL context under the offscreen driver";
        GTEST_SKIP() << "no GL context on this machine";
    }
    UiTest::Systems systems(runtime);
    runtime.AddSystem(render.get(), 100);
    SceneCatalog::RegisterAll(runtime);
    runtime.LoadSceneNow("UiGallery");
    runtime.Frame(1.0 / 30);
    TempDir dir;
    std::string path = (dir / "gallery.png").string();
    // The request is served by the frame that follows, so the file can be read only after that
    // frame.
    render->RequestScreenshot(path);
    runtime.Frame(1.0 / 30);
    // The runtime was given a raw pointer, and render, declared later, is destroyed before the
    // runtime. Unregistering it first keeps the runtime from holding a dead system.
    runtime.RemoveSystem(render.get());
    Image shot = LoadPng(path);
    ASSERT_GT(shot.w, 0) << path;
    ASSERT_EQ(shot.w, 640);
    // Mean colour of a 6x6 box around a point given in 1920x1080 canvas units from the top-left.
    auto at = [&](float cx, float cy) {
        // Canvas units become pixels, then fractions of the image. The point (120, 270) is pixel
        // (40, 90), so the box runs from (37, 87) to (43, 93) and x0 is 37/640.
        float x0 = (cx / 3 - 3) / shot.w, y0 = (cy / 3 - 3) / shot.h;
        return shot.Mean(x0, y0, x0 + 6.0f / shot.w, y0 + 6.0f / shot.h);
    };
    // The tolerance covers the three channels together: 0.03 off in each gives about 0.052 and
    // passes, 0.04 in each gives about 0.069 and fails.
    auto near = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < 0.06f; };
    EXPECT_TRUE(near(at(120, 270), {0.2f, 0.65f, 0.35f})) << "the Play button's green";
    EXPECT_TRUE(near(at(360, 375), {0.95f, 0.55f, 0.15f})) << "the Wait button's orange";
    EXPECT_TRUE(near(at(960, 1060), {0.09f, 0.1f, 0.13f})) << "the background below the cards";
    EXPECT_TRUE(near(at(1100, 160), {0.16f, 0.18f, 0.23f})) << "an empty part of a card";
    Screen::SetSize(1920, 1080);
}

}  // namespace
}  // namespace TarnTest
