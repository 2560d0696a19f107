#include "scenes/ParkingHud.h"

#include "ads/AdInitializer.h"
#include "ads/BannerMediator.h"
#include "ads/InterstitialMediator.h"
#include "ads/ShowBigBanner.h"
#include "analytics/PauseAnalytics.h"
#include "analytics/RestartEvents.h"
#include "flow/PrefsKeys.h"
#include "flow/SceneLoader.h"
#include "garage/menu/CarCatalog.h"
#include "levels/CheckpointsCounterPresenter.h"
#include "levels/LevelCountdown.h"
#include "levels/LevelPopups.h"
#include "levels/ParkingManager.h"
#include "levels/ui/LevelStatusPopUp.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsEntry.h"
#include "vehicle/Settings.h"

namespace TarnGame {
using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

Scenes::SceneLoader* Loader() {
    return Runtime::Get().FindObjectOfType<Scenes::SceneLoader>();
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, float size,
            const Vec2& anchor, const Vec2& pos, const Vec2& box, TextAnchor align = TextAnchor::MiddleCenter,
            const Color& color = Color::White()) {
    Text* t = UiFactory::CreateText(name, parent, text, size, color, align);
    t->bold = true;
    t->rectTransform()->Set(anchor, anchor, anchor, pos, box);
    return t;
}

Button* AddButton(const std::string& name, GameObject* parent, const std::string& label, const Vec2& anchor,
                  const Vec2& pos, const Vec2& size, const Color& color, std::function<void()> onClick) {
    Button* b = UiFactory::CreateButton(name, parent, label, anchor, pos, size, color);
    // Buttons whose logic sits on a component of their own are wired by the caller.
    if (onClick) b->onClick.AddAuthored(b, std::move(onClick));
    return b;
}

// A centred question with two answers; the object starts hidden.
GameObject* Question(const std::string& name, GameObject* ui, const std::string& caption,
                     float height = 460) {
    Image* panel = UiFactory::CreatePanel(name, ui, {0.5f, 0.5f}, {0, 0}, {900, height},
                                          Color(0.08f, 0.1f, 0.14f, 0.94f), 24);
    Label("Caption", panel->gameObject(), caption, 56, {0.5f, 1}, {0, -110}, {840, 100});
    return panel->gameObject();
}

// The banner shows only while the pause menu is open: never over the road, the touch controls
// or the result and garage screens, whose buttons fill the bottom of the screen. Leaving the
// scene by any way hides it.
class PauseBanner : public ComponentT<PauseBanner> {
public:
    Ref<Ads::BannerMediator> show;
    Ref<Ads::ShowBigBanner> hide;
    void Start() override { Hide(); }
    // At quit the ad services may already be gone, and there is no banner left to hide.
    void OnDestroy() override {
        if (Ads::AdInitializer::Instance()) Hide();
    }
    void Show() {
        if (Ads::BannerMediator* b = show.Get()) b->ShowBanner();
    }
    void Hide() {
        if (Ads::ShowBigBanner* b = hide.Get()) b->HideBanner();
    }
};

// The key list is for a keyboard: with the touch controls on (from the start or after the first
// touch) the pedals and buttons say what they do, and the band would only cover the road.
class KeyLegend : public ComponentT<KeyLegend> {
public:
    std::vector<Ref<GameObject>> parts;
    void Update() override {
        const Settings* s = Settings::Instance();
        const bool show = !(s && s->mobileControllerEnabled);
        if (show == _shown) return;
        _shown = show;
        for (const Ref<GameObject>& p : parts)
            if (GameObject* o = p.Get()) o->SetActive(show);
    }

private:
    bool _shown = true;
};

// The reward cards after this level: the level's dollar cards, or its car while the player does
// not own it yet (an owned car, or one missing from the roster, gives dollar cards instead).
void ChooseCards(ResultWindowsSettings& s, const LevelDefinition& def, int levelIndex) {
    if (def.cards == LevelDefinition::Cards::None) return;
    s.cardLevels = {levelIndex};
    if (def.cards != LevelDefinition::Cards::Car) return;
    const int cars = static_cast<int>(Menu::CarCatalog::LoadDefault().size());
    if (def.cardCar >= cars) {
        Log::Warning(def.file + ": cardCar " + std::to_string(def.cardCar) + " is not in the roster of " +
                     std::to_string(cars) + " cars; the level offers dollar cards");
        return;
    }
    if (PlayerPrefs::GetInt(PrefsKeys::Indexed(PrefsKeys::BoughtCar, def.cardCar), 0) != 0) return;
    s.carRewardLevels = {levelIndex};
    s.carRewardIndex = def.cardCar;
}

}  // namespace

