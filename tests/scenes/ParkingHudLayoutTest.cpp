// The level screen on a desk and on a phone: what shows for which input, and the pause question's
// buttons laid out apart.
#include <gtest/gtest.h>

#include <string>

#include "controls/InputManager.h"
#include "controls/Tarn_Camera.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestDriver.h"
#include "support/LevelStart.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

// Runs level 0 of the parking scene headlessly on a desk set-up and a phone set-up, and checks
// what shows and where it lies by looking objects up by canvas path. Each test resets the input
// state, builds a harness from Screen and waits for "GO!" before it measures. RectOf fetches a
// rectangle on screen, and Overlap turns two of them into a shared area, where 0 means they lie
// apart. The desk keeps the default AppOptions; the phone sets a wide window and touch.
AppOptions Screen(bool phone) {
    AppOptions o;
    if (phone) {
        o.windowWidth = 2400;
        o.windowHeight = 1080;
        o.touch = true;
    }
    return o;
}

// A path that finds nothing counts as not shown, like an inactive object. A child of an inactive
// parent is not shown either.
bool Shown(Runtime& rt, const std::string& path) {
    GameObject* go = rt.Find(path);
    return go && go->activeInHierarchy();
}

UiRect RectOf(Runtime& rt, const std::string& path) {
    GameObject* go = rt.Find(path);
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and do not compile
    // in a function that returns one. The failure is recorded and the caller goes on with a
    // default rectangle.
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<RectTransform>()->WorldRect() : UiRect{};
}

float Overlap(const UiRect& a, const UiRect& b) {
    // Two 10 by 10 squares set 6 apart in x share 4 by 10, so 40. The tests compare with exactly
    // 0, so Intersect has to give a zero side for rectangles that lie apart.
    const UiRect i = a.Intersect(b);
    return i.width * i.height;
}

}  // namespace

// The keyboard's key list is for a desk: the touch controls say what they do themselves.
TEST(ParkingHudLayout, TheKeyListShowsOnADeskAndNotWithTheTouchControls) {
    for (const bool phone : {false, true}) {
        // The resets are static calls, so they come before each round's harness; otherwise input
        // state from the desk round could reach the phone round.
        InputManager::Reset();
        Tarn_InputFeed::Reset();
        HeadlessHarness h(Screen(phone));
        ASSERT_NE(TarnTest::StartLevelUntilGo(h, "Parking", 0), nullptr);
        h.RunFor(0.2);
        EXPECT_EQ(Shown(h.runtime(), "LevelCanvas/Controller/Keys"), !phone) << (phone ? "phone" : "desk");
        EXPECT_EQ(Shown(h.runtime(), "LevelCanvas/Controller/Band"), !phone) << (phone ? "phone" : "desk");
    }
}

// The pause question holds SETTINGS between its caption and its two answers, none covering another.
TEST(ParkingHudLayout, ThePauseQuestionsButtonsLieApartInsideItsPanel) {
    for (const bool phone : {false, true}) {
        InputManager::Reset();
        Tarn_InputFeed::Reset();
        HeadlessHarness h(Screen(phone));
        ASSERT_NE(TarnTest::StartLevelUntilGo(h, "Parking", 0), nullptr);
        ASSERT_TRUE(UiTest::Click(h.runtime(), "LevelCanvas/PauseButton"));
        h.RunFor(0.2);
        ASSERT_TRUE(Shown(h.runtime(), "LevelCanvas/LeavePopup"));
        Runtime& rt = h.runtime();
        const UiRect panel = RectOf(rt, "LevelCanvas/LeavePopup");
        const std::string buttons[] = {
            "LevelCanvas/LeavePopup/Caption", "LevelCanvas/LeavePopup/SettingsButton",
            "LevelCanvas/LeavePopup/StayButton", "LevelCanvas/LeavePopup/LeaveButton"};
        for (size_t i = 0; i < std::size(buttons); ++i) {
            const UiRect r = RectOf(rt, buttons[i]);
            // A part lies wholly inside the panel when the shared area equals its own area. A 200
            // by 50 button sticking out by 10 sideways would share 190 by 50, 9500 instead of
            // 10000.
            EXPECT_FLOAT_EQ(Overlap(r, panel), r.width * r.height) << buttons[i] << " leaves the panel";
            // Starting at i + 1 compares each pair once, six pairs for the four rectangles, and
            // never a rectangle with itself.
            for (size_t j = i + 1; j < std::size(buttons); ++j)
                EXPECT_EQ(Overlap(r, RectOf(rt, buttons[j])), 0.f)
                    << buttons[i] << " covers " << buttons[j] << (phone ? " on a phone" : " on a desk");
        }
        ASSERT_TRUE(UiTest::Click(rt, "LevelCanvas/LeavePopup/StayButton"));
        h.RunFor(0.2);
        EXPECT_FALSE(Shown(rt, "LevelCanvas/LeavePopup"));
    }
}

// In the driver's view the rear-view mirror shows at the top right; the restart, pause and
// top-view buttons and the hit counter above it leave it clear and each other apart, on a desk
// and on a phone.
TEST(ParkingHudLayout, NothingCoversTheRearViewMirrorInTheDriversView) {
    for (const bool phone : {false, true}) {
        InputManager::Reset();
        Tarn_InputFeed::Reset();
        HeadlessHarness h(Screen(phone));
        ASSERT_NE(TarnTest::StartLevelUntilGo(h, "Parking", 0), nullptr);
        Runtime& rt = h.runtime();
        auto* cam = rt.FindObjectOfType<Tarn_Camera>();
        ASSERT_NE(cam, nullptr);
        InputManager::OnChangeCamera.Raise();
        h.RunFor(0.5);
        ASSERT_EQ(cam->cameraMode, Tarn_Camera::CameraMode::FPS);
        GameObject* glass = rt.Find("Mirror Glass");
        ASSERT_NE(glass, nullptr);
        const Bounds b = glass->GetComponent<MeshRenderer>()->bounds();
        // The box starts inside out, so the first projected corner replaces both ends.
        Vec2 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i pick the far or near end of each axis: i = 5 takes max x,
            // min y and max z. All eight corners are projected because, seen at an angle,
            // different ones can form the outline.
            const Vec3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                              i & 4 ? b.max().z : b.min().z);
            const Vec3 p = cam->actualCamera->WorldToScreenPoint(corner);
            lo = glm::min(lo, Vec2(p)), hi = glm::max(hi, Vec2(p));
        }
        const UiRect mirror{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        const std::string where = phone ? " on a phone" : " on a desk";
        // A mirror with no width would overlap nothing and let the checks below pass without
        // testing anything.
        ASSERT_GT(mirror.width, 20.f) << where;
        const char* corner[] = {"LevelCanvas/PauseButton", "LevelCanvas/RestartButton",
                                "LevelCanvas/TopViewButton", "LevelCanvas/Hits"};
        for (size_t i = 0; i < std::size(corner); ++i) {
            EXPECT_EQ(Overlap(RectOf(rt, corner[i]), mirror), 0.f)
                << corner[i] << " covers the mirror" << where;
            for (size_t j = i + 1; j < std::size(corner); ++j)
                EXPECT_EQ(Overlap(RectOf(rt, corner[i]), RectOf(rt, corner[j])), 0.f)
                    << corner[i] << " covers " << corner[j] << where;
        }
    }
}
