/*
 * Tests the garage's UI widgets by building each one in code, stepping a simulated clock and
 * reading the result back from the scene. The fixture owns the runtime and the UI systems, and its
 * helpers turn seconds into fixed frames, so animations can be checked at known moments. Widgets
 * that read their settings on waking are built on an inactive object, configured, and only then
 * activated. Clicks go through the test driver by object path, such as "Canvas/Buy", so a panel's
 * name and parent matter.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "garage/ui/Constraint.h"
#include "garage/ui/ExtendedButton.h"
#include "garage/ui/LookAtCameraConstraint.h"
#include "garage/ui/PopUp.h"
#include "garage/ui/PulseAnimation.h"
#include "garage/ui/ScaleBar.h"
#include "garage/ui/ShakeUI.h"
#include "garage/ui/ToggleText.h"
#include "garage/ui/UIAnimation.h"
#include "garage/ui/UniqueId.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTestDriver.h"
#include "platform/ui/tween/Tweens.h"

using namespace TarnEngine;
using namespace TarnGame::UI;

namespace {

class Widgets : public ::testing::Test {
protected:
    Widgets() { Screen::SetSize(1920, 1080); }
    void Frames(int n) {
        // 1/64 is exact in binary, so frame times add up without rounding error: 32 frames are
        // exactly half a second.
        for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 64);
    }
    // Rounds to the nearest whole frame, so a time may be slightly off: 1.9 s becomes 122 frames,
    // or 1.906 s.
    void Seconds(double s) { Frames(static_cast<int>(s * 64 + 0.5)); }
    GameObject* Canvas() { return UiFactory::CreateCanvas("Canvas")->gameObject(); }

    Runtime runtime;
    // Built from `runtime`, so it must stay declared after it; that order also destroys it first.
    UiTest::Systems systems{runtime};
};

TEST_F(Widgets, DisableForSecondsUsesRealTimeEvenWhenPaused) {
    GameObject* canvas = Canvas();
    Image* img = UiFactory::CreatePanel("Buy", canvas, {0.5f, 0.5f}, {0, 0}, {200, 80}, Color::White());
    auto* button = img->gameObject()->AddComponent<ExtendedButton>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // With the time scale at 0, scaled time stands still, so only a count of unscaled time can
    // enable the button again.
    Time::SetTimeScale(0);
    button->DisableForSeconds(2);
    EXPECT_FALSE(button->interactable());
    Seconds(1.9);
    EXPECT_FALSE(button->interactable());
    // The click is reported as delivered even though the button is disabled; the unchanged counter
    // shows that the listener was not called.
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Buy"));
    EXPECT_EQ(clicks, 0);
    // 122 + 13 frames make about 2.11 s, just past the 2 s limit.
    Seconds(0.2);
    EXPECT_TRUE(button->interactable());
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Buy"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, DisableForSecondsSurvivesTheObjectBeingHidden) {
    GameObject* canvas = Canvas();
    Image* img = UiFactory::CreatePanel("Buy", canvas, {0.5f, 0.5f}, {0, 0}, {200, 80}, Color::White());
    auto* button = img->gameObject()->AddComponent<ExtendedButton>();
    button->DisableForSeconds(1);
    img->gameObject()->SetActive(false);  // stops its routines
    // The one-second limit runs out while the object is hidden, so the button has to be usable as
    // soon as it is shown again.
    Seconds(2);
    img->gameObject()->SetActive(true);
    EXPECT_TRUE(button->interactable());
    button->DisableForSeconds(1);
    img->gameObject()->SetActive(false);
    // Hidden time counts towards the limit. After 32 hidden frames the button is still disabled,
    // and 38 more make 70 / 64 = 1.09 s. If the count had paused while hidden, only 0.59 s would
    // have passed by the last check.
    Seconds(0.5);
    img->gameObject()->SetActive(true);
    EXPECT_FALSE(button->interactable());
    Seconds(0.6);
    EXPECT_TRUE(button->interactable());
}

TEST_F(Widgets, DisableOnClickAddsOneListenerHoweverOftenEnabled) {
    GameObject* canvas = Canvas();
    Image* img = UiFactory::CreatePanel("Claim", canvas, {0.5f, 0.5f}, {0, 0}, {200, 80}, Color::White());
    // Inactive before the component is added, so that DisableOnClick is already set at the first
    // enable.
    img->gameObject()->SetActive(false);
    auto* button = img->gameObject()->AddComponent<ExtendedButton>();
    button->DisableOnClick = true;
    for (int i = 0; i < 3; ++i) {
        img->gameObject()->SetActive(true);
        img->gameObject()->SetActive(false);
    }
    img->gameObject()->SetActive(true);
    // The object has been enabled four times by now, yet there is one listener.
    EXPECT_EQ(button->onClick.ListenerCount(), 1);
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Claim"));
    EXPECT_FALSE(button->interactable());
}

// A raise in fill units and the fill fraction it should end at. With a maximum of 10, two raises
// of 3 end at 0.3 and 0.6.
struct FillStep {
    int by;
    float expected;
};

TEST_F(Widgets, ScaleBarRaisesByStepsAndAnimatesEachFromTheCurrentFill) {
    GameObject* canvas = Canvas();
    Image* img = UiFactory::CreatePanel("Bar", canvas, {0.5f, 0.5f}, {0, 0}, {400, 40}, Color::White(), 0);
    img->type = ImageType::Filled;
    img->SetFillAmount(0);
    auto* bar = img->gameObject()->AddComponent<ScaleBar>();
    bar->_scaleFillImage = img;
    bar->_fillDuration = 0.5f;
    bar->Initialize(10);
    int completed = 0;
    for (FillStep step : {FillStep{3, 0.3f}, FillStep{3, 0.6f}}) {
        float from = img->fillAmount();
        bar->RaiseFillBy(step.by, [&] { ++completed; });
        EXPECT_EQ(img->fillAmount(), from);  // the first frame shows the start
        Seconds(0.25);
        // Half way through the 0.5 s fill. The bounds are loose, 0.05 to 0.25 in the first step
        // and 0.35 to 0.55 in the second, so the exact easing is not fixed here.
        EXPECT_GT(img->fillAmount(), from + 0.05f);
        EXPECT_LT(img->fillAmount(), step.expected - 0.05f);
        // 16 + 19 frames are about 0.55 s, just past the fill duration, so the bar must sit
        // exactly on its target.
        Seconds(0.3);
        EXPECT_FLOAT_EQ(img->fillAmount(), step.expected);
    }
    EXPECT_EQ(completed, 2);
}

TEST_F(Widgets, ScaleBarNewRaiseReplacesARunningOneAndZeroMaxIsReported) {
    GameObject* canvas = Canvas();
    Image* img = UiFactory::CreatePanel("Bar", canvas, {0.5f, 0.5f}, {0, 0}, {400, 40}, Color::White(), 0);
    img->type = ImageType::Filled;
    img->SetFillAmount(0);
    auto* bar = img->gameObject()->AddComponent<ScaleBar>();
    bar->_scaleFillImage = img;
    bar->_fillDuration = 1;
    int first = 0, second = 0;
    bar->RaiseFill(1, [&] { ++first; });
    Seconds(0.5);
    // Replaces the first raise half way through its one second. The replaced raise must neither
    // move the bar afterwards nor call its completion callback.
    bar->RaiseFill(0.2f, [&] { ++second; });
    Seconds(1.5);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.2f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    LogCapture logs;
    // Initialize was not called on this bar, so its maximum is 0. The raise is logged and the bar
    // ends at 0, not at the result of a division by zero.
    bar->RaiseFillBy(1);
    EXPECT_TRUE(logs.Contains("the maximum fill value is 0"));
    Seconds(1.5);
    EXPECT_EQ(img->fillAmount(), 0);
}

TEST_F(Widgets, UIAnimationBouncesOnlyFromTheSecondEnable) {
    GameObject* canvas = Canvas();
    Image* img = UiFactory::CreatePanel("Offer", canvas, {0.5f, 0.5f}, {0, 0}, {200, 200}, Color::White());
    // Kept inactive during set-up, so that the activation below is the first enable the component
    // counts.
    img->gameObject()->SetActive(false);
    img->transform()->SetLocalScale({0.8f, 0.8f, 1});
    auto* anim = img->gameObject()->AddComponent<UIAnimation>();
    anim->_onStartAnimation = UIAnimations::Bounce;
    anim->_scaleTo = 1.2f;
    anim->_bounceScaleDuration = 1;
    img->gameObject()->SetActive(true);  // first: only counted
    Seconds(0.25);
    EXPECT_EQ(img->transform()->localScale(), Vec3(0.8f, 0.8f, 1));
    EXPECT_FALSE(Tweens::IsTweening(img->transform()));
    img->gameObject()->SetActive(false);
    // A scale unlike the authored one, to show that the next enable puts 0.8 back before bouncing.
    img->transform()->SetLocalScale({3, 3, 3});
    img->gameObject()->SetActive(true);  // second: restores and bounces
    EXPECT_EQ(img->transform()->localScale(), Vec3(0.8f, 0.8f, 1));
    // The duration of 1 covers the whole bounce: half a second up to 1.2 and half a second back to
    // 0.8.
    Seconds(0.5);
    EXPECT_NEAR(img->transform()->localScale().x, 1.2f, 1e-3);
    Seconds(0.5);
    EXPECT_NEAR(img->transform()->localScale().x, 0.8f, 1e-3);  // and back (yoyo)
    EXPECT_EQ(anim->_enableCount, 2);
    img->gameObject()->SetActive(false);
    img->gameObject()->SetActive(true);  // third: still one bounce, not two fighting
    EXPECT_EQ(systems.tweens.TweensOf(img->transform()).size(), 1u);
    anim->StopAnimation();
    EXPECT_FALSE(Tweens::IsTweening(img->transform()));
}

struct ToggleTextCase {
    bool on;
    const char* expected;
};

class ToggleTextTable : public Widgets, public ::testing::WithParamInterface<ToggleTextCase> {};

TEST_P(ToggleTextTable, ShowsTheOptionForTheState) {
    GameObject* canvas = Canvas();
    Image* img = UiFactory::CreatePanel("Sound", canvas, {0.5f, 0.5f}, {0, 0}, {300, 80}, Color::White());
    auto* toggle = img->gameObject()->AddComponent<Toggle>();
    toggle->SetIsOn(GetParam().on);
    auto* tt = img->gameObject()->AddComponent<ToggleText>();
    // The options are indexed by state, off first and on second, and the chosen one replaces {0}
    // in the template.
    tt->_textOptions = {"Off", "On"};
    tt->_template = "Sound: {0}";
    tt->_text = UiFactory::CreateText("Label", img->gameObject(), "", 30);
    Frames(1);
    EXPECT_EQ(tt->_text->text, GetParam().expected);
    ASSERT_TRUE(UiTest::Click(runtime, "Canvas/Sound"));
    EXPECT_EQ(tt->_text->text, GetParam().on ? "Sound: Off" : "Sound: On");
    img->gameObject()->SetActive(false);  // stops listening
    // The state changes while the object is hidden, so the label must keep the text it had after
    // the click.
    toggle->SetIsOn(!toggle->isOn());
    EXPECT_EQ(tt->_text->text, GetParam().on ? "Sound: Off" : "Sound: On");
}

INSTANTIATE_TEST_SUITE_P(Table, ToggleTextTable,
                         ::testing::Values(ToggleTextCase{true, "Sound: On"},
                                           ToggleTextCase{false, "Sound: Off"}));

TEST_F(Widgets, ShakeUiStopResetsAndContinueRestartsWithThePause) {
    GameObject* go = GameObject::Create("Gift");
    // Inactive until the fields are set, because _shakeOnAwake and the durations must be in place
    // when the component wakes.
    go->SetActive(false);
    auto* shake = go->AddComponent<ShakeUI>();
    shake->_shakeOnAwake = true;
    shake->_pauseBetweenShakes = 1;
    shake->_shakeDuration = 0.25f;
    shake->_shakeBackDuration = 0.5f;
    shake->_rotateByFirstStroke = 20;
    go->SetActive(true);
    // Measures the signed angle from 0, so a rotation just below zero reads as -0.1 rather than
    // 359.9 and can be compared with 0.
    auto z = [&] { return Mathf::DeltaAngle(0, go->transform.localEulerAngles().z); };
    // One cycle is a pause of 1 s, a stroke of 0.25 s and a return of 0.5 s, 1.75 s in all. The
    // second stroke therefore runs from 2.75 to 3.0, and 2.875 is its middle, at 10 of 20 degrees.
    Seconds(0.5);
    EXPECT_NEAR(z(), 0, 1e-3);  // still in the pause
    Seconds(0.75);              // 1.25: end of the first stroke
    EXPECT_NEAR(z(), 20, 0.1);
    Seconds(0.5);  // 1.75: back at 0 through the bounce
    EXPECT_NEAR(z(), 0, 0.1);
    Seconds(1.125);  // 2.875: the second stroke, half way
    EXPECT_NEAR(z(), 10, 0.1);
    // Stopped in mid-stroke, at about 10 degrees, so the reset is visible. The 2 s that follow are
    // longer than a full cycle and would show a shake still running.
    shake->Stop();
    EXPECT_EQ(go->transform.localRotation(), Quaternion::Identity());
    Seconds(2);
    EXPECT_EQ(go->transform.localRotation(), Quaternion::Identity());
    shake->ContinueShake();
    Seconds(0.9);
    EXPECT_NEAR(z(), 0, 1e-3);  // the pause again
    // 58 + 22 frames are exactly 1.25 s, the end of the stroke after a full pause.
    Seconds(0.35);
    EXPECT_NEAR(z(), 20, 0.1);
}

TEST_F(Widgets, PulseScalesUpAndBack) {
    GameObject* canvas = Canvas();
    Image* img = UiFactory::CreatePanel("Play", canvas, {0.5f, 0.5f}, {0, 0}, {200, 200}, Color::White());
    auto* pulse = img->gameObject()->AddComponent<PulseAnimation>();
    // Set before the first frame, since Start builds the loop from it. Each half of the pulse
    // takes this long, so 0.25 s into the next one the scale is midway between 1 and 1.2.
    pulse->_pulseDuration = 0.5f;
    Frames(1);  // Start builds the loop
    Seconds(0.5);
    EXPECT_NEAR(img->transform()->localScale().x, 1.2f, 0.01);
    Seconds(0.5);
    EXPECT_NEAR(img->transform()->localScale().x, 1.0f, 0.01);
    Seconds(0.25);
    EXPECT_NEAR(img->transform()->localScale().x, 1.1f, 0.01);
}

TEST_F(Widgets, LookAtCameraKeepsOnlyTheYaw) {
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->transform.SetEulerAngles({30, 45, 10});
    GameObject* sign = GameObject::Create("Sign");
    sign->AddComponent<LookAtCameraConstraint>();
    Frames(1);
    // The sign takes the camera's own yaw of 45 and drops its pitch of 30 and roll of 10. Pitch
    // and roll are compared through DeltaAngle because a tiny negative angle may read as nearly
    // 360.
    Vec3 e = sign->transform.eulerAngles();
    EXPECT_NEAR(Mathf::DeltaAngle(0, e.x), 0, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(Mathf::DeltaAngle(0, e.z), 0, 1e-3);
}

TEST_F(Widgets, UniqueIdIsSceneNameAndAVersion4Guid) {
    GameObject* go = GameObject::Create("Chest");
    auto* id = go->AddComponent<UniqueId>();
    id->GenerateId();
    std::string first = id->Id;
    EXPECT_TRUE(std::regex_match(
        first, std::regex("Untitled_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << first;
    id->GenerateId();
    EXPECT_NE(id->Id, first);
}

class PopUpOne : public PopUp {};
// A constraint met by a plain flag. Each check while it is open raises the event again; a check
// while closed raises nothing.
class Gate : public Constraint {
public:
    bool open = false;
    void CheckRequirement() override {
        if (open) RequirementSatisfied.Invoke();
    }
};

TEST_F(Widgets, PopUpTogglesItsObjectAndConstraintReports) {
    GameObject* go = GameObject::Create("Window");
    auto* pop = go->AddComponent<PopUpOne>();
    pop->DisablePopUp();
    EXPECT_FALSE(go->activeSelf());
    pop->EnablePopUp();
    EXPECT_TRUE(go->activeSelf());
    auto* gate = go->AddComponent<Gate>();
    int satisfied = 0;
    gate->RequirementSatisfied.AddListener([&] { ++satisfied; });
    gate->CheckRequirement();
    gate->open = true;
    gate->CheckRequirement();
    EXPECT_EQ(satisfied, 1);
}

}  // namespace
