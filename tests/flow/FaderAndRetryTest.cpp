// The car-switch fader's timing and touch blocking, and the retry popup following the
// connectivity events.
#include <gtest/gtest.h>

#include "flow/Fader.h"
#include "flow/InternetConnection.h"
#include "flow/RetryConnectionPopup.h"
#include "flow/SceneEvents.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

// A scene with one black image and its fader. The scene callback captures this and fills both
// pointers during LoadSceneNow, so the rig must stay where it was built.
struct FaderRig {
    Runtime rt;
    Image* image = nullptr;
    Scenes::Fader* fader = nullptr;
    FaderRig() {
        rt.RegisterScene("Fade", [this](SceneBuild&) {
            auto* go = GameObject::Create("Fader");
            image = go->AddComponent<Image>();
            image->color = Color(0, 0, 0, 1);
            fader = go->AddComponent<Scenes::Fader>();
            fader->imageToFade = image;
        });
        rt.LoadSceneNow("Fade");
    }
    void Run(double seconds) {
        // Adding 0.5 before the cast rounds to whole 0.02 s frames: 1.2 s gives 60.
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) rt.Frame(0.02);
    }
};

TEST(Fader, SceneOpensFromTheColourInOneSecond) {
    FaderRig r;
    r.Run(0.5);
    EXPECT_GT(r.image->color.a, 0.3f);
    EXPECT_LT(r.image->color.a, 0.7f);
    r.Run(0.6);
    EXPECT_FLOAT_EQ(r.image->color.a, 0.0f);
    EXPECT_FALSE(r.image->raycastTarget);
    EXPECT_FALSE(r.fader->IsFading());
}

TEST(Fader, ChangeCarFadesInAndOutInTwoSecondsBlockingTouches) {
    FaderRig r;
    r.Run(1.2);  // the opening fade is over
    // The checks below land about 0.1, 1.05, 1.55 and 2.15 s after this request, so they cover the
    // fade-in, the turn, the fade-out and the end.
    Scenes::SceneEvents::SendChangeCarAction();
    r.Run(0.1);
    EXPECT_TRUE(r.image->raycastTarget);
    r.Run(0.95);  // about the end of the fade-in
    EXPECT_GT(r.image->color.a, 0.9f);
    EXPECT_TRUE(r.image->raycastTarget);
    r.Run(0.5);
    EXPECT_TRUE(r.fader->IsFading());
    EXPECT_TRUE(r.image->raycastTarget);
    r.Run(0.6);  // 2.15 s after the request
    EXPECT_FLOAT_EQ(r.image->color.a, 0.0f);
    EXPECT_FALSE(r.image->raycastTarget);
    EXPECT_FALSE(r.fader->IsFading());
}

TEST(Fader, DestroyedFaderNoLongerListens) {
    // The event is static and outlives each rig, so the count is compared with its value before
    // this one.
    size_t before = Scenes::SceneEvents::OnChangeCarAction.SubscriberCount();
    FaderRig r;
    EXPECT_EQ(Scenes::SceneEvents::OnChangeCarAction.SubscriberCount(), before + 1);
    r.Run(1.2);
    Destroy(r.fader->gameObject());
    // Frames after Destroy let the removal take effect before the count is read.
    r.Run(0.1);
    EXPECT_EQ(Scenes::SceneEvents::OnChangeCarAction.SubscriberCount(), before);
    Scenes::SceneEvents::SendChangeCarAction();  // must not touch the destroyed image
    r.Run(0.5);
}

TEST(RetryConnectionPopup, HiddenAtStartShownOnFailureHiddenOnSuccess) {
    Runtime rt;
    GameObject* go = nullptr;
    rt.RegisterScene("Boot", [&](SceneBuild&) {
        // The popup is hidden by the first frame but must stay subscribed while inactive, or the
        // failure event could not show it again.
        go = GameObject::Create("RetryConnectionPopup");
        go->AddComponent<Menu::RetryConnectionPopup>();
    });
    rt.LoadSceneNow("Boot");
    rt.Frame(0.02);
    EXPECT_FALSE(go->activeSelf());
    GameInitializerUIEvents::SendNoConnection();
    EXPECT_TRUE(go->activeSelf());
    GameInitializerUIEvents::SendHasConnection();
    EXPECT_FALSE(go->activeSelf());
    Destroy(go);
    rt.Frame(0.02);
    // These totals are absolute, so a listener left behind by another test in the same process
    // would fail them too.
    EXPECT_EQ(GameInitializerUIEvents::OnNoConnection.SubscriberCount(), 0u);
    EXPECT_EQ(GameInitializerUIEvents::OnHasConnection.SubscriberCount(), 0u);
}

}  // namespace
