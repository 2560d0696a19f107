#include "scenes/CityPrompts.h"

#include <string>

#include "ads/rewarded/RewardedConstraint.h"
#include "analytics/CarSwitchAnalytics.h"
#include "analytics/LevelNoticeAnalytics.h"
#include "flow/Fader.h"
#include "flow/SceneLoader.h"
#include "garage/ui/UniqueId.h"
#include "levels/CarSwitchPrompt.h"
#include "levels/CityMap.h"
#include "levels/LevelDefinition.h"
#include "levels/LevelPoint.h"
#include "levels/LevelPopUpPrompt.h"
#include "levels/ParkingManager.h"
#include "levels/rewards/LevelRewardScript.h"
#include "levels/ui/CityLevelStatusPopUp.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "vehicle/CarSetup.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

Text* Label(const std::string& name, GameObject* parent, const std::string& text, float size,
            const Vec2& anchor, const Vec2& pos, const Vec2& box, const Color& color = Color::White()) {
    Text* t = UiFactory::CreateText(name, parent, text, size, color, TextAnchor::MiddleCenter);
    t->bold = true;
    t->rectTransform()->Set(anchor, anchor, anchor, pos, box);
    return t;
}

SceneLoader* Loader() {
    return Runtime::Get().FindObjectOfType<SceneLoader>();
}

}  // namespace

namespace {

// The offer panel both prompts share: title, caption, gauge with its value, the warning line
// and "NO THANKS", wired into the prompt component P added to the panel.
template <class P>
P* BuildPromptPanel(const std::string& canvasName, const std::string& panelName, const std::string& title,
                    bool showsReward) {
    Canvas* canvas = UiFactory::CreateCanvas(canvasName, 40);
    // A compact band between the command buttons along the top and the dashboard on a desktop.
    // On a phone the touch pedals (the handbrake highest) rise to just below those buttons, so
    // the band goes over the command buttons instead, for the few seconds of the offer.
    // There it is also a little narrower (k scales every x and width), to stay clear of the mode
    // band on the left and GARAGE on the right.
    const bool phone = Application::touchInput();
    const float top = phone ? -8.0f : -212.0f, k = phone ? 800.0f / 900 : 1;
    Image* panel = UiFactory::CreatePanel(panelName, canvas->gameObject(), {0.5f, 1}, {0, top},
                                          {900 * k, 210}, Color(0.06f, 0.08f, 0.12f, 0.92f), 24);
    GameObject* p = panel->gameObject();
    Label("Title", p, title, 30, {0.5f, 1}, {0, -10}, {600 * k, 40}, Color(1, 0.8f, 0.3f, 1));
    Text* caption =
        Label("Caption", p, "", 50, {0.5f, 1}, {(showsReward ? -110.0f : 0.0f) * k, -52}, {640 * k, 60});
    Text* reward = nullptr;
    if (showsReward) {
        reward = Label("Reward", p, "", 44, {0.5f, 1}, {330 * k, -52}, {200 * k, 60},
                       Color(0.55f, 0.95f, 0.45f, 1));
        Label("RewardSign", p, "$", 44, {0.5f, 1}, {215 * k, -52}, {40, 60}, Color(0.55f, 0.95f, 0.45f, 1));
    }
    // The gauge: a dark track with a fill that drains from right to left.
    Image* track = UiFactory::CreatePanel("Gauge", p, {0.5f, 0}, {-190 * k, 34}, {460 * k, 40},
                                          Color(0.15f, 0.16f, 0.2f, 1), 10);
    RectTransform* fillRect =
        UiFactory::CreateElement("Fill", track->gameObject(), {0, 0.5f}, {0, 0}, {0, 0});
    fillRect->Stretch(4);
    auto* fill = fillRect->gameObject()->AddComponent<Image>();
    fill->type = ImageType::Filled;
    Text* value = Label("Value", p, "", 36, {0.5f, 0}, {105 * k, 29}, {120, 50});
    // Over the title row while it warns.
    Image* warnPanel =
        UiFactory::CreatePanel("Warning", p, {0.5f, 1}, {0, -8}, {640 * k, 46}, Color(1, 1, 1, 0.95f), 14);
    Text* warn = Label("Text", warnPanel->gameObject(), "", 32, {0.5f, 0.5f}, {0, 0}, {620 * k, 44});
    const Vec2 declineSize(230 * k, 80);
    Button* decline = UiFactory::CreateButton("Decline", p, "NO THANKS", {1, 0}, {-24, 22}, declineSize,
                                              Color(0.55f, 0.2f, 0.18f, 1));
    decline->gameObject()->GetComponent<RectTransform>()->Set({1, 0}, {1, 0}, {1, 0}, {-24, 22}, declineSize);

    auto* prompt = p->AddComponent<P>();
    prompt->_levelType = caption;
    prompt->_levelReward = reward;
    prompt->_fuelImage = fill;
    prompt->_progressText = value;
    prompt->_adWarnText = warn;
    prompt->_adWarnPanel = warnPanel->gameObject();
    prompt->_progressColors.keys = {
        {0, Color(0.9f, 0.15f, 0.1f, 1)}, {0.5f, Color(1, 0.8f, 0.15f, 1)}, {1, Color(0.3f, 0.9f, 0.35f, 1)}};
    decline->onClick.AddAuthored(prompt, [prompt] { prompt->RestartCountdown(); });
    return prompt;
}

}  // namespace

