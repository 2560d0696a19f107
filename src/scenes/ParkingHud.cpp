#include "scenes/ParkingHud.h"

#include "ads/rewarded/RewardedConstraint.h"
#include "flow/LevelUtils.h"
#include "garage/ui/UniqueId.h"
#include "flow/SceneLoader.h"
#include "levels/CheckpointsCounterPresenter.h"
#include "levels/GameUIEvents.h"
#include "levels/LevelCountdown.h"
#include "levels/LevelPopups.h"
#include "levels/ParkingManager.h"
#include "levels/rewards/RewardPopUp.h"
#include "levels/ui/FailedLevelWindow.h"
#include "levels/ui/FinishedLevelStatsPopUp.h"
#include "levels/ui/LevelStatusPopUp.h"
#include "analytics/LevelFailedAnalytics.h"
#include "analytics/LevelFinishAnalytics.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/SceneKit.h"

namespace TarnGame {
using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

Scenes::SceneLoader* Loader() { return Runtime::Get().FindObjectOfType<Scenes::SceneLoader>(); }

Text* Label(const std::string& name, GameObject* parent, const std::string& text, float size, const Vec2& anchor,
            const Vec2& pos, const Vec2& box, TextAnchor align = TextAnchor::MiddleCenter,
            const Color& color = Color::White()) {
    Text* t = UiFactory::CreateText(name, parent, text, size, color, align);
    t->bold = true;
    t->rectTransform()->Set(anchor, anchor, anchor, pos, box);
    return t;
}

Button* AddButton(const std::string& name, GameObject* parent, const std::string& label, const Vec2& anchor,
                  const Vec2& pos, const Vec2& size, const Color& color, std::function<void()> onClick) {
    Button* b = UiFactory::CreateButton(name, parent, label, anchor, pos, size, color);
    b->onClick.AddAuthored(b, std::move(onClick));
    return b;
}

// A centred question with two answers; the object starts hidden.
GameObject* Question(const std::string& name, GameObject* ui, const std::string& caption) {
    Image* panel = UiFactory::CreatePanel(name, ui, {0.5f, 0.5f}, {0, 0}, {900, 460}, Color(0.08f, 0.1f, 0.14f, 0.94f), 24);
    Label("Caption", panel->gameObject(), caption, 56, {0.5f, 1}, {0, -110}, {840, 100});
    return panel->gameObject();
}

void BuildResultWindow(GameObject* ui, const std::vector<int>& rewards, bool lastLevel, ParkingManager* manager) {
    Image* panel = UiFactory::CreatePanel("ResultWindow", ui, {0.5f, 0.5f}, {0, 0}, {1100, 720},
                                          Color(0.07f, 0.09f, 0.13f, 0.95f), 28);
    GameObject* window = panel->gameObject();
    auto* status = window->AddComponent<LevelStatusPopUp>();
    // Reports the finish (level number = "LevelID" + 1) when it is first shown.
    window->AddComponent<FinishedLevelStatsPopUp>()->_analytics = window->AddComponent<Analytics::LevelFinishAnalytics>();
    status->_resultText = Label("Result", window, "PARKED!", 72, {0.5f, 1}, {0, -80}, {1000, 110});
    status->_successfulText = "PARKED!";
    status->_timeRanOutText = "TIME RAN OUT";
    GameObject* rewardGo = GameObject::Create("Reward", window);
    rewardGo->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* reward = rewardGo->AddComponent<RewardPopUp>();
    reward->_levelsReward = rewards;
    for (int i = 0; i < 3; ++i) {
        Image* star = UiFactory::CreatePanel("Star" + std::to_string(i + 1), rewardGo, {0.5f, 0.5f},
                                             {(i - 1) * 190.0f, 90}, {150, 150}, Color(1, 0.82f, 0.15f, 1), 75);
        reward->_stars.push_back(star);
    }
    reward->_touchMoneyText = Label("Money", rewardGo, "", 64, {0.5f, 0.5f}, {0, -30}, {800, 90}, TextAnchor::MiddleCenter,
                                    Color(0.55f, 0.95f, 0.45f, 1));
    Image* nav = UiFactory::CreatePanel("Navigation", rewardGo, {0.5f, 0}, {0, 20}, {1000, 150}, Color(0, 0, 0, 0), 0);
    Ref<RewardPopUp> r = reward;
    // After the last level there is no next one: collect and go back to the garage.
    AddButton("NextButton", nav->gameObject(), lastLevel ? "COLLECT" : "COLLECT & NEXT", {0.5f, 0.5f}, {0, 0}, {440, 120},
              Color(0.2f, 0.7f, 0.3f, 1), [r, lastLevel] {
                  if (!r) return;
                  r->SendMoney();
                  if (lastLevel) {
                      if (auto* l = Loader()) l->LoadGarage();
                      return;
                  }
                  r->ContinueRacing();
                  if (auto* l = Loader()) l->NextLevel();
              });
    AddButton("RetryButton", nav->gameObject(), "RETRY", {0.5f, 0.5f}, {-360, 0}, {240, 120}, Color(0.2f, 0.45f, 0.85f, 1),
              [r] {
                  if (!r) return;
                  r->SendMoney();
                  r->RestartLevel();
                  if (auto* l = Loader()) l->RestartLevel();
              });
    AddButton("GarageButton", nav->gameObject(), "GARAGE", {0.5f, 0.5f}, {360, 0}, {240, 120}, Color(0.45f, 0.45f, 0.5f, 1),
              [r] {
                  if (!r) return;
                  r->SendMoney();
                  if (auto* l = Loader()) l->LoadGarage();
              });
    // The doubled pay: a completed rewarded view applies the multiplier once.
    GameObject* multiplier = UiFactory::CreateElement("Multiplier", rewardGo, {0.5f, 0.5f}, {0, -135}, {420, 100})->gameObject();
    Button* twice = AddButton("DoubleButton", multiplier, "x2  WATCH AD", {0.5f, 0.5f}, {0, 0}, {420, 100},
                              Color(0.55f, 0.3f, 0.85f, 1), {});
    twice->gameObject()->AddComponent<UI::UniqueId>()->Id = "Parking_DoubleReward";
    auto* gate = twice->gameObject()->AddComponent<Ads::RewardedConstraint>();
    gate->_rememberResult = false;
    gate->_screenName = "LevelReward";
    twice->onClick.AddAuthored(gate, [gate] { gate->WatchAd(); });
    gate->AdFinished.Subscribe([r] {
        if (r) r->ApplyRewardedMultiplier();
    });
    reward->_levelRewardMultiplier = multiplier;
    reward->_rewardButtons = multiplier;
    multiplier->SetActive(false);
    reward->_navigationPanel = nav->gameObject();
    nav->gameObject()->SetActive(false);
    status->_rewardPopup = reward;
    window->SetActive(false);
    manager->LevelResultPopup = status;
}

}  // namespace

