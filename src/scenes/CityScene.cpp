// The city: one authored map (assets/city/city.json) that every city route lands in. The
// router's "City", "Career", "Levels" and "Online" scenes all build it; the stored mode
// ("CurrentScene") picks through ModeSetter which group of the scene is live: free roam
// ("City": traffic and level points), the online variant ("Online", and the career/levels
// entries, which share it) or the city levels ("CityLevels": the level offered by a point,
// its rules, HUD and the city result window, on empty streets).
#include <array>
#include <string>

#include "analytics/FreeModeStartedEvent.h"
#include "controls/InputManager.h"
#include "flow/ModeSetter.h"
#include "flow/PrefsKeys.h"
#include "flow/SceneEnum.h"
#include "flow/SceneEvents.h"
#include "garage/Currency.h"
#include "levels/CityAreas.h"
#include "levels/CityMap.h"
#include "levels/CityPickups.h"
#include "levels/GameplayEvents.h"
#include "levels/InstantiateCar.h"
#include "levels/Level.h"
#include "levels/LevelsSetup.h"
#include "levels/OnlineRandomizer.h"
#include "levels/SoundFactory.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneCatalog.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/CityAreas.h"
#include "scenes/CityCarChange.h"
#include "scenes/CityNavigation.h"
#include "scenes/CityPickups.h"
#include "scenes/CityPrompts.h"
#include "scenes/CityTimedAds.h"
#include "scenes/CityTraffic.h"
#include "scenes/CityWorld.h"
#include "scenes/DrivingHud.h"
#include "scenes/LevelBuilder.h"
#include "scenes/ParkingHud.h"
#include "scenes/SceneKit.h"
#include "vehicle/DavIrodu.h"
#include "vehicle/Tarn_CarController.h"