LevelPopUpPrompt* BuildLevelPrompt() {
    auto* prompt = BuildPromptPanel<LevelPopUpPrompt>("PromptCanvas", "LevelPrompt", "LEVEL AHEAD", true);
    prompt->_levelNoticeAnalytics = prompt->gameObject()->AddComponent<Analytics::LevelNoticeAnalytics>();
    return prompt;
}

CarSwitchPrompt* BuildCarSwitchPrompt() {
    auto* prompt =
        BuildPromptPanel<CarSwitchPrompt>("CarSwitchCanvas", "CarSwitchPrompt", "CAR SWITCH", false);
    GameObject* p = prompt->gameObject();
    prompt->carSwitchAnalytics = p->AddComponent<CarSwitchAnalytics>();
    prompt->_adWarnTemplate = "FREE CAR AD IN {0}";
    // The rewarded gate: every switch is paid by its own view, so nothing is remembered.
    GameObject* gateGo = GameObject::Create("CarSwitchReward", p->transform.parent());
    gateGo->AddComponent<UI::UniqueId>()->Id = "CarSwitch";
    auto* gate = gateGo->AddComponent<Ads::RewardedConstraint>();
    gate->_rememberResult = false;
    gate->_screenName = "CarSwitch";
    prompt->rewardedConstraint = gate;
    prompt->rosterSize = static_cast<int>(CarRoster::LoadDefault().files.size());
    // The overlay while the video is asked for and the city reloads.
    Image* overlay = UiFactory::CreatePanel("Switching", p->transform.parent()->gameObject(), {0.5f, 0.5f},
                                            {0, 0}, {900, 200}, Color(0.05f, 0.06f, 0.09f, 0.94f), 26);
    Label("Text", overlay->gameObject(), "SWITCHING CAR...", 64, {0.5f, 0.5f}, {0, 0}, {860, 120});
    overlay->gameObject()->SetActive(false);
    prompt->testErrorImage = overlay->gameObject();
    // The fade that the switch raises (SendChangeCarAction).
    RectTransform* fadeRect = UiFactory::CreateElement("SwitchFade", p->transform.parent()->gameObject(),
                                                       {0.5f, 0.5f}, {0, 0}, {0, 0});
    fadeRect->Stretch();
    auto* fadeImage = fadeRect->gameObject()->AddComponent<Image>();
    fadeImage->color = Color(0, 0, 0, 0);
    fadeImage->raycastTarget = false;
    fadeRect->gameObject()->AddComponent<Fader>()->imageToFade = fadeImage;
    return prompt;
}