ParkingHud BuildParkingHud(const LevelDefinition& def, int levelIndex, int levelCount, const std::vector<int>& rewards,
                           ParkingManager* manager) {
    ParkingHud hud;
    Canvas* canvas = SceneKit::AddCanvas("LevelCanvas");
    GameObject* ui = canvas->gameObject();

    std::string title = "LEVEL " + std::to_string(levelIndex + 1) + (def.name.empty() ? "" : " - " + def.name);
    Label("LevelName", ui, title, 40, {0, 1}, {40, -40}, {900, 60}, TextAnchor::UpperLeft);
    Text* counter = Label("Checkpoints", ui, "0/0", 48, {0, 1}, {40, -100}, {700, 70}, TextAnchor::UpperLeft);
    auto* presenter = ui->AddComponent<CheckpointsCounterPresenter>();
    presenter->_checkpointsFormat = "CHECKPOINTS {0}/{1}";
    presenter->_checkpointsText = counter;
    hud.presenter = presenter;

    Text* clock = Label("Clock", ui, def.timed ? ParkingManager::FormatSpan((def.minutes * 60LL + def.seconds) * 1000) : "",
                        64, {0.5f, 1}, {0, -50}, {520, 90});
    manager->_text = clock;
    Label("HitsLabel", ui, "HITS", 36, {1, 1}, {-150, -40}, {160, 60}, TextAnchor::UpperRight);
    manager->CollistionCountText.push_back(
        Label("Hits", ui, "0", 48, {1, 1}, {-60, -36}, {80, 64}, TextAnchor::UpperRight, Color(1, 0.8f, 0.3f, 1)));

    // The hold countdown stays hidden; the manager still owns it.
    GameObject* hold = UiFactory::CreateElement("TimerCountMen", ui, {0.5f, 0.7f}, {0, 0}, {200, 100})->gameObject();
    manager->CountDownText = Label("HoldCount", hold, "0", 60, {0.5f, 0.5f}, {0, 0}, {200, 100});
    manager->TimerCountMen = hold;
    hold->SetActive(false);

    GameObject* countGo = UiFactory::CreateElement("Countdown", ui, {0.5f, 0.55f}, {0, 0}, {600, 300})->gameObject();
    auto* group = countGo->AddComponent<CanvasGroup>();
    Text* number = Label("Number", countGo, "", 200, {0.5f, 0.5f}, {0, 0}, {600, 300}, TextAnchor::MiddleCenter,
                         Color(1, 0.85f, 0.2f, 1));
    auto* countdown = countGo->AddComponent<LevelCountdown>();
    countdown->_countdown = number;
    countdown->_group = group;
    countdown->_countdownFrom = 3;
    countdown->_oneCountDuration = 0.8f;
    hud.countdown = countdown;

    GameObject* controls = UiFactory::CreateElement("Controller", ui, {0.5f, 0}, {0, 40}, {1400, 60})->gameObject();
    Label("Keys", controls, "W/S or arrows: drive and brake    A/D: steer    Space: handbrake", 30, {0.5f, 0.5f}, {0, 0},
          {1400, 60}, TextAnchor::MiddleCenter, Color(1, 1, 1, 0.8f));
    manager->Controller = controls;

    Button* pause = AddButton("PauseButton", ui, "II", {1, 1}, {-60, -140}, {110, 110}, Color(0.15f, 0.2f, 0.3f, 0.9f), {});
    auto* pauseLogic = pause->gameObject()->AddComponent<PauseButton>();
    pause->onClick.AddAuthored(pauseLogic, [pauseLogic] { pauseLogic->ShowPopUp(); });
    Button* restart = AddButton("RestartButton", ui, "R", {1, 1}, {-190, -140}, {110, 110}, Color(0.15f, 0.2f, 0.3f, 0.9f), {});
    auto* restartLogic = restart->gameObject()->AddComponent<RestartButton>();
    restart->onClick.AddAuthored(restartLogic, [restartLogic] { restartLogic->ShowPopUp(); });

    GameObject* leave = Question("LeavePopup", ui, "Leave the level?");
    leave->AddComponent<LeaveLevelPopup>();
    auto* stay = AddButton("StayButton", leave, "STAY", {0.5f, 0}, {-200, 110}, {320, 120}, Color(0.2f, 0.45f, 0.85f, 1), {});
    auto* stayLogic = stay->gameObject()->AddComponent<LeaveCancelButton>();
    stay->onClick.AddAuthored(stayLogic, [stayLogic] { stayLogic->HidePopUp(); });
    AddButton("LeaveButton", leave, "GARAGE", {0.5f, 0}, {200, 110}, {320, 120}, Color(0.8f, 0.3f, 0.2f, 1), [] {
        if (auto* l = Loader()) l->LoadGarage();  // the switch itself restores the time scale
    });

    GameObject* again = Question("RestartPopup", ui, "Start the level again?");
    again->AddComponent<RestartLevelPopup>();
    auto* no = AddButton("CancelButton", again, "NO", {0.5f, 0}, {-200, 110}, {320, 120}, Color(0.2f, 0.45f, 0.85f, 1), {});
    auto* noLogic = no->gameObject()->AddComponent<RestartCancelButton>();
    no->onClick.AddAuthored(noLogic, [noLogic] { noLogic->HidePopUp(); });
    AddButton("RestartButton", again, "RESTART", {0.5f, 0}, {200, 110}, {320, 120}, Color(0.8f, 0.5f, 0.1f, 1), [] {
        if (auto* l = Loader()) l->RestartLevel();
    });

    Image* failedPanel = UiFactory::CreatePanel("FailedMenu", ui, {0.5f, 0.5f}, {0, 0}, {1000, 520},
                                                Color(0.16f, 0.05f, 0.05f, 0.95f), 28);
    GameObject* failed = failedPanel->gameObject();
    Label("Caption", failed, "TOO MANY HITS", 72, {0.5f, 1}, {0, -100}, {900, 110}, TextAnchor::MiddleCenter,
          Color(1, 0.35f, 0.3f, 1));
    AddButton("RetryButton", failed, "RETRY", {0.5f, 0}, {-240, 120}, {320, 120}, Color(0.2f, 0.45f, 0.85f, 1), [] {
        if (auto* l = Loader()) l->RestartLevel();
    });
    AddButton("GarageButton", failed, "GARAGE", {0.5f, 0}, {240, 120}, {320, 120}, Color(0.45f, 0.45f, 0.5f, 1), [] {
        if (auto* l = Loader()) l->LoadGarage();
    });
    // Reports the failure (level number = "LevelID" + 1) when it is first shown.
    failed->AddComponent<FailedLevelWindow>()->_analytics = failed->AddComponent<Analytics::LevelFailedAnalytics>();
    failed->SetActive(false);
    manager->FailedMenu = failed;

    BuildResultWindow(ui, rewards, levelIndex + 1 >= levelCount, manager);
    return hud;
}

}  // namespace TarnGame
