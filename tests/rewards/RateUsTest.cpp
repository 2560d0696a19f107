// The rating flows: the garage visit counter that opens the rate-us panel once, the panel's
// star index table (stored value, text sent, store opened), the star pop-up's table and its
// launch counter, and the panel's fade that decides whether it takes taps.
#include <gtest/gtest.h>

#include <optional>

#include "analytics/AnalyticsFixture.h"
#include "analytics/RatePopUpAnalytics.h"
#include "garage/menu/LinkButton.h"
#include "garage/menu/MenuUIEvents.h"
#include "garage/ui/IPopUpAction.h"
#include "platform/core/Log.h"
#include "platform/net/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTestDriver.h"
#include "rewards/RateButton.h"
#include "rewards/RatePopUp.h"
#include "rewards/RateUsAnimation.h"
#include "rewards/RateUsCounter.h"
#include "rewards/RateUsPanel.h"

using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Menu;

namespace {

// Built from the same package id that the link code uses, so the expected address follows if the
// id changes.
const std::string kStorePage = "market://details?id=" + LinkButton::packageId;

// Shared ground for the rating tests: analytics events and opened addresses are recorded, so a
// test can press a button and compare both lists exactly. Both lists grow until cleared, which is
// why table-driven tests empty them for each row. The opener is set the same way before and after
// each test, so no choice of opener carries over.
class Rating : public TarnTest::AnalyticsFixture {
protected:
    Rating() {
        UrlOpener::Use(nullptr);
        StartProductSink();
    }
    ~Rating() override { UrlOpener::Use(nullptr); }
    UiTest::Systems systems{rt};  // tweens and the UI
    // Returns the recorder's own list by reference, so compare it before the next Clear.
    const std::vector<std::string>& Opened() { return RecordingUrlOpener::CurrentRecorder()->opened(); }

    // A panel with five star buttons, built and started.
    RateUsPanel* MakePanel() {
        GameObject* canvas = UiFactory::CreateCanvas("Canvas")->gameObject();
        GameObject* go =
            UiFactory::CreateElement("RateUs", canvas, {0.5f, 0.5f}, {0, 0}, {800, 400})->gameObject();
        auto* panel = go->AddComponent<RateUsPanel>();
        // The position in stars is the rating index, 0 for the first star to 4 for the fifth. The
        // index is one less than the number of stars sent to analytics.
        for (int i = 0; i < 5; ++i) {
            Image* img = UiFactory::CreatePanel("Star" + std::to_string(i), go, {0.5f, 0.5f}, {i * 120.0f, 0},
                                                {100, 100}, Color::White());
            panel->stars.push_back(img->gameObject()->AddComponent<Button>());
        }
        panel->thankYouText =
            UiFactory::CreateElement("Thanks", go, {0.5f, 0.5f}, {0, -150}, {400, 50})->gameObject();
        panel->_ratePopUpAnalytics = go->AddComponent<Analytics::RatePopUpAnalytics>();
        // The panel reads the stored rating when it starts in this frame, so a test must write or
        // delete STAR_RATED before calling MakePanel.
        Frames(1);
        return panel;
    }
};

// Counts openings and ignores the other two calls, which are there only because the interface
// demands them.
struct FakePopUp : IPopUpAction {
    int opened = 0;
    void OpenPopUp() override { ++opened; }
    void HidePopUp() override {}
    void ClosePopUp() override {}
};

TEST_F(Rating, GarageVisitsOpenThePanelOnceOnTheSecondVisit) {
    struct Case {
        // An empty optional means the key is absent, which is a different starting state from a
        // stored number.
        std::optional<int> stored;  // "GarageVisits" before the load
        const char* scene;
        int after;
        bool opens;
    };
    // Only the step from 1 to 2 opens the panel. From 2 upwards the count stays as it is, so later
    // visits cannot open it again, and other scenes do not count. A negative value is taken as
    // zero: -3 becomes 1, not -2.
    const Case cases[] = {
        {std::nullopt, "Garage", 1, false},
        {1, "Garage", 2, true},
        {2, "Garage", 2, false},
        {7, "Garage", 7, false},
        {1, "Parking", 1, false},
        {-3, "Garage", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored.value_or(-99)) + " " + c.scene);
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetInt("GarageVisits", *c.stored);
        FakePopUp popup;
        auto* counter = GameObject::Create("Counter")->AddComponent<RateUsCounter>();
        counter->popUpAction = &popup;
        // Called directly in place of a real scene load, after the pop-up is connected.
        counter->SceneLoaded(c.scene);
        EXPECT_EQ(PlayerPrefs::GetInt("GarageVisits", 0), c.after);
        EXPECT_EQ(popup.opened, c.opens ? 1 : 0);
    }
}