void BuildLevelPoints(const CityMap& map, const std::vector<LevelDefinition>& levels, GameObject* parent) {
    // The container of the points: a point's key is its sibling index here, so the order is
    // the authored order and never changes.
    GameObject* container = GameObject::Create("LevelPoints", parent);
    auto disc = Material::Create("LevelPointDisc", ShaderKind::Unlit, Color(1, 0.62f, 0.1f, 1));
    auto beam = Material::Create("LevelPointBeam", ShaderKind::Unlit, Color(1, 0.85f, 0.3f, 1));
    for (size_t i = 0; i < map.levelPoints.size(); ++i) {
        const CityLevelPoint& lp = map.levelPoints[i];
        GameObject* point = GameObject::Create("Point" + std::to_string(i), container);
        point->transform.SetPosition(lp.position);
        GameObject* ring = GameObject::Create("Disc", point);
        ring->AddComponent<MeshFilter>(MeshKit::Cylinder(3.5f, 0.06f, 32));
        ring->AddComponent<MeshRenderer>(disc);
        ring->transform.SetLocalPosition({0, 0.04f, 0});
        GameObject* pillar = GameObject::Create("Beacon", point);
        pillar->AddComponent<MeshFilter>(MeshKit::Box(Vec3(0.35f, 7, 0.35f), Vec3(0, 3.5f, 0)));
        pillar->AddComponent<MeshRenderer>(beam);
        pillar->transform.SetLocalPosition({4.2f, 0, 0});
        GameObject* spawn = GameObject::Create("CarSpawn", point);
        GameObject* trigger = GameObject::Create("Trigger", point);
        auto* box = trigger->AddComponent<BoxCollider>();
        box->SetSize({7, 3, 7});
        box->SetCenter({0, 1.5f, 0});
        box->SetIsTrigger(true);
        auto* lpc = trigger->AddComponent<LevelPoint>();
        lpc->_level = lp.level;
        lpc->_levelType = lp.caption;
        if (lp.level >= 0 && lp.level < static_cast<int>(levels.size())) {
            const LevelDefinition& d = levels[static_cast<size_t>(lp.level)];
            lpc->_reward = d.reward;
            if (lpc->_levelType.empty()) lpc->_levelType = d.name;
            spawn->transform.SetPositionAndRotation(d.start.position,
                                                    Quat(glm::radians(Vec3(0, d.start.yaw, 0))));
        }
        lpc->_carSpawnPosition = &spawn->transform;
    }
}

void BuildCityResult(const std::vector<int>& rewards, const std::vector<ParkingManager*>& managers) {
    Canvas* canvas = UiFactory::CreateCanvas("CityResultCanvas", 60);
    Image* panel = UiFactory::CreatePanel("CityResult", canvas->gameObject(), {0.5f, 0.5f}, {0, 0},
                                          {980, 560}, Color(0.06f, 0.08f, 0.12f, 0.95f), 28);
    GameObject* w = panel->gameObject();
    Text* caption = Label("Caption", w, "LEVEL COMPLETE", 72, {0.5f, 1}, {0, -90}, {900, 100});
    Label("PayLabel", w, "REWARD", 36, {0.5f, 0.5f}, {0, 60}, {600, 50}, Color(0.8f, 0.82f, 0.88f, 1));
    Text* money =
        Label("Money", w, "", 84, {0.5f, 0.5f}, {0, -20}, {700, 110}, Color(0.55f, 0.95f, 0.45f, 1));
    GameObject* nav = UiFactory::CreateElement("Navigation", w, {0.5f, 0}, {0, 40}, {900, 120})->gameObject();
    Button* cont = UiFactory::CreateButton("Continue", nav, "CONTINUE", {0.5f, 0.5f}, {180, 0}, {380, 120},
                                           Color(0.95f, 0.55f, 0.1f, 1));
    Button* garage = UiFactory::CreateButton("Garage", nav, "GARAGE", {0.5f, 0.5f}, {-220, 0}, {320, 120},
                                             Color(0.2f, 0.45f, 0.85f, 1));
    auto* script = w->AddComponent<LevelRewardScript>();
    script->_levelsReward = rewards;
    script->_touchMoneyText = money;
    auto* popup = w->AddComponent<CityLevelStatusPopUp>();
    popup->_resultText = caption;
    popup->_successfulText = "LEVEL COMPLETE";
    popup->_timeRanOutText = "TIME RAN OUT";
    popup->_rewardPopup = script;
    // Continue: pay, mark the point done, and drive on from where the level was offered.
    cont->onClick.AddAuthored(script, [script] {
        script->ContinueRacing();
        if (SceneLoader* l = Loader()) {
            l->LevelFinished();
            l->LoadTraffic(false);
        }
    });
    // The router's first call only leaves the city level mode; the second goes to the garage.
    garage->onClick.AddAuthored(script, [script] {
        script->SendMoney();
        if (SceneLoader* l = Loader()) {
            l->LoadGarage();
            l->LoadGarage();
        }
    });
    w->SetActive(false);
    for (ParkingManager* m : managers) m->LevelResultPopup = popup;
}

}  // namespace TarnGame::Scenes
