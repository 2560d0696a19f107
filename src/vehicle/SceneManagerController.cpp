#include "vehicle/SceneManagerController.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "vehicle/Settings.h"
#include "vehicle/TarnWheelCollider.h"
#include "vehicle/Tarn_CameraBase.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_DashboardBase.h"
#include "vehicle/Tarn_InputFeed.h"

namespace TarnGame {

using namespace TarnEngine;

void SceneManagerController::Awake() {
    if (!RegisterSingleton()) return;
    Settings* s = Settings::Instance();
    if (s->overrideFixedTimeStep) Time::SetFixedDeltaTime(s->fixedTimeStep);
    if (s->overrideFPS) Application::SetTargetFrameRate(s->maxFPS);
    // "Locked" keeps the pointer inside the window while a driving scene runs: it stays visible,
    // because the mouse is also the player's finger on the UI.
    if (s->lockAndUnlockCursor) Application::SetCursorConfined(true);
    Subscribe();
    _orgTimeScale = Time::timeScale();
}

void SceneManagerController::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    _cameraSub = Tarn_CameraBase::OnCameraSpawned.Subscribe([this](GameObject* go) {
        auto* cam = go ? go->GetComponent<Tarn_CameraBase>() : nullptr;
        if (!cam) return;
        activePlayerCamera = cam;
        // A camera that comes after the player's car (a level reloaded under this long-lived
        // registry spawns the car first) follows it at once: it used to stay where it was built.
        if (Tarn_CarController* car = activePlayerVehicle.Get()) cam->SetTarget(car);
    });
    _spawnSub = Tarn_CarController::OnCarPlayerSpawned.Subscribe([this](Tarn_CarController* car) {
        if (!car) return;
        bool listed = false;
        for (auto& v : allVehicles) listed = listed || v.Get() == car;
        if (!listed) allVehicles.emplace_back(car);
        if (registerLastSpawnedVehicleAsPlayerVehicle) RegisterPlayer(car);
    });
    _destroySub = Tarn_CarController::OnCarPlayerDestroyed.Subscribe([this](Tarn_CarController* car) {
        allVehicles.erase(
            std::remove_if(allVehicles.begin(), allVehicles.end(),
                           [car](const Ref<Tarn_CarController>& v) { return !v || v.Get() == car; }),
            allVehicles.end());
    });
    _slowSub = Tarn_InputFeed::OnSlowMotion.Subscribe([this](bool state) { OnSlowMotion(state); });
}

void SceneManagerController::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    Tarn_CameraBase::OnCameraSpawned.Unsubscribe(_cameraSub);
    Tarn_CarController::OnCarPlayerSpawned.Unsubscribe(_spawnSub);
    Tarn_CarController::OnCarPlayerDestroyed.Unsubscribe(_destroySub);
    Tarn_InputFeed::OnSlowMotion.Unsubscribe(_slowSub);
}

void SceneManagerController::OnDisable() {
    Unsubscribe();
}
void SceneManagerController::OnDestroy() {
    if (IsDuplicate()) return;
    Unsubscribe();
    if (Settings::Instance()->lockAndUnlockCursor) Application::SetCursorConfined(false);
}

void SceneManagerController::Start() {
    // The HUD is built after the registry; by the first start every object of the scene exists.
    if (!activePlayerCanvas) activePlayerCanvas = Runtime::Get().FindObjectOfType<Tarn_DashboardBase>();
    StartRoutine(TerrainRoutine());
}

Routine SceneManagerController::TerrainRoutine() {
    co_await NextFixedStep();
    allTerrains = Runtime::Get().FindObjectsOfType<TerrainCollider>();
    co_await NextFixedStep();
    if (allTerrains.empty()) co_return;
    terrains.clear();
    for (TerrainCollider* t : allTerrains) {
        auto data = t->terrainData();
        if (!data) {
            // A terrain without data is left out; the others still give their ground layers.
            Log::Warning("Terrain data of the " + t->gameObject()->name +
                         " is missing! Check the terrain data...");
            continue;
        }
        Terrains rec;
        rec.terrain = t;
        rec.mTerrainData = data;
        rec.terrainCollider = t->sharedMaterial();
        rec.alphamapWidth = data->alphamapWidth();
        rec.alphamapHeight = data->alphamapHeight();
        const int layers = data->alphamapLayers();
        rec.mSplatmapData.reserve(static_cast<size_t>(rec.alphamapWidth * rec.alphamapHeight * layers));
        for (int z = 0; z < rec.alphamapHeight; ++z)
            for (int x = 0; x < rec.alphamapWidth; ++x)
                for (int l = 0; l < layers; ++l) rec.mSplatmapData.push_back(data->GetAlphamap(x, z, l));
        const int cells = rec.alphamapWidth * rec.alphamapHeight;
        rec.mNumTextures = cells > 0 ? static_cast<float>(rec.mSplatmapData.size()) / cells : 0;
        terrains.push_back(std::move(rec));
    }
    terrainsInitialized = true;
}

