// The driving scenes the router names. The stunt and sky tracks are level scenes; the others,
// until their levels are built, show which level, type and mode were asked for, and lead back
// to the garage.
#include "flow/LevelUtils.h"
#include "flow/PrefsKeys.h"
#include "flow/SceneEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneCatalog.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneKit.h"

namespace {
using namespace TarnEngine;
using namespace TarnGame;

// Sets up a fixed view with captions rather than a level to play: nothing here makes a car, a
// spawn point or rules, and the one button leads back to the garage.
void BuildLevelStandIn(const std::string& sceneName) {
    SceneKit::AddDaylight();
    SceneKit::AddCamera({0, 6, -14}, {0, 0, 6}, 50);
    SceneKit::AddFlow();
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshFilter>(MeshKit::Plane(200, 200, 4, 4, 4.0f));
    ground->AddComponent<MeshRenderer>(Material::Create("Asphalt", ShaderKind::Lit, Color(0.25f, 0.26f, 0.28f, 1)));
    GameObject* road = GameObject::Create("Road");
    road->AddComponent<MeshFilter>(MeshKit::RoadStrip({{0, 0, -60}, {0, 0, 60}}));
    road->AddComponent<MeshRenderer>(Material::Create("Road", ShaderKind::Lit, Color::White()));
    // One centimetre above the ground plane; at equal height the two surfaces would flicker
    // through each other.
    road->transform.SetPosition({0, 0.01f, 0});

    int level = Game::LevelUtils::GetCurrentLevelIndex();
    std::string type = LevelTypeName(Game::LevelUtils::GetCurrentLevelType());
    // A missing key reads as 0, so the caption then names the mode whose value is 0.
    std::string mode = Scenes::LevelLoadModeName(static_cast<Scenes::LevelLoadMode>(PlayerPrefs::GetInt(std::string(PrefsKeys::LevelLoadMode), 0)));
    Canvas* canvas = SceneKit::AddCanvas("LevelCanvas");
    GameObject* ui = canvas->gameObject();
    // A dark band keeps the captions readable over the bright sky.
    UiFactory::CreatePanel("Header", ui, {0.5f, 1}, {0, -20}, {1700, 200}, Color(0.05f, 0.06f, 0.09f, 0.72f), 24);
    // The index counts from 0 and the caption from 1, so index 4 is shown as "level 5".
    Text* banner = UiFactory::CreateText("Banner", ui,
                                         sceneName + " - level " + std::to_string(level + 1) + " - " + type + " - " + mode,
                                         56, Color::White());
    banner->bold = true;
    banner->rectTransform()->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -60}, {1600, 90});
    Text* note = UiFactory::CreateText("Note", ui, "This track is being built. Head back and pick another car.", 36,
                                       Color(0.9f, 0.9f, 0.9f, 1));
    // Starts 150 below the top edge, where the 90-high banner placed at 60 ends; a taller banner
    // means moving this too.
    note->rectTransform()->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -150}, {1600, 60});
    Button* back = UiFactory::CreateButton("GarageButton", ui, "GARAGE", {0.5f, 0.1f}, {0, 0}, {420, 120});
    back->onClick.AddAuthored(back, [] { Scenes::SceneEvents::SendLoadGarage(); });
}

}  // namespace

// The name is given twice, to register the scene and as the `sceneName` that restart returns to,
// so both must stay the same. The options are filled by position, in the order LevelSceneOptions
// declares its fields.
TARN_SCENE("Impossible", [](SceneBuild&) {
    Scenes::BuildLevelScene({"Impossible", "levels/impossible", Scenes::LevelEnvironment::Sky, true});
});
// Differs from the scene above in its level list and in having ground under the tracks; drift and
// jump scoring is on in both.
TARN_SCENE("Stunt", [](SceneBuild&) {
    Scenes::BuildLevelScene({"Stunt", "levels/stunt", Scenes::LevelEnvironment::Ground, true});
});
