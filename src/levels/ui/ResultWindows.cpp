/*
 * Builds the result screens on one canvas and wires their buttons to pay, analytics, ads and scene
 * changes. Build makes the canvas, then the result, failed and card windows, each under a backdrop
 * that starts inactive, and returns the references a level needs to drive them. The result window
 * comes before the card window because the card window uses its reward popup, while the Next
 * button reaches the later card window through a shared holder that Build fills last. The level
 * then fills in the outcome and activates the window it wants.
 */
#include "levels/ui/ResultWindows.h"

#include <algorithm>
#include <memory>

#include "ads/rewarded/RewardedConstraint.h"
#include "analytics/LevelFailedAnalytics.h"
#include "analytics/LevelFinishAnalytics.h"
#include "analytics/VideoAdAnalytics.h"
#include "flow/LevelUtils.h"
#include "flow/SceneLoader.h"
#include "garage/ui/UniqueId.h"
#include "levels/rewards/RewardPopUp.h"
#include "levels/rewards/RewardWindow.h"
#include "levels/rewards/RewardedCash.h"
#include "levels/ui/FailedLevelStatsPopUp.h"
#include "levels/ui/FailedLevelWindow.h"
#include "levels/ui/FinishedLevelStatsPopUp.h"
#include "levels/ui/LevelStatusPopUp.h"
#include "levels/ui/ResultStyle.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace TarnGame::Game {
using namespace TarnEngine;
namespace S = ResultStyle;

// The parameters here must match those of the definition, or the call in Build will not link.
GameObject* BuildCardWindow(ResultWindows& w, const ResultWindowsSettings& s);  // ResultCards.cpp

