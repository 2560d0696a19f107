#pragma once
// The vehicle registry of a level scene: the active player car and its camera, every spawned
// car, the terrains' splat data, transport with a short freeze, the behaviour switch and slow
// motion.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/core/Routine.h"

namespace TarnEngine {
class Camera;
class TerrainCollider;
class TerrainData;
class PhysicMaterial;
}  // namespace TarnEngine

namespace TarnGame {

class Tarn_CarController;
class Tarn_CameraBase;
class Tarn_DashboardBase;

class SceneManagerController
    : public TarnEngine::PersistentSingleton<SceneManagerController,
                                             TarnEngine::SingletonLife::SceneOnDemand> {
public:
    static const char* TypeName() { return "TarnGame.SceneManagerController"; }

    enum class RecordMode { Neutral = 0, Play = 1, Record = 2 };

    struct Terrains {
        int alphamapHeight = 0, alphamapWidth = 0;
        float mNumTextures = 0;            // texture layers
        std::vector<float> mSplatmapData;  // (row·width + column)·layers + layer
        std::shared_ptr<TarnEngine::TerrainData> mTerrainData;
        TarnEngine::TerrainCollider* terrain = nullptr;
        std::shared_ptr<TarnEngine::PhysicMaterial> terrainCollider;  // the collider's material
    };

    TarnEngine::Ref<Tarn_CarController> activePlayerVehicle;
    TarnEngine::Ref<Tarn_CameraBase> activePlayerCamera;
    TarnEngine::Ref<Tarn_DashboardBase> activePlayerCanvas;  // the driving HUD, found in the scene
    TarnEngine::Ref<TarnEngine::Camera> activeMainCamera;    // the main camera, refreshed every frame
    bool disableUIWhenNoPlayerVehicle = false;               // HUD off while no controllable car exists
    bool registerLastSpawnedVehicleAsPlayerVehicle = true;
    bool loadCustomizationAtFirst = true;
    bool useRecord = false;
    RecordMode recordMode = RecordMode::Neutral;
    std::vector<TarnEngine::Ref<Tarn_CarController>> allVehicles;
    std::vector<TarnEngine::TerrainCollider*> allTerrains;
    std::vector<Terrains> terrains;
    bool terrainsInitialized = false;

    static inline TarnEngine::Event<> OnBehaviorChanged;
    static inline TarnEngine::Event<> OnVehicleChanged;
    // Applies the saved tuning to a car when it is registered (installed by the garage).
    static inline std::function<void(Tarn_CarController*)> loadStats;

    void RegisterPlayer(Tarn_CarController* vehicle);
    void RegisterPlayer(Tarn_CarController* vehicle, bool isControllable);
    void RegisterPlayer(Tarn_CarController* vehicle, bool isControllable, bool engineState);
    void DeRegisterPlayer();
    static void SetBehavior(int behaviorIndex);
    void ChangeCamera();
    void Transport(const TarnEngine::Vec3& position, const TarnEngine::Quat& rotation);
    void Transport(Tarn_CarController* vehicle, const TarnEngine::Vec3& position,
                   const TarnEngine::Quat& rotation);
    // The record and replay commands: the level scenes' ghost of the best run answers them
    // (Record starts a new recording, Play shows the stored ghost, Stop ends both).
    static inline TarnEngine::Event<> OnRecordRequested, OnPlayRequested, OnStopRequested;
    void Record() { OnRecordRequested.Raise(); }
    void Play() { OnPlayRequested.Raise(); }
    void Stop() { OnStopRequested.Raise(); }
    void OnSlowMotion(bool state);
    // Live cars only (destroyed ones dropped).
    std::vector<Tarn_CarController*> Vehicles() const;
    float orgTimeScale() const { return _orgTimeScale; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

private:
    TarnEngine::Routine FreezeRoutine(TarnEngine::Ref<Tarn_CarController> car);
    TarnEngine::Routine TerrainRoutine();
    void Subscribe();
    void Unsubscribe();

    TarnEngine::Ref<Tarn_CarController> _lastActivePlayerVehicle;
    float _orgTimeScale = 1;
    bool _slowMotionHeld = false;  // this registry set the slow time scale
    float _scaleAtPress = 1;       // the time scale slow motion replaced
    bool _restoreAfterPause = false;
    bool _subscribed = false;
    TarnEngine::SubscriptionId _spawnSub = 0, _destroySub = 0, _slowSub = 0, _cameraSub = 0;
};

}  // namespace TarnGame