void SceneManagerController::Update() {
    if (_restoreAfterPause && Time::timeScale() != 0) {
        _restoreAfterPause = false;
        if (!_slowMotionHeld && Time::timeScale() == 0.2f) Time::SetTimeScale(_scaleAtPress);
    }
    Tarn_CarController* active = activePlayerVehicle.Get();
    if (active && active != _lastActivePlayerVehicle.Get()) {
        OnVehicleChanged.Raise();
        _lastActivePlayerVehicle = active;
    }
    if (Tarn_DashboardBase* hud = activePlayerCanvas.Get(); hud && disableUIWhenNoPlayerVehicle) {
        using DT = Tarn_DashboardBase::DisplayType;
        const bool drivable =
            active && active->canControl && active->gameObject()->activeInHierarchy() && active->enabled();
        if (!drivable)
            hud->SetDisplayType(DT::Off);
        else if (hud->displayType != DT::Customization)
            hud->SetDisplayType(DT::Full);
    }
    if (Camera* main = Camera::main()) activeMainCamera = main;
}

std::vector<Tarn_CarController*> SceneManagerController::Vehicles() const {
    std::vector<Tarn_CarController*> out;
    for (auto& v : allVehicles)
        if (v) out.push_back(v.Get());
    return out;
}

void SceneManagerController::RegisterPlayer(Tarn_CarController* vehicle) {
    activePlayerVehicle = vehicle;
    // A camera that announced itself before this registry listened (a scene rebuilt under it)
    // is looked up instead, or the reloaded level's camera would never follow the car.
    if (!activePlayerCamera) activePlayerCamera = Runtime::Get().FindObjectOfType<Tarn_CameraBase>();
    if (auto* cam = activePlayerCamera.Get()) cam->SetTarget(vehicle);
    if (loadCustomizationAtFirst && loadStats && vehicle) loadStats(vehicle);
}

void SceneManagerController::RegisterPlayer(Tarn_CarController* vehicle, bool isControllable) {
    if (vehicle) vehicle->canControl = isControllable;
    RegisterPlayer(vehicle);
}

void SceneManagerController::RegisterPlayer(Tarn_CarController* vehicle, bool isControllable,
                                            bool engineState) {
    if (vehicle) {
        vehicle->canControl = isControllable;
        vehicle->SetEngine(engineState);
    }
    RegisterPlayer(vehicle);
}

void SceneManagerController::DeRegisterPlayer() {
    if (auto* car = activePlayerVehicle.Get()) car->canControl = false;
    activePlayerVehicle.Reset();
    if (auto* cam = activePlayerCamera.Get()) cam->RemoveTarget();
}

void SceneManagerController::SetBehavior(int behaviorIndex) {
    Settings* s = Settings::Instance();
    s->overrideBehavior = true;
    s->behaviorSelectedIndex = behaviorIndex;
    // An index without a preset is reported once by the settings and then simply applies none.
    (void)s->selectedBehaviorType();
    OnBehaviorChanged.Raise();
}

void SceneManagerController::ChangeCamera() {
    if (auto* cam = activePlayerCamera.Get()) cam->ChangeCamera();
}

void SceneManagerController::Transport(const Vec3& position, const Quat& rotation) {
    Transport(activePlayerVehicle.Get(), position, rotation);
}

void SceneManagerController::Transport(Tarn_CarController* vehicle, const Vec3& position,
                                       const Quat& rotation) {
    if (!vehicle) return;
    if (Rigidbody* rb = vehicle->rigid()) {
        rb->SetVelocity(Vec3(0));
        rb->SetAngularVelocity(Vec3(0));
        rb->SetPosition(position);
        rb->SetRotation(rotation);
    }
    vehicle->transform()->SetPositionAndRotation(position, rotation);
    vehicle->engineRPM = vehicle->minEngineRPM;
    vehicle->throttleInput = 0;
    vehicle->brakeInput = 1;
    vehicle->currentGear = 0;
    for (auto* w : vehicle->allWheelColliders())
        if (auto* wc = w->wheelCollider()) wc->motorTorque = 0;
    StartRoutine(FreezeRoutine(vehicle));
}

Routine SceneManagerController::FreezeRoutine(Ref<Tarn_CarController> car) {
    double until = Time::time() + 1.0;
    while (Time::time() < until) {
        Tarn_CarController* c = car.Get();
        if (!c) co_return;
        c->canControl = false;
        if (Rigidbody* rb = c->rigid()) {
            Vec3 v = rb->velocity();
            rb->SetVelocity(Vec3(0, v.y, 0));
            rb->SetAngularVelocity(Vec3(0));
        }
        co_await NextFrame();
    }
    if (Tarn_CarController* c = car.Get()) c->canControl = true;
}

void SceneManagerController::OnSlowMotion(bool state) {
    if (state) {
        // While the game is paused the pause owns the time scale.
        if (Time::timeScale() == 0 || _slowMotionHeld) return;
        _slowMotionHeld = true;
        _scaleAtPress = Time::timeScale();
        Time::SetTimeScale(0.2f);
    } else {
        if (!_slowMotionHeld) return;
        _slowMotionHeld = false;
        if (Time::timeScale() == 0) {
            // Released under the pause: the pause will hand back the slow scale, so undo it then.
            _restoreAfterPause = true;
            return;
        }
        // Back to the scale in force at the press (not the one at creation), so slow motion
        // never undoes a scale something else set meanwhile.
        Time::SetTimeScale(_scaleAtPress);
    }
}

}  // namespace TarnGame
