// The end-of-level screens side by side, for eyeballing and screenshots: a finished level's
// result window (stars, money counting up, the x2 offer, navigation), the failed window with
// its statistics, and the reward cards with one card turned; the balance label on top. It holds
// no wallet, so nothing it shows is paid.
//   SDL_VIDEODRIVER=offscreen tarn --scene ResultGallery --screenshot 2:/tmp/result.png --until 3
#include <algorithm>

#include "garage/Currency.h"
#include "garage/DollarsText.h"
#include "levels/rewards/LevelRewards.h"
#include "levels/rewards/RewardItem.h"
#include "levels/rewards/RewardWindow.h"
#include "levels/ui/FailedLevelWindow.h"
#include "levels/ui/FinishedLevelStatsPopUp.h"
#include "levels/ui/LevelStatusPopUp.h"
#include "levels/ui/ResultStyle.h"
#include "levels/ui/ResultWindows.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneCatalog.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/SceneKit.h"

namespace {
using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Game;

// Shows the three windows a moment after the start and takes a card, as a player would.
// With onlyResult, the result window alone at its real size.
class GalleryDirector : public ComponentT<GalleryDirector> {
public:
    ResultWindows windows;
    bool onlyResult = false;
    void Start() override { StartRoutine(Run()); }

private:
    Routine Run() {
        co_await WaitForSeconds(0.1);
        windows.statusPopUp->Init(true);
        windows.statusPopUp->ShowTimes(24380, 22, false, false);
        windows.resultWindow->SetActive(true);
        if (onlyResult) co_return;
        windows.collisionCounter->text = "4";
        windows.failedWindow->SetActive(true);
        windows.ShowCards();
        co_await WaitForSeconds(1.0);
        if (LevelRewards* set = windows.rewardWindow->CurrentRewards())
            if (!set->_items.empty())
                if (RewardItem* card = set->_items[1].Get()) {
                    // Turned as a take would, without paying into the player's real wallet.
                    card->Received = true;
                    card->StopAnimation();
                    card->ShowItem();
                    card->SetItemActive(false);
                    card->SetItemUnlocked(true);
                }
    }
};

// A window shrunk into one third of the screen, its dim backdrop cleared (one dim is enough).
// `third` is -1, 0 or 1; `canvasWidth` in canvas units (a phone's canvas is narrower).
void Place(GameObject* window, int third, float canvasWidth, bool keepDim) {
    const float x = static_cast<float>(third) * canvasWidth / 3;
    const float scale = 0.56f * std::min(1.0f, canvasWidth / 1920);
    if (!keepDim)
        if (auto* img = window->GetComponent<Image>()) img->color.a = 0;
    if (Transform* panel = window->transform.Find("Window")) {
        if (auto* fit = panel->gameObject()->GetComponent<ScaleToFitParent>())
            fit->maxScale = scale;
        else
            panel->SetLocalScale(Vec3(scale, scale, 1));
        if (auto* rt = panel->gameObject()->GetComponent<RectTransform>()) rt->SetAnchoredPosition({x, -40});
    }
}

ResultWindows BuildShowcaseWindows() {
    ResultWindowsSettings settings;
    settings.levelsReward = {300, 400, 500, 600, 700, 800, 900, 1000};
    settings.cardLevels = {0};
    settings.keepUnclaimedPay = false;  // nothing shown here is the player's
    ResultWindows w = ResultWindows::Build(settings);
    w.statusPopUp->_timeToWait = 0;
    // A showcase reports nothing: the level analytics would also mark the first level done.
    Destroy(w.resultWindow->GetComponent<FinishedLevelStatsPopUp>());
    Destroy(w.failedWindow->GetComponent<FailedLevelWindow>());
    return w;
}

// The finished level's result window alone, at the size a player sees it.
void BuildResultWindowGallery(SceneBuild&) {
    SceneKit::AddDaylight();
    SceneKit::AddCamera({0, 5, -12}, {0, 0, 6}, 50);
    auto* director = GameObject::Create("Gallery")->AddComponent<GalleryDirector>();
    director->windows = BuildShowcaseWindows();
    director->onlyResult = true;
}

void BuildResultGallery(SceneBuild&) {
    SceneKit::AddDaylight();
    SceneKit::AddCamera({0, 5, -12}, {0, 0, 6}, 50);
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshFilter>(MeshKit::Plane(200, 200, 4, 4, 4.0f));
    ground->AddComponent<MeshRenderer>(
        Material::Create("Asphalt", ShaderKind::Lit, Color(0.25f, 0.26f, 0.28f, 1)));

    ResultWindows w = BuildShowcaseWindows();
    const float width = w.canvas->canvasSize().x;
    Place(w.resultWindow, -1, width, true);
    Place(w.failedWindow, 0, width, false);
    Place(w.cardWindow, 1, width, false);

    // The wallet label, as the garage shows it.
    Canvas* top = SceneKit::AddCanvas("WalletCanvas", 60);
    Image* chip = UiFactory::CreatePanel("Dollars", top->gameObject(), {0.5f, 1}, {0, -30}, {420, 86},
                                         Color(0.05f, 0.07f, 0.12f, 0.85f), 43);
    chip->rectTransform()->SetPivot({0.5f, 1});
    Text* label = UiFactory::CreateText("Text", chip->gameObject(), "", 46, ResultStyle::kGold);
    label->bold = true;
    auto* dollars = chip->gameObject()->AddComponent<Menu::DollarsText>();
    dollars->_displayTemplate = "$ {0}";
    dollars->_text = label;
    // No wallet here: the gallery shows the balance but never pays into the player's store.
    dollars->SetDollars(PlayerPrefs::GetInt(Menu::Currency::DollarsPref, 4500));

    GameObject::Create("Gallery")->AddComponent<GalleryDirector>()->windows = w;
}

}  // namespace

TARN_SCENE("ResultGallery", BuildResultGallery);
TARN_SCENE("ResultWindowGallery", BuildResultWindowGallery);