TEST_F(Rating, PanelStoresTheIndexSendsTheStarsAndSendsTheTopTwoToTheStore) {
    struct Case {
        int index;
        const char* sent;
        bool store;
    };
    // The text sent is the index plus one. The store opens from index 3, which is four stars.
    const Case cases[] = {{0, "1", false}, {1, "2", false}, {2, "3", false}, {3, "4", true}, {4, "5", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        PlayerPrefs::DeleteAll();
        RecordingUrlOpener::CurrentRecorder()->Clear();
        recorder.Clear();
        RateUsPanel* panel = MakePanel();
        EXPECT_FALSE(panel->thankYouText->activeSelf());
        // The click only selects a star. Storing, sending and opening the store wait for the
        // submit.
        panel->OnStarButtonClick(c.index);
        panel->SubmitButtonClicked();
        EXPECT_EQ(PlayerPrefs::GetInt("STAR_RATED", -1), c.index);
        EXPECT_TRUE(panel->thankYouText->activeSelf());
        // The expected text is joined from three pieces around the star count. Index 3 gives a
        // ButtonName of "4".
        EXPECT_EQ(Events(), std::vector<std::string>{
                                std::string(R"({"event":"RateWindow","properties":{"ButtonName":")") +
                                c.sent + "\"}}"});
        EXPECT_EQ(Opened(), c.store ? std::vector<std::string>{kStorePage} : std::vector<std::string>{});
    }
}

TEST_F(Rating, PanelWithoutAChoiceOrWithABadStoredRatingAsksAfresh) {
    RateUsPanel* panel = MakePanel();
    panel->SubmitButtonClicked();  // no star chosen: nothing at all
    // Checks for the key itself, since reading with a default could not tell "not stored" from a
    // stored value equal to that default.
    EXPECT_FALSE(PlayerPrefs::HasKey("STAR_RATED"));
    EXPECT_TRUE(Events().empty());

    PlayerPrefs::SetInt("STAR_RATED", 42);  // damaged store
    // Must exist before the panel is built, because the warning is logged while the panel starts.
    LogCapture log;
    RateUsPanel* again = MakePanel();
    // -1 stands for no rating, so an out-of-range value is dropped and not clamped to the nearest
    // star.
    EXPECT_EQ(again->Rating(), -1);
    EXPECT_FALSE(again->thankYouText->activeSelf());
    EXPECT_TRUE(log.Contains("Rate-us: stored rating 42 is outside 0..4; read as not rated"));

    PlayerPrefs::SetInt("STAR_RATED", 3);  // a real rating pre-fills and thanks
    RateUsPanel* rated = MakePanel();
    EXPECT_EQ(rated->Rating(), 3);
    EXPECT_TRUE(rated->thankYouText->activeSelf());
    // Changes only the choice held by the panel. Without a submit the store still holds 3, and
    // that is what the reset goes back to.
    rated->OnStarButtonClick(0);
    rated->ResetTheStars();  // back: the stored rating again
    EXPECT_EQ(rated->Rating(), 3);
}

TEST_F(Rating, StarPopUpSendsTheStarsAndOpensTheStoreAboveThree) {
    struct Case {
        // A count from 1 to 5 here, unlike the panel's index from 0 to 4. Four stars is therefore
        // 4 in this table and 3 in the panel's.
        int stars;
        bool store;
    };
    // 3 and 4 stand on either side of the limit for opening the store.
    for (Case c : {Case{1, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
        SCOPED_TRACE(c.stars);
        RecordingUrlOpener::CurrentRecorder()->Clear();
        recorder.Clear();
        GameObject* go = GameObject::Create("RatePopUp");
        auto* button = go->AddComponent<RateButton>();
        button->_analytics = go->AddComponent<Analytics::RatePopUpAnalytics>();
        // The button has to start before the star event is sent, or it would miss the choice.
        Frames(1);
        MenuUIEvents::SendStarChanged(c.stars);
        // Takes no argument: the star count comes from the event sent just before.
        button->CheckRateAttendance();
        EXPECT_EQ(Events(), std::vector<std::string>{R"({"event":"RateWindow","properties":{"ButtonName":")" +
                                                     std::to_string(c.stars) + "\"}}"});
        EXPECT_EQ(Opened(), c.store ? std::vector<std::string>{kStorePage} : std::vector<std::string>{});
        // Removes this row's button so the next row's star event reaches only one listener.
        rt.DestroyImmediate(go);
    }
}

TEST_F(Rating, StarPopUpShowsOnTheSecondLaunchAndCountsEachLeave) {
    struct Case {
        int launches;
        bool showOnSecond;
        bool shown;
    };
    // The counter holds completed launches, so a stored 1 means the second launch is running. That
    // value shows the pop-up only when the option is on. Both 0 and 2 keep it hidden.
    for (Case c : {Case{0, true, false}, Case{1, true, true}, Case{2, true, false}, Case{1, false, false}}) {
        SCOPED_TRACE(c.launches);
        PlayerPrefs::SetInt("LaunchCount", c.launches);
        GameObject* go = GameObject::Create("RatePopUp");  // inactive until its fields are set
        go->SetActive(false);
        auto* popup = go->AddComponent<RatePopUp>();
        popup->_showOnSecondLaunch = c.showOnSecond;
        // Activation runs the pop-up's own check at once, and it may switch the object off again.
        // The next line therefore needs no frame in between.
        go->SetActive(true);
        EXPECT_EQ(go->activeSelf(), c.shown);
        rt.DestroyImmediate(go);
        // Destroying the pop-up adds one even in the rows where it stayed hidden, so a stored 0
        // becomes 1 and the next launch counts as the second.
        EXPECT_EQ(PlayerPrefs::GetInt("LaunchCount", 0), c.launches + 1);
    }
}

TEST_F(Rating, PanelTakesTapsOnlyWhileOpenAndCloseSaysNoThanks) {
    GameObject* canvas = UiFactory::CreateCanvas("Canvas")->gameObject();
    Image* bg = UiFactory::CreatePanel("RateUs", canvas, {0.5f, 0.5f}, {0, 0}, {1920, 1080}, Color::White());
    // Starts well below the background: its top edge is at -1500 + 250 = -1250, while the
    // background ends at -540.
    RectTransform* panel =
        UiFactory::CreateElement("Panel", bg->gameObject(), {0.5f, 0.5f}, {0, -1500}, {800, 500});
    // Kept inactive while the animation gets its references, so its start-up code does not run on
    // empty fields.
    bg->gameObject()->SetActive(false);
    auto* anim = bg->gameObject()->AddComponent<RateUsAnimation>();
    anim->fadingOutBackground = bg->gameObject();
    anim->panelToOpen = panel->gameObject();
    anim->_ratePopUpAnalytics = bg->gameObject()->AddComponent<Analytics::RatePopUpAnalytics>();
    bg->gameObject()->SetActive(true);
    CanvasGroup* group = anim->canvasGroup();
    // Stops the test here, because the lines below read through this pointer.
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
    // The dimming belongs to the image's own colour and is set from the start. Hiding is done by
    // the group's alpha, so fading does not disturb this value.
    EXPECT_NEAR(bg->color.a, 185.0f / 255.0f, 1e-6);

    anim->OpenPopUp();
    EXPECT_TRUE(group->blocksRaycasts);  // at once: no tap reaches what lies behind
    Frames(66);                          // 0.5 s fade, 0.5 s slide
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_EQ(panel->anchoredPosition(), Vec2(0, 0));

    anim->ClosePopUp();
    // Checked before any frame runs: the buttons stop responding as soon as closing begins, so a
    // second tap during the fade cannot act.
    EXPECT_FALSE(group->interactable);
    Frames(66);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
    // Back at the exact starting place, so the next opening can slide in over the same distance.
    EXPECT_EQ(panel->anchoredPosition(), Vec2(0, -1500));
    // A single event for the whole cycle: opening is silent and closing reports the refusal.
    EXPECT_EQ(Events(),
              std::vector<std::string>{R"({"event":"RateWindow","properties":{"ButtonName":"NoThanks"}})"});
}

}  // namespace