namespace {
using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Game;

constexpr std::array<const char*, 5> CityModes{"City", "CityLevels", "Career", "Levels", "Online"};

// The mode the scene opens in. A route stores it before loading; a scene opened by its own
// name with a stale or foreign mode stored gets the mode its name means.
std::string CityMode(const std::string& sceneName) {
    const std::string key(PrefsKeys::CurrentScene);
    const std::string stored = PlayerPrefs::GetString(key, "");
    if (sceneName != "City") {
        if (stored != sceneName) PlayerPrefs::SetString(key, sceneName);
        return sceneName;
    }
    for (const char* m : CityModes)
        if (stored == m) return stored;
    PlayerPrefs::SetString(key, "City");
    return "City";
}

std::string ModeCaption(const std::string& mode) {
    if (mode == "Online") return "ONLINE";
    if (mode == "Career") return "CAREER";
    if (mode == "Levels") return "CITY";
    return "FREE ROAM";
}

void BuildFreeRoamHud(const std::string& mode) {
    Canvas* canvas = SceneKit::AddCanvas("CityCanvas");
    GameObject* ui = canvas->gameObject();
    UiFactory::CreatePanel("ModeBand", ui, {0, 1}, {30, -24}, {420, 86}, Color(0.05f, 0.06f, 0.09f, 0.7f), 18)
        ->rectTransform()
        ->Set({0, 1}, {0, 1}, {0, 1}, {30, -24}, {420, 86});
    Text* caption =
        UiFactory::CreateText("Mode", ui, ModeCaption(mode), 48, Color::White(), TextAnchor::MiddleLeft);
    caption->bold = true;
    caption->rectTransform()->Set({0, 1}, {0, 1}, {0, 1}, {56, -24}, {380, 86});
    Button* garage = UiFactory::CreateButton("GarageButton", ui, "GARAGE", {1, 1}, {-30, -24}, {300, 96});
    garage->gameObject()->GetComponent<RectTransform>()->Set({1, 1}, {1, 1}, {1, 1}, {-30, -24}, {300, 96});
    garage->onClick.AddAuthored(garage, [] { Scenes::SceneEvents::SendLoadGarage(); });
    // The online variant: a players-online counter over the same streets and level points.
    if (mode == "City") return;
    UiFactory::CreatePanel("OnlineBand", ui, {0, 1}, {30, -120}, {420, 64}, Color(0.05f, 0.06f, 0.09f, 0.7f),
                           16)
        ->rectTransform()
        ->Set({0, 1}, {0, 1}, {0, 1}, {30, -120}, {420, 64});
    Text* count = UiFactory::CreateText("PlayersOnline", ui, "", 36, Color(0.55f, 0.95f, 0.45f, 1),
                                        TextAnchor::MiddleLeft);
    count->rectTransform()->Set({0, 1}, {0, 1}, {0, 1}, {56, -120}, {380, 64});
    auto* online = count->gameObject()->AddComponent<OnlineRandomizer>();
    online->_onlineText = count;
    online->_minimumOnline = 1200;
    online->_maximumOnline = 2400;
    online->_minimumStep = 3;
    online->_maximumStep = 25;
    online->_randomizationInterval = 4;
}

Quat Yaw(float degrees) {
    return Quat(glm::radians(Vec3(0, degrees, 0)));
}

void BuildCity(const std::string& sceneName) {
    const std::string mode = CityMode(sceneName);
    SceneKit::AddDaylight(150, 700, 60);
    SceneKit::AddFlow();
    GameObject::Create("GameplayEvents")->AddComponent<GameplayEvents>();
    GameObject::Create("Wallet")->AddComponent<Menu::Currency>();
    if (!SoundFactory::Instance()) GameObject::Create("SoundFactory")->AddComponent<SoundFactory>();

    const CityMap map = LoadCityMap(Application::AssetPath("city/city.json"));
    GameObject* cityRoot = nullptr;
    Scenes::CityWorldStats stats = Scenes::BuildCityWorld(map, cityRoot);
    Log::Info("City " + map.name + " (" + (map.file.empty() ? "built in" : map.file) +
              "): " + std::to_string(stats.buildings) + " buildings, " + std::to_string(stats.tiles) +
              " tiles, " + std::to_string(stats.colliders) + " solids, mode " + mode);

    for (const Game::CityRepairStation& st : map.repairStations)
        SceneKit::AddRepairStation(st.pose.position, st.pose.yaw, st.width, st.length);

    // The mode groups; only the live one is filled.
    GameObject* online = GameObject::Create("CityAssets");
    GameObject* freeRoam = GameObject::Create("RampAssets");
    GameObject* levels = GameObject::Create("LevelsAssets");
    auto* modes = GameObject::Create("ModeSetter")->AddComponent<ModeSetter>();
    modes->_CityAssets = online;
    modes->_RampAssets = freeRoam;
    modes->_levelsAssets = levels;
    modes->_defaultMode = "City";

    // Built in every mode: the container hides itself in the city levels.
    const CityAreas areas = LoadCityAreas(Application::AssetPath("city/areas.json"));
    Scenes::BuildCarChangePoints(map, nullptr, areas.carSwitchNotice);

    InputManager::FeedPlayerCar();
    const std::string levelsDir = Application::AssetPath("city/levels");
    if (mode == "CityLevels") {
        Scenes::LevelSet set = Scenes::LoadLevelSet(levelsDir, "city");
        std::vector<ParkingManager*> managers;
        std::vector<int> rewards;
        std::vector<Level*> built = Scenes::BuildLevels(set, managers, rewards);
        for (Level* l : built)
            if (l) l->gameObject()->transform.SetParent(&levels->transform, true);
        const LevelDefinition& def = set.played();
        SceneKit::AddDrivingCamera(def.start.position + Yaw(def.start.yaw) * Vec3(0, 3, -7),
                                   def.start.position + Yaw(def.start.yaw) * Vec3(-8, 3, 12));
        BuildDrivingHud();
        ParkingHud hud = BuildParkingHud(def, set.index, rewards, managers);
        Scenes::BuildCityResult(rewards, managers);
        Scenes::BuildAdBreak();
        Scenes::BuildLevelsSetup(built, hud);
        return;
    }

    GameObject* live = mode == "City" ? freeRoam : online;
    Scenes::BuildCityTraffic(map, live);
    LevelCatalog catalog = LevelCatalog::Load(levelsDir);
    std::vector<LevelDefinition> defs;
    for (int i = 0; i < catalog.Count(); ++i) defs.push_back(catalog.LevelAt(i, levelsDir));
    Scenes::BuildLevelPoints(map, defs, live);
    Scenes::BuildLevelPrompt();
    Scenes::BuildCarSwitchPrompt();
    Scenes::BuildCityAds();
    Scenes::BuildCityPickups(LoadCityPickups(Application::AssetPath("city/pickups.json")), live);
    Scenes::BuildCityAreas(areas, live);
    if (mode == "City") {
        const Scenes::CityNavigationTuning nav = Scenes::LoadCityNavigationTuning();
        Scenes::SpawnCityChaser(map, Scenes::BuildCityNavMesh(map, cityRoot, nav.mesh), nav.agent);
        GameObject::Create("FreeModeAnalytics")->AddComponent<Analytics::FreeModeStartedEvent>();
    }

    SceneKit::AddDrivingCamera(map.spawn.position + Yaw(map.spawn.yaw) * Vec3(0, 3, -7),
                               map.spawn.position + Yaw(map.spawn.yaw) * Vec3(-8, 3, 12));
    BuildDrivingHud();
    BuildFreeRoamHud(mode);

    GameObject* spawnPoint = GameObject::Create("CarSpawnPoint");
    spawnPoint->transform.SetPositionAndRotation(map.spawn.position, Yaw(map.spawn.yaw));
    auto* spawner = GameObject::Create("CarSpawner")->AddComponent<InstantiateCar>();
    spawner->SetSpawnTransform(&spawnPoint->transform);
    spawner->_honourSwitch = true;  // a car taken at a car-change point starts there
    if (Tarn_CarController* car = spawner->SpawnCar()) DavIrodu::SetControl(car, true);
}

}  // namespace

TARN_SCENE("City", [](SceneBuild&) { BuildCity("City"); });
// Free roam seen from above, for screenshots and draw measurements (not routed).
TARN_SCENE("CityOverview", [](SceneBuild&) {
    PlayerPrefs::SetString(std::string(PrefsKeys::CurrentScene), "City");
    BuildCity("City");
    Camera* above = SceneKit::AddCamera({140, 280, -360}, {0, 0, -40}, 55);
    above->gameObject()->name = "Overview Camera";
    above->farClipPlane = 2600;
    above->depth = 10;  // drawn after the driving camera, over the whole view
});
TARN_SCENE("Career", [](SceneBuild&) { BuildCity("Career"); });
TARN_SCENE("Levels", [](SceneBuild&) { BuildCity("Levels"); });
TARN_SCENE("Online", [](SceneBuild&) { BuildCity("Online"); });
