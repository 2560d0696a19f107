/*
 * Records the player's run of a level and shows the best one as a see-through ghost car. Awake
 * loads the stored ghost for the level's key and subscribes to the level, recorder and input
 * events; Update watches for the player's car, and Fit puts a GhostRecorder on it. OnLevelEnded
 * closes a successful timed run and, if it beats the best, saves it and keeps it as _best, from
 * which ShowGhost builds the next ghost.
 */
#include "levels/ghost/GhostDirector.h"

#include "controls/InputManager.h"
#include "flow/LevelUtils.h"
#include "levels/GameplayEvents.h"
#include "levels/LevelLayout.h"
#include "levels/ParkingManager.h"
#include "levels/ghost/GhostRecorder.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/CarKit.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame::Game {
using namespace TarnEngine;

// The key is what a ghost is loaded by and is written into the saved run, so a changed format
// would not match ghosts saved before.
std::string GhostDirector::CurrentLevelKey() {
    return LevelTypeName(LevelUtils::GetCurrentLevelType()) +
           std::to_string(LevelUtils::GetCurrentLevelIndex());
}

void GhostDirector::Awake() {
    _key = CurrentLevelKey();
    _best = LoadGhost(_key);
    _ended = GameplayEvents::OnLevelEnded.Subscribe([this](bool success) { OnLevelEnded(success); });
    _record = SceneManagerController::OnRecordRequested.Subscribe([this] {
        // Looked up when the event fires, since there is no recorder until Fit has seen a car.
        if (GhostRecorder* r = _recorder.Get()) r->Restart();
    });
    _play = SceneManagerController::OnPlayRequested.Subscribe([this] { ShowGhost(true); });
    _stop = SceneManagerController::OnStopRequested.Subscribe([this] {
        if (GhostRecorder* r = _recorder.Get()) r->recording = false;
        ShowGhost(false);
    });
    _recordKey = InputManager::OnRecord.Subscribe([this] {
        if (GhostRecorder* r = _recorder.Get()) r->Restart();
    });
    _replayKey = InputManager::OnReplay.Subscribe([this] { ShowGhost(!_ghost); });
}

void GhostDirector::OnDestroy() {
    GameplayEvents::OnLevelEnded.Unsubscribe(_ended);
    SceneManagerController::OnRecordRequested.Unsubscribe(_record);
    SceneManagerController::OnPlayRequested.Unsubscribe(_play);
    SceneManagerController::OnStopRequested.Unsubscribe(_stop);
    InputManager::OnRecord.Unsubscribe(_recordKey);
    InputManager::OnReplay.Unsubscribe(_replayKey);
}

void GhostDirector::Fit(Tarn_CarController* car) {
    _player = car;
    if (auto* layout = Runtime::Get().FindObjectOfType<LevelLayout>()) _timed = layout->definition.timed;
    _recorder = car->gameObject()->GetOrAddComponent<GhostRecorder>();
    if (showGhost) ShowGhost(true);
}

void GhostDirector::Update() {
    GameObject* p = Runtime::Get().FindWithTag("Player");
    Tarn_CarController* car = p ? p->GetComponentInParent<Tarn_CarController>() : nullptr;
    // Polled on each update because the car may appear later than this component or be replaced;
    // comparing with _player makes Fit run once per car.
    if (car && car != _player.Get()) Fit(car);
}

void GhostDirector::ShowGhost(bool shown) {
    if (!shown) {
        if (GhostCar* g = _ghost.Get()) Runtime::Get().Destroy(g->gameObject());
        // Reset right away, so that a show request straight after this is not refused by the
        // _ghost test below.
        _ghost.Reset();
        return;
    }
    // A run without steps is refused as well, since its first step is read below to place the car.
    if (_ghost || !_best || _best->steps.empty()) return;
    // The same body as the player's car would be, see-through and pale blue, with no lights.
    CarLook look;
    look.addLights = false;
    look.headlightsOn = false;
    CarParts parts = CarKit::Build("Ghost", CarShape::For(CarBodyStyle::Hatchback), look);
    auto material = Material::Create("Ghost", ShaderKind::Unlit, Color(0.55f, 0.85f, 1, 0.45f));
    material->blend = BlendMode::Transparent;
    // Without depth writes the see-through body does not hide transparent things drawn after it.
    material->depthWrite = false;
    for (MeshRenderer* r : parts.root->GetComponentsInChildren<MeshRenderer>(true))
        for (auto& m : r->sharedMaterials) m = material;
    auto* ghost = parts.root->AddComponent<GhostCar>();
    ghost->run = *_best;
    ghost->player = _player.Get();
    parts.root->transform.SetPositionAndRotation(_best->steps.front().position,
                                                 _best->steps.front().rotation);
    _ghost = ghost;
    Log::Info("Ghost of " + _key +
              " raced: " + FormatFixed(static_cast<double>(_best->finishMs) / 1000.0, 2) + " s");
}

void GhostDirector::OnLevelEnded(bool success) {
    GhostRecorder* r = _recorder.Get();
    if (!r || !success || !_timed) return;
    auto* manager = Runtime::Get().FindObjectOfType<ParkingManager>();
    const std::int64_t ms = manager ? manager->ElapsedMs() : 0;
    r->Finish(ms);
    // A tie keeps the older ghost: against a best of 42000 ms, a run of 41999 ms replaces it and
    // one of 42000 ms does not. A best whose time is 0 does not block a new run.
    if (r->run.steps.empty() || (_best && _best->finishMs > 0 && _best->finishMs <= ms)) return;
    r->run.levelKey = _key;
    if (SaveGhost(r->run)) {
        Log::Info("Ghost of " + _key + " saved: " + FormatFixed(static_cast<double>(ms) / 1000.0, 2) +
                  " s, " + std::to_string(r->run.steps.size()) + " steps");
        // Replaced only after a successful save, so the ghost shown next is the one that was
        // stored.
        _best = r->run;
    }
}

}  // namespace TarnGame::Game
