// The test ads and the consent dialog as a player meets them: found by path, clicked through
// the UI's hit testing, covering the game; and the loading bar, loading overlay and privacy
// button that drive or follow them.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/ConsentService.h"
#include "ads/GdprButton.h"
#include "ads/InSceneLoading.h"
#include "garage/ui/ProgressBar.h"
#include "platform/core/Application.h"
#include "platform/sdk/LocalSdkUi.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTestDriver.h"

using namespace TarnEngine;
using namespace TarnGame::Ads;

namespace {

// Adds the UI systems to the ads fixture, so that clicks pass through hit testing and a covered or
// inactive button cannot be pressed by calling it directly.
class Screens : public AdsTest::AdsFixture {
protected:
    UiTest::Systems systems{rt};
};

// Goes through both answers with a fresh service each time. The dialog must be gone from the scene
// once it is answered.
TEST_F(Screens, ThePlayerAnswersTheConsentDialogByClicking) {
    for (const char* button : {"Accept", "Decline"}) {
        SCOPED_TRACE(button);
        // Clears the answer stored by the previous round; with it kept, the service could be
        // settled without opening the dialog for the second button.
        PlayerPrefs::DeleteAll();
        auto* service = GameObject::Create("Consent")->AddComponent<ConsentService>();
        service->Initialize();
        RunFor(0.2);
        ASSERT_TRUE(UiTest::IsReachable(rt, "LocalConsent/Dialog/Accept"));
        ASSERT_TRUE(UiTest::Click(rt, std::string("LocalConsent/Dialog/") + button));
        RunFor(0.2);
        EXPECT_TRUE(service->IsSettled());
        EXPECT_EQ(service->PersonalisedAdsAllowed(), std::string(button) == "Accept");
        EXPECT_EQ(rt.Find("LocalConsent"), nullptr);
        // Removes this round's service and lets the removal take effect before the next round
        // creates its own.
        Destroy(service->gameObject());
        RunFor(0.1);
    }
}

TEST_F(Screens, TheInterstitialCoversTheGameAndItsCloseButtonWorksAfterTheCountdownStarts) {
    AdInitializer* ads = MakeFacade();
    ads->InitializeAds();
    RunFor(1);
    int callbacks = 0;
    ASSERT_TRUE(ads->TryShowInterstitial([&] { ++callbacks; }));
    RunFor(0.1);
    EXPECT_TRUE(UiTest::IsReachable(rt, "LocalAds/Interstitial")) << "the ad is on top and takes the touch";
    // The click result is left unchecked on purpose of the test's wording below: what counts is
    // that the ad has not ended and no callback has run.
    UiTest::Click(rt, "LocalAds/Interstitial/Close");
    RunFor(0.1);
    EXPECT_EQ(callbacks, 0) << "the close button waits for 1 s";
    // The second click comes about 1.2 s into the ad, past the 1 s wait but before the ad closes
    // itself at 3 s, so the callback is due to the click.
    RunFor(1);
    ASSERT_TRUE(UiTest::Click(rt, "LocalAds/Interstitial/Close"));
    RunFor(0.1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(rt.Find("LocalAds/Interstitial"), nullptr);
}

TEST_F(Screens, TheRewardedVideoShowsItsProgressAndClosingEarlyPaysNothing) {
    AdInitializer* ads = MakeFacade();
    ads->InitializeAds();
    RunFor(1);
    std::vector<bool> paid;
    ads->ShowRewarded([&](bool ok) { paid.push_back(ok); });
    RunFor(2);
    GameObject* fill = rt.Find("LocalAds/Rewarded/Progress/Fill");
    ASSERT_NE(fill, nullptr);
    // Half full after 2 s, as the test video lasts 4 s; the tolerance of 0.02 allows for about
    // 0.08 s of frame steps.
    EXPECT_NEAR(fill->GetComponent<Image>()->fillAmount(), 0.5f, 0.02f);
    ASSERT_TRUE(UiTest::Click(rt, "LocalAds/Rewarded/Close"));
    // Runs well past the point where the video would have ended, to catch a payment that arrives
    // late.
    RunFor(6);
    EXPECT_TRUE(paid.empty());
}

TEST_F(Screens, TheBannerIsAStripAtTheBottom) {
    AdInitializer* ads = MakeFacade();
    ads->InitializeAds();
    ads->ShowBanner();
    RunFor(1.5);
    GameObject* banner = rt.Find("LocalAds/Banner");
    ASSERT_NE(banner, nullptr);
    // The rectangle is read right after this call, so the layout has to be brought up to date
    // first.
    systems.ui.UpdateLayout();
    UiRect r = banner->GetComponent<RectTransform>()->WorldRect();
    // The lower edge lies at y = 0, since y grows upwards from the bottom of the screen.
    EXPECT_NEAR(r.min().y, 0, 1);
    EXPECT_NEAR(r.width, Screen::width(), 1);
    EXPECT_LT(r.height, Screen::height() / 4.0f);
}

// Steps by hand in frames of 0.1 s to separate two moments: the bar reads full after the fourth
// frame and the callback runs in the fifth. Five more frames show that it does not run again.
TEST_F(Screens, TheProgressBarFillsOverItsDelayThenCallsBackOnce) {
    auto* go = GameObject::Create("Bar");
    auto* bar = go->AddComponent<TarnGame::UI::ProgressBar>();
    auto* slider = GameObject::Create("Slider", go)->AddComponent<Slider>();
    bar->_progressBar = slider;
    rt.Frame(0.1);
    int calls = 0;
    bar->Init([&] { ++calls; }, 0.5f);
    for (int i = 0; i < 4; ++i) rt.Frame(0.1);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "full after 0.5 s";
    EXPECT_EQ(calls, 0);
    rt.Frame(0.1);
    EXPECT_EQ(calls, 1) << "the callback runs in the following step";
    for (int i = 0; i < 5; ++i) rt.Frame(0.1);
    EXPECT_EQ(calls, 1);

    // Reset to 0 first, so the last check can show that a zero delay calls back inside Init
    // without moving the slider.
    slider->SetValue(0);
    bar->Init([&] { ++calls; }, 0);
    EXPECT_EQ(calls, 2) << "no delay: at once";
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

// Follows the choice between the two animations: with no ad loaded ChooseLoading sets "LongLoad",
// and once the ad is ready StartLoading shows the overlay and sets "FastLoad".
TEST_F(Screens, TheLoadingOverlayRunsLongUntilAnInterstitialIsReady) {
    AdInitializer* ads = MakeFacade();
    auto* go = GameObject::Create("Loading");
    auto* animator = go->AddComponent<Animator>();
    auto* overlay = GameObject::Create("Overlay", go);
    overlay->SetActive(false);
    auto* loading = go->AddComponent<InSceneLoading>();
    loading->_animator = animator;
    loading->_loadingScreen = overlay;
    // Adding the component is enough to write this line, before the animator and the overlay are
    // assigned.
    EXPECT_TRUE(logs.ContainsExact("InterstitialGet"));
    loading->ChooseLoading();
    EXPECT_TRUE(animator->IsTriggerSet("LongLoad"));
    // Cleared so that the later check tells whether ProlongIfAdIsNotReady set the trigger, not
    // whether it is left over from the first choice.
    animator->ResetTrigger("LongLoad");
    ads->InitializeAds();
    RunFor(1);
    EXPECT_TRUE(loading->InterstitialIsReady());
    loading->StartLoading();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(animator->IsTriggerSet("FastLoad"));
    loading->ProlongIfAdIsNotReady();
    EXPECT_TRUE(logs.ContainsExact("Interstitial is ready: True"));
    EXPECT_FALSE(animator->IsTriggerSet("LongLoad"));
    // The component answers not ready after ProlongIfAdIsNotReady, so readiness has to be read
    // before that call.
    EXPECT_FALSE(loading->InterstitialIsReady());
}

// A player who has accepted can change the answer later: the second answer replaces the first both
// in the running service and in the stored preference.
TEST_F(Screens, ThePrivacyButtonReopensTheConsentForm) {
    auto* service = GameObject::Create("Consent")->AddComponent<ConsentService>();
    service->Initialize();
    RunFor(0.2);
    ASSERT_TRUE(UiTest::Click(rt, "LocalConsent/Dialog/Accept"));
    RunFor(0.2);
    ASSERT_TRUE(service->PersonalisedAdsAllowed());
    GameObject* menu = LocalSdkUi::Root("Menu", 0);
    Button* button =
        LocalSdkUi::MakeButton(menu, "Gdpr", "Privacy", {0.5f, 0.5f}, {0, 0}, {300, 100}, nullptr);
    // The component goes on the button's own object, and that is all the wiring the click below
    // needs.
    button->gameObject()->AddComponent<GdprButton>();
    ASSERT_TRUE(UiTest::Click(rt, "Menu/Gdpr"));
    RunFor(0.2);
    EXPECT_TRUE(logs.ContainsExact("Showing privacy options form."));
    ASSERT_TRUE(UiTest::Click(rt, "LocalConsent/Dialog/Decline"));
    RunFor(0.2);
    EXPECT_FALSE(service->PersonalisedAdsAllowed());
    EXPECT_EQ(PlayerPrefs::GetString(LocalConsentProvider::kChoiceKey), "declined");
}

}  // namespace
