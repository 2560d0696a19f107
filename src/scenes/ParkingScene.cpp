// The level scenes (parking, stunt, impossible): build the level of their list stored as
// "LevelID" (roads, track pieces, gates, the spot, obstacles, death zones, the rules) as an
// inactive root, the HUD and the result windows; the LevelsSetup made last activates that level
// and spawns the stored car on it.
#include <algorithm>
#include <cctype>

#include "analytics/LevelStartEvent.h"
#include "controls/InputManager.h"
#include "flow/LevelUtils.h"
#include "flow/PrefsKeys.h"
#include "flow/SceneLoader.h"
#include "garage/Currency.h"
#include "levels/CheckpointManager.h"
#include "levels/CheckpointsCounterPresenter.h"
#include "levels/CollisionItem.h"
#include "levels/DefaultCheckpoint.h"
#include "levels/GameplayEvents.h"
#include "levels/InstantiateCar.h"
#include "levels/Level.h"
#include "levels/LevelCountdown.h"
#include "levels/LevelLayout.h"
#include "levels/LevelsSetup.h"
#include "levels/ParkingCheckpoint.h"
#include "levels/ParkingManager.h"
#include "levels/SoundFactory.h"
#include "levels/ghost/GhostDirector.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneCatalog.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/CarKit.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/DrivingHud.h"
#include "scenes/LevelBuilder.h"
#include "scenes/LevelScene.h"
#include "scenes/ParkingAids.h"
#include "scenes/ParkingHud.h"
#include "scenes/SceneKit.h"
#include "scenes/StuntHud.h"
#include "scenes/TrackBuilder.h"
#include "vehicle/Tarn_CarController.h"

namespace {
using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Game;

// At night the player's car comes out of the spawn with its low beams on.
class LowBeamsOnSpawn : public ComponentT<LowBeamsOnSpawn> {
public:
    void Awake() override {
        _sub = Tarn_CarController::OnCarPlayerSpawned.Subscribe([](Tarn_CarController* car) {
            if (car) car->lowBeamHeadLightsOn = true;
        });
    }
    void OnDestroy() override { Tarn_CarController::OnCarPlayerSpawned.Unsubscribe(_sub); }

private:
    SubscriptionId _sub = 0;
};

Quat Yaw(float degrees) {
    return Quat(glm::radians(Vec3(0, degrees, 0)));
}

void BuildGround() {
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshFilter>(MeshKit::Plane(400, 400, 8, 8, 4.0f));
    ground->AddComponent<MeshRenderer>(
        Material::Create("Ground", ShaderKind::Lit, Color(0.34f, 0.42f, 0.3f, 1)));
    auto* box = ground->AddComponent<BoxCollider>();
    box->SetSize(Vec3(400, 1, 400));
    box->SetCenter(Vec3(0, -0.5f, 0));
}

}  // namespace

namespace TarnGame::Scenes {

void BuildLevelScene(const LevelSceneOptions& options) {
    SceneKit::Flow flow = SceneKit::AddFlow();
    PlayerPrefs::SetString(std::string(PrefsKeys::CurrentScene),
                           options.sceneName);  // restart comes back here
    GameObject::Create("GameplayEvents")->AddComponent<GameplayEvents>();
    GameObject::Create("Wallet")->AddComponent<Menu::Currency>();
    if (!SoundFactory::Instance()) GameObject::Create("SoundFactory")->AddComponent<SoundFactory>();

    std::string kind = options.sceneName;
    std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::tolower(c); });
    LevelSet set = LoadLevelSet(Application::AssetPath(options.levelsDir), kind);
    flow.loader->levelCount = static_cast<int>(set.defs.size());
    set.carPark = true;
    const LevelDefinition& def = set.played();
    const int index = set.index;
    // The sky comes first: the level's lamps and the HUD are lit by it.
    if (def.night) {
        SceneKit::AddNight();
        GameObject::Create("Night Driving")->AddComponent<LowBeamsOnSpawn>();
    } else if (options.environment == LevelEnvironment::Sky) {
        SceneKit::AddDaylight(120, 600, 40);
    } else {
        SceneKit::AddDaylight();
    }

    if (options.environment == LevelEnvironment::Ground)
        BuildGround();
    else
        TrackBuilder::BuildSkyVoid();
    std::vector<ParkingManager*> managers;
    std::vector<int> rewards;
    std::vector<Level*> levels = BuildLevels(set, managers, rewards);

    InputManager::FeedPlayerCar();
    // Waits behind the spawn point until the car is registered; the roadside rig stands by the
    // start, off the road.
    const Vec3 behind = def.start.position + Yaw(def.start.yaw) * Vec3(0, 3, -7);
    const Vec3 roadside = def.start.position + Yaw(def.start.yaw) * Vec3(-8, 3, 12);
    SceneKit::AddDrivingCamera(behind, roadside);
    BuildDrivingHud();

    ParkingHud hud = BuildParkingHud(def, index, rewards, managers);
    if (options.stunts) BuildStuntHud(options.sceneName);
    GameObject::Create("Ghost")->AddComponent<GhostDirector>();

    // Made last, so every other object of the scene is awake when it activates the level.
    LevelsSetup* setup = BuildLevelsSetup(levels, hud);
    AddParkingAids(setup->_carSpawner.Get(), hud.presenter ? hud.presenter->gameObject() : nullptr);
}

}  // namespace TarnGame::Scenes

TARN_SCENE("Parking", [](TarnEngine::SceneBuild&) {
    TarnGame::Scenes::BuildLevelScene({"Parking", "levels"});
});