ParkingHud BuildParkingHud(const LevelDefinition& def, int levelIndex, const std::vector<int>& rewards,
                           const std::vector<ParkingManager*>& managers) {
    ParkingHud hud;
    Canvas* canvas = SceneKit::AddCanvas("LevelCanvas");
    GameObject* ui = canvas->gameObject();

    std::string title =
        "LEVEL " + std::to_string(levelIndex + 1) + (def.name.empty() ? "" : " - " + def.name);
    Label("LevelName", ui, title, 40, {0, 1}, {40, -40}, {900, 60}, TextAnchor::UpperLeft);
    Text* counter = Label("Checkpoints", ui, "0/0", 48, {0, 1}, {40, -100}, {700, 70}, TextAnchor::UpperLeft);
    auto* presenter = ui->AddComponent<CheckpointsCounterPresenter>();
    presenter->_checkpointsFormat = "CHECKPOINTS {0}/{1}";
    presenter->_checkpointsText = counter;
    hud.presenter = presenter;

    Text* clock = Label("Clock", ui,
                        ParkingManager::FormatSpan(def.timed ? (def.minutes * 60LL + def.seconds) * 1000 : 0),
                        58, {0.5f, 1}, {0, -40}, {520, 76});
    // What the clock counts: the time left, or on an untimed level the time taken.
    Label("ClockLabel", ui, def.timed ? "TIME LEFT" : "TIME", 24, {0.5f, 1}, {0, -100}, {520, 32},
          TextAnchor::MiddleCenter, Color(1, 1, 1, 0.75f));

    // Shown when the clock runs out: the level goes on, but a finish now counts as failed.
    Image* timeUp = UiFactory::CreatePanel("TimeUp", ui, {0.5f, 1}, {0, -240}, {760, 130},
                                           Color(0.55f, 0.06f, 0.05f, 0.88f), 20);
    timeUp->raycastTarget = false;
    Label("Caption", timeUp->gameObject(), "TIME'S UP", 60, {0.5f, 0.5f}, {0, 20}, {740, 70},
          TextAnchor::MiddleCenter, Color(1, 0.9f, 0.3f, 1));
    Label("Hint", timeUp->gameObject(), "Park anyway to finish: half pay, no record", 28, {0.5f, 0.5f},
          {0, -36}, {740, 40});
    timeUp->gameObject()->SetActive(false);
    // The top right corner holds the restart, pause and top-view buttons in one row at the very
    // top, so the in-car view's rear-view mirror under it stays clear; the hit counter is left of them.
    Label("HitsLabel", ui, "HITS", 36, {1, 1}, {-580, -40}, {160, 60}, TextAnchor::UpperRight);
    Text* hits = Label("Hits", ui, "0", 48, {1, 1}, {-490, -36}, {80, 64}, TextAnchor::UpperRight,
                       Color(1, 0.8f, 0.3f, 1));

    // The hold countdown stays hidden; the manager still owns it.
    GameObject* hold =
        UiFactory::CreateElement("TimerCountMen", ui, {0.5f, 0.7f}, {0, 0}, {200, 100})->gameObject();
    Text* holdCount = Label("HoldCount", hold, "0", 60, {0.5f, 0.5f}, {0, 0}, {200, 100});
    hold->SetActive(false);

    GameObject* countGo =
        UiFactory::CreateElement("Countdown", ui, {0.5f, 0.55f}, {0, 0}, {600, 300})->gameObject();
    auto* group = countGo->AddComponent<CanvasGroup>();
    Text* number = Label("Number", countGo, "", 200, {0.5f, 0.5f}, {0, 0}, {600, 300},
                         TextAnchor::MiddleCenter, Color(1, 0.85f, 0.2f, 1));
    auto* countdown = countGo->AddComponent<LevelCountdown>();
    countdown->_countdown = number;
    countdown->_group = group;
    countdown->_countdownFrom = 3;
    countdown->_oneCountDuration = 0.8f;
    hud.countdown = countdown;

    GameObject* controls =
        UiFactory::CreateElement("Controller", ui, {0.5f, 0}, {0, 40}, {1400, 60})->gameObject();
    // A dark band keeps the key list legible over the road markings.
    Image* band = UiFactory::CreatePanel("Band", controls, {0.5f, 0.5f}, {0, 0}, {1180, 64},
                                         Color(0.04f, 0.05f, 0.08f, 0.55f), 16);
    band->raycastTarget = false;
    Text* keys = Label("Keys", controls, "W/S or arrows: drive and brake    A/D: steer    Space: handbrake",
                       30, {0.5f, 0.5f}, {0, 0}, {1400, 60}, TextAnchor::MiddleCenter, Color(1, 1, 1, 0.8f));
    controls->AddComponent<KeyLegend>()->parts = {band->gameObject(), keys->gameObject()};
    // Every level of the scene reads this screen; only the active one runs.
    for (ParkingManager* manager : managers) {
        manager->_text = clock;
        manager->CollistionCountText.push_back(hits);
        manager->CountDownText = holdCount;
        manager->TimerCountMen = hold;
        manager->Controller = controls;
        manager->TimeDownMenu = timeUp->gameObject();
    }

    auto* banner = ui->AddComponent<PauseBanner>();
    banner->show = ui->AddComponent<Ads::BannerMediator>();
    banner->hide = ui->AddComponent<Ads::ShowBigBanner>();
    // Leaving a level for the garage is a break the player chose: an interstitial may show
    // (the facade's pacing decides).
    auto* interstitial = ui->AddComponent<Ads::InterstitialMediator>();

    Button* pause =
        AddButton("PauseButton", ui, "II", {1, 1}, {-58, -62}, {96, 96}, Color(0.15f, 0.2f, 0.3f, 0.9f), {});
    auto* pauseLogic = pause->gameObject()->AddComponent<PauseButton>();
    // Analytics of the pause and restart menus: "Pause" / "PauseActivity", "RestartMenu" / "Restart".
    auto* pauseEvents = ui->AddComponent<Analytics::PauseAnalytics>();
    auto* restartEvents = ui->AddComponent<Analytics::RestartEvents>();
    pause->onClick.AddAuthored(pauseLogic, [pauseLogic, pauseEvents, banner] {
        pauseEvents->SendPause();
        pauseLogic->ShowPopUp();
        banner->Show();
    });
    Button* restart = AddButton("RestartButton", ui, "R", {1, 1}, {-166, -62}, {96, 96},
                                Color(0.15f, 0.2f, 0.3f, 0.9f), {});
    auto* restartLogic = restart->gameObject()->AddComponent<RestartButton>();
    restart->onClick.AddAuthored(restartLogic, [restartLogic, restartEvents] {
        restartEvents->SendRestartMenuClicked();
        restartLogic->ShowPopUp();
    });

    // Taller than the restart question: SETTINGS sits between the caption and the answers.
    GameObject* leave = Question("LeavePopup", ui, "Leave the level?", 540);
    leave->AddComponent<LeaveLevelPopup>();
    // The settings window opens over the pause menu; closing it leaves the game paused.
    SettingsEntry::AddButton(leave, {0.5f, 0.5f}, {0, 10}, {360, 90}, "SETTINGS");
    auto* stay = AddButton("StayButton", leave, "STAY", {0.5f, 0}, {-200, 50}, {320, 120},
                           Color(0.2f, 0.45f, 0.85f, 1), {});
    auto* stayLogic = stay->gameObject()->AddComponent<LeaveCancelButton>();
    stay->onClick.AddAuthored(stayLogic, [stayLogic, pauseEvents, banner] {
        pauseEvents->SendContinue();
        stayLogic->HidePopUp();
        banner->Hide();
    });
    AddButton("LeaveButton", leave, "GARAGE", {0.5f, 0}, {200, 50}, {320, 120}, Color(0.8f, 0.3f, 0.2f, 1),
              [pauseEvents, interstitial] {
                  pauseEvents->SendGarage();
                  interstitial->ShowInterstitial();
                  if (auto* l = Loader()) l->LoadGarage();  // the switch itself restores the time scale
              });

    GameObject* again = Question("RestartPopup", ui, "Start the level again?");
    again->AddComponent<RestartLevelPopup>();
    auto* no = AddButton("CancelButton", again, "NO", {0.5f, 0}, {-200, 110}, {320, 120},
                         Color(0.2f, 0.45f, 0.85f, 1), {});
    auto* noLogic = no->gameObject()->AddComponent<RestartCancelButton>();
    no->onClick.AddAuthored(noLogic, [noLogic, restartEvents] {
        restartEvents->SendContinueClicked();
        noLogic->HidePopUp();
    });
    AddButton("RestartButton", again, "RESTART", {0.5f, 0}, {200, 110}, {320, 120},
              Color(0.8f, 0.5f, 0.1f, 1), [restartEvents] {
                  restartEvents->SendRestartClicked();
                  if (auto* l = Loader()) l->RestartLevel();
              });

    // The result window (stars, counted pay, the rewarded x2, Home / Retry / Next) and the failed
    // window with its statistics sit on their own canvas over this one.
    ResultWindowsSettings settings;
    settings.levelsReward = rewards;
    ChooseCards(settings, def, levelIndex);
    hud.results = ResultWindows::Build(settings);
    for (ParkingManager* manager : managers) {
        manager->LevelResultPopup = hud.results.statusPopUp;
        manager->FailedMenu = hud.results.failedWindow;
        manager->CollistionCountText.push_back(hud.results.collisionCounter);
    }
    return hud;
}

}  // namespace TarnGame