namespace {

// The router of the scene, found when a button is pressed (the scene's Flow object).
template <typename Fn>
void WithLoader(const char* what, Fn fn) {
    // When no router is found only a warning is logged; whatever the button did before this call
    // stands.
    if (auto* loader = Runtime::Get().FindObjectOfType<Scenes::SceneLoader>())
        fn(*loader);
    else
        Log::Warning(std::string("Result screen: no scene router for ") + what);
}

// Places three dark slots and then three gold stars at the same positions. Only the stars go to
// the popup; the slots are plain background that stays when a star is not lit.
GameObject* Stars(GameObject* body, RewardPopUp* popup) {
    // Clear of the level name above it and of the time row below.
    RectTransform* row = UiFactory::CreateElement("Stars", body, {0.5f, 0.5f}, {0, 195}, {700, 190});
    // The middle star is larger and sits 16 units higher than its neighbours.
    const Vec2 pos[3] = {{-200, -8}, {0, 8}, {200, -8}};
    const float size[3] = {144, 180, 144};
    for (int i = 0; i < 3; ++i) {
        Image* slot = UiFactory::CreatePanel("Slot" + std::to_string(i), row->gameObject(), {0.5f, 0.5f},
                                             pos[i], {size[i], size[i]}, S::kStarSlot, 0);
        slot->sprite = S::StarSprite();
        slot->raycastTarget = false;
    }
    for (int i = 0; i < 3; ++i) {
        // At 94 percent of the slot a star leaves a dark rim: the middle one is 180 * 0.94 = 169.2
        // wide.
        Image* star = UiFactory::CreatePanel("Star" + std::to_string(i), row->gameObject(), {0.5f, 0.5f},
                                             pos[i], {size[i] * 0.94f, size[i] * 0.94f}, S::kGold, 0);
        star->sprite = S::StarSprite();
        star->raycastTarget = false;
        // The order of pushing is the order the popup sees: left, middle, right.
        popup->_stars.push_back(star);
    }
    return row->gameObject();
}

// `cards` is filled once the card window exists (it is built after this one).
void BuildResultWindow(ResultWindows& w, const ResultWindowsSettings& s, GameObject* root,
                       std::shared_ptr<Ref<RewardWindow>> cards) {
    // The backdrop starts inactive, so the components added to it below are in place and wired
    // before the window is first shown.
    GameObject* window = S::Backdrop("ResultWindow", root);
    w.resultWindow = window;
    auto* finishAnalytics = window->AddComponent<Analytics::LevelFinishAnalytics>();
    auto* stats = window->AddComponent<FinishedLevelStatsPopUp>();
    stats->_analytics = finishAnalytics;
    GameObject* body =
        S::WindowPanel("Window", window, {1100, 900})->gameObject()->transform.Find("Body")->gameObject();

    // The popup sits on the body and gets its references piece by piece through the rest of this
    // function, so a part that is removed or renamed must also be unhooked here.
    auto* popup = body->AddComponent<RewardPopUp>();
    w.rewardPopUp = popup;
    popup->_levelsReward = s.levelsReward;
    popup->_rewardedMultiplier = s.rewardedMultiplier;
    popup->_keepUnclaimedPay = s.keepUnclaimedPay;

    Text* caption = S::Label("Caption", body, "LEVEL COMPLETE", 72, {0, 380}, {1000, 80});
    S::Label("LevelName", body, "LEVEL " + std::to_string(LevelUtils::GetCurrentLevelIndex() + 1), 34,
             {0, 318}, {600, 40}, S::kMuted, false);
    Stars(body, popup);

    // The time this attempt took and the level's record.
    Text* time = S::Label("Time", body, "TIME  --:--.---", 40, {-230, 70}, {560, 50});
    time->alignment = TextAnchor::MiddleLeft;
    Text* record = S::Label("Record", body, "RECORD  --:--", 40, {280, 70}, {440, 50}, S::kMuted);
    record->alignment = TextAnchor::MiddleRight;

    // Money: a coin and the counter.
    Image* coin = UiFactory::CreatePanel("Coin", body, {0.5f, 0.5f}, {-150, -15}, {84, 84}, S::kGold, 0);
    coin->sprite = Sprite::Circle(128);
    S::Label("Sign", coin->gameObject(), "$", 56, {0, 2}, {84, 84}, Color(0.45f, 0.3f, 0.02f, 1));
    Text* amount = S::Label("Amount", body, "0", 84, {80, -15}, {360, 100}, Color::White());
    amount->alignment = TextAnchor::MiddleLeft;
    // The counter and the popup point at each other and write to the same amount text, so these
    // links belong together.
    auto* cash = body->AddComponent<RewardedCash>();
    cash->_text = amount;
    cash->_rewardPopup = popup;
    cash->_duration = 0.8f;
    popup->_rewardedCash = cash;
    popup->_touchMoneyText = amount;
    w.rewardedCash = cash;

    // Multiplier bar with its pointer and the two reward buttons, shown with the second star.
    // Its ends read the pay as it is and with the video's multiplier.
    RectTransform* multi = UiFactory::CreateElement("Multiplier", body, {0.5f, 0.5f}, {0, -175}, {1000, 220});
    Image* bar = UiFactory::CreatePanel("Bar", multi->gameObject(), {0.5f, 0.5f}, {0, 70}, {560, 26},
                                        Color(0.3f, 0.36f, 0.55f, 1), 13);
    bar->raycastTarget = false;
    Text* low = S::Label("Low", multi->gameObject(), "", 34, {-380, 70}, {180, 50}, S::kMuted);
    low->alignment = TextAnchor::MiddleRight;
    Text* high = S::Label("High", multi->gameObject(), "", 34, {380, 70}, {180, 50}, S::kGold);
    high->alignment = TextAnchor::MiddleLeft;
    popup->_multiplierLowText = low;
    popup->_multiplierHighText = high;
    // The pointer starts at the left end of the bar, -560 / 2 = -280, and its shift of 560 equals
    // the bar's width. Change the bar's width and both other numbers have to follow.
    Image* pointer = UiFactory::CreatePanel("Pointer", multi->gameObject(), {0.5f, 0.5f}, {-280, 70},
                                            {22, 56}, S::kGold, 8);
    pointer->raycastTarget = false;
    popup->_rewardMultiplierPointer = pointer;
    popup->_shiftPointerBy = 560;
    popup->_shiftPointerDuration = 0.7f;
    // The popup gets the whole group to show later; the inner button group is handed over
    // separately so that it can be hidden alone.
    popup->_levelRewardMultiplier = multi->gameObject();
    RectTransform* buttons =
        UiFactory::CreateElement("RewardButtons", multi->gameObject(), {0.5f, 0.5f}, {0, -30}, {1000, 130});
    popup->_rewardButtons = buttons->gameObject();
    // Adding 0.5 before the cast rounds the label only: 2.6 reads "x3" and 2.4 reads "x2", while
    // the popup keeps the exact multiplier.
    const std::string times = "x" + std::to_string(static_cast<int>(s.rewardedMultiplier + 0.5f));
    Button* dbl =
        S::BigButton("Double", buttons->gameObject(), times + "  WATCH AD", {-200, 0}, {420, 116}, S::kGreen);
    Button* claim = S::BigButton("Claim", buttons->gameObject(), "CLAIM", {240, 0}, {300, 116}, S::kBlue);
    dbl->gameObject()->AddComponent<UI::UniqueId>()->Id = "LevelResult_DoubleReward";
    dbl->gameObject()->AddComponent<Analytics::VideoAdAnalytics>();
    auto* gate = dbl->gameObject()->AddComponent<Ads::RewardedConstraint>();
    gate->_rememberResult = false;  // one doubling per result screen
    gate->_screenName = "LevelReward";
    w.doubleGate = gate;
    // The ad gate decides whether the button can be pressed, through this pair of events.
    gate->_rewardAvailable.AddAuthored(dbl, [dbl] { dbl->SetInteractable(true); });
    gate->_rewardUnavailable.AddAuthored(dbl, [dbl] { dbl->SetInteractable(false); });
    // The multiplier is applied when the ad reports its end, not at the click. The popup may be
    // gone by then, so it is held as a Ref and checked.
    gate->AdFinished.Subscribe([ref = Ref<RewardPopUp>(popup)] {
        if (RewardPopUp* p = ref.Get()) p->ApplyRewardedMultiplier();
    });
    dbl->onClick.AddAuthored(gate, [gate, finishAnalytics] {
        finishAnalytics->SendX3Clicked();
        gate->WatchAd();
    });
    // Claim pays and then hides the group with both buttons, so the ad button goes as well; the
    // bar and its pointer stay visible.
    claim->onClick.AddAuthored(popup, [popup, finishAnalytics] {
        finishAnalytics->SendClaimClicked();
        popup->SendMoney();
        if (GameObject* b = popup->_rewardButtons.Get()) b->SetActive(false);
    });
    // Hidden once its children are built; the popup holds the reference for showing it.
    multi->gameObject()->SetActive(false);

    // Navigation, shown with the third star. Every exit pays what is due (once).
    RectTransform* nav = UiFactory::CreateElement("Navigation", body, {0.5f, 0.5f}, {0, -365}, {1000, 120});
    popup->_navigationPanel = nav->gameObject();
    Button* home = S::BigButton("Home", nav->gameObject(), "HOME", {-330, 0}, {280, 110}, S::kGrey);
    Button* retry = S::BigButton("Retry", nav->gameObject(), "RETRY", {0, 0}, {280, 110}, S::kOrange);
    Button* next = S::BigButton("Next", nav->gameObject(), "NEXT", {330, 0}, {280, 110}, S::kGreen);
    // The pay is sent before the router is called, because leaving the scene may take this window
    // with it. Retry and Next keep the same order.
    home->onClick.AddAuthored(popup, [popup, finishAnalytics] {
        finishAnalytics->SendHomeClicked();
        popup->SendMoney();
        WithLoader("Home", [](Scenes::SceneLoader& l) { l.LoadGarage(); });
    });
    retry->onClick.AddAuthored(popup, [popup, finishAnalytics] {
        finishAnalytics->SendRetryClicked();
        popup->SendMoney();
        // The popup gets its own restart call while it still exists, ahead of the router's.
        popup->RestartLevel();
        WithLoader("Retry", [](Scenes::SceneLoader& l) { l.RestartLevel(); });
    });
    // The card levels are copied and the holder is shared, as this handler runs long after Build
    // has returned. The holder is still empty when the handler is made and is read only at the
    // click.
    next->onClick.AddAuthored(
        popup, [popup, finishAnalytics, cardLevels = s.cardLevels, cards, window = Ref<GameObject>(window)] {
            finishAnalytics->SendNextClicked();
            popup->SendMoney();
            const int level = LevelUtils::GetCurrentLevelIndex();
            RewardWindow* cardWindow = cards->Get();
            // The list is compared with the zero-based index, not with the number on screen: the
            // level labelled "LEVEL 5" matches an entry of 4.
            if (cardWindow && std::find(cardLevels.begin(), cardLevels.end(), level) != cardLevels.end()) {
                // The cards first; their Continue button moves on.
                if (GameObject* g = window.Get()) g->SetActive(false);
                // The window is activated first, then initialised, then its items are activated;
                // ShowCards follows the same order.
                cardWindow->gameObject()->SetActive(true);
                cardWindow->InitializeWindow();
                cardWindow->ActivateCurrentItems();
                // Returns without ContinueRacing because the Continue button of the cards calls
                // it; falling through would run it twice for one level.
                return;
            }
            popup->ContinueRacing();
            WithLoader("Next", [](Scenes::SceneLoader& l) { l.NextLevel(); });
        });
    nav->gameObject()->SetActive(false);

    // Added to the inactive backdrop so that its OnEnable, which starts the star sequence, waits
    // until the level has called Init and shows the window.
    auto* status = window->AddComponent<LevelStatusPopUp>();
    status->_resultText = caption;
    status->_successfulText = "LEVEL COMPLETE";
    status->_timeRanOutText = "TIME IS UP";
    status->_rewardPopup = popup;
    status->_timeText = time;
    status->_recordText = record;
    // Shortens the class default of 2 seconds to 1.
    status->_timeToWait = 1;
    w.statusPopUp = status;
}

// Follows the layout of the result window, with the components on the backdrop and the visible
// parts in the body. It has no reward popup and pays nothing: its buttons only report the click
// and leave.
void BuildFailedWindow(ResultWindows& w, GameObject* root) {
    GameObject* window = S::Backdrop("FailedWindow", root);
    w.failedWindow = window;
    auto* failedAnalytics = window->AddComponent<Analytics::LevelFailedAnalytics>();
    window->AddComponent<FailedLevelWindow>()->_analytics = failedAnalytics;
    GameObject* body =
        S::WindowPanel("Window", window, {1000, 720})->gameObject()->transform.Find("Body")->gameObject();
    S::Label("Caption", body, "LEVEL FAILED", 80, {0, 270}, {900, 100}, S::kRed);
    S::Label("LevelName", body, "LEVEL " + std::to_string(LevelUtils::GetCurrentLevelIndex() + 1), 34,
             {0, 200}, {600, 50}, S::kMuted, false);
    auto* stats = window->AddComponent<FailedLevelStatsPopUp>();
    w.failedStats = stats;
    // Two rows: the clock and the obstacle hits; the one that failed the level turns red.
    struct Row {
        const char* name;
        const char* label;
        float y;
    };
    // The order matters, since the loop wires row 0 to the time fields and row 1 to the touch
    // fields.
    const Row rows[2] = {{"TimeRow", "TIME", 70}, {"HitsRow", "HITS", -60}};
    for (int i = 0; i < 2; ++i) {
        // The frame is the row's rim; the fill inside it stays dark, so red text reads on it.
        Image* frame = UiFactory::CreatePanel(rows[i].name, body, {0.5f, 0.5f}, {0, rows[i].y}, {640, 104},
                                              Color(0.32f, 0.4f, 0.62f, 1), 22);
        frame->raycastTarget = false;
        UiFactory::CreatePanel("Fill", frame->gameObject(), {0.5f, 0.5f}, {0, 0}, {628, 92},
                               Color(0.1f, 0.13f, 0.24f, 1), 18)
            ->raycastTarget = false;
        Text* label =
            S::Label("Label", frame->gameObject(), rows[i].label, 44, {-150, 0}, {280, 90}, S::kMuted);
        // The starting "0" is a valid number, so the statistics can parse the counter even if the
        // level never writes to it.
        Text* value = S::Label("Value", frame->gameObject(), i == 0 ? "00:00" : "0", 52, {170, 0}, {280, 90});
        if (i == 0) {
            stats->_timeText = value;
            // Label and value are listed together, so both turn red along with the frame.
            stats->_timeRelatedText = {label, value};
            stats->_timeFrame = frame;
        } else {
            stats->_touchText = value;
            stats->_touchRelatedText = {label, value};
            stats->_touchFrame = frame;
            // This text is both what the player sees and what FailedLevelStatsPopUp parses. The
            // level has to write a plain integer into it before the window first shows; words such
            // as "3 hits" risk failing the parse, which then counts as 0 collisions and blames the
            // clock.
            w.collisionCounter = value;
        }
    }
    Button* home = S::BigButton("Home", body, "HOME", {-200, -250}, {320, 116}, S::kGrey);
    Button* retry = S::BigButton("Retry", body, "RETRY", {200, -250}, {320, 116}, S::kOrange);
    // The emitter sits on the same window as the button, so the captured pointer shares the
    // window's life.
    home->onClick.AddAuthored(window, [failedAnalytics] {
        failedAnalytics->SendLevelFailedHome();
        WithLoader("Home", [](Scenes::SceneLoader& l) { l.LoadGarage(); });
    });
    retry->onClick.AddAuthored(window, [failedAnalytics] {
        failedAnalytics->SendLevelFailedRetry();
        WithLoader("Retry", [](Scenes::SceneLoader& l) { l.RestartLevel(); });
    });
}

}  // namespace

// The order of the calls is fixed: each builder needs the canvas, and the card window also needs
// the reward popup made by the result window.
ResultWindows ResultWindows::Build(const ResultWindowsSettings& settings) {
    ResultWindows w;
    w.canvas = UiFactory::CreateCanvas("ResultCanvas", settings.sortingOrder);
    GameObject* root = w.canvas->gameObject();
    // Starts empty and is shared with the Next handler; it is filled after the card window exists,
    // which breaks the circle between the two windows.
    auto cards = std::make_shared<Ref<RewardWindow>>();
    BuildResultWindow(w, settings, root, cards);
    BuildFailedWindow(w, root);
    w.cardWindow = BuildCardWindow(w, settings);
    *cards = w.rewardWindow;
    // No handler captures w itself, only components, Refs and copies, so it can be returned by
    // value.
    return w;
}

// Opens the cards directly, without the level check that the Next button makes and without hiding
// the result window. Does nothing when there is no card window.
void ResultWindows::ShowCards() const {
    if (!rewardWindow) return;
    rewardWindow->gameObject()->SetActive(true);
    rewardWindow->InitializeWindow();
    rewardWindow->ActivateCurrentItems();
}

}  // namespace TarnGame::Game
