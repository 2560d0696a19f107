/*
 * Builds the player's car from the stored index and the roster, fits it with the tags, trigger
 * boxes and lamps that level code looks for, and later puts it back where it started. Awake and
 * outside callers share SpawnCar, which keeps the result in _car and _spawnedCar; the return and
 * velocity methods work through those references and do nothing while they are empty. A scene that
 * has no spawn transform at creation must set one before it calls SpawnCar.
 */
#include "levels/InstantiateCar.h"

#include <algorithm>
#include <string>

#include "flow/StateManagementHelper.h"
#include "levels/CarSwitchData.h"
#include "levels/DeathZoneCollision.h"
#include "levels/FlashLight.h"
#include "levels/GameplayEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/CarKit.h"
#include "platform/render/Light.h"
#include "vehicle/CarSetup.h"
#include "vehicle/DavIrodu.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame::Game {
using namespace TarnEngine;

Tarn_CarController* InstantiateCar::SpawnCar() {
    // The flag alone does not block a new spawn: if the reference has gone empty, a car is built
    // again.
    if (_carSpawned && _car) return _car.Get();  // one car per scene, whoever asks first
    Log::Info("Car spawn is called");
    if (!_spawnTransform) {
        Log::Error("InstantiateCar on " + gameObject()->name + " has no spawn transform; no car is spawned");
        return nullptr;
    }
    CarRoster roster = CarRoster::LoadDefault();
    // Keeps its defaults when the roster is empty, so a car is still attempted.
    CarSetup spec;
    int index = PlayerPrefs::GetInt(CarIndexKey, 0);
    // A switch taken in this process: the new car starts where the car-change point put it.
    CarSwitchData* data = CarSwitchData::existing();
    if (_honourSwitch && data && !data->JustEnteredGame && data->isSwitchingCars) {
        // The transform itself is moved, not just the car, so a later return to spawn also lands
        // at the car-change point.
        _spawnTransform->SetPositionAndRotation(CarSwitchData::GetPosData(),
                                                Quaternion::Euler(CarSwitchData::GetRotData()));
        // Cleared once used; otherwise the next spawn that honours switches would take the same
        // pose again.
        data->isSwitchingCars = false;
        Log::Info("Switched car " + std::to_string(index) + " starts at the car-change point");
    }
    PlayerPrefs::SetInt(CustomPosition, 0);
    if (!roster.files.empty()) {
        // With three files the valid indices are 0 to 2, so -1 or 3 becomes 0. The stored
        // preference is not rewritten.
        if (index < 0 || index >= static_cast<int>(roster.files.size())) {
            Log::Error(std::string(CarIndexKey) + " " + std::to_string(index) +
                       " is not in the roster; the first car drives");
            index = 0;
        }
        spec = CarSetup::LoadFromFile(roster.files[static_cast<size_t>(index)]);
    }
    // Checked after the roster choice, so the loan replaces the whole setup for this spawn and
    // leaves the player's stored index alone.
    if (!towCarFile.empty() && !spec.hasHitch) {
        Log::Info(spec.id + " has no tow ball; this level lends " + towCarFile);
        spec = CarSetup::LoadFromFile(towCarFile);
    }
    Vec3 pos = _spawnTransform->position();
    pos.y = std::max(pos.y, 0.5f);  // m: dropped onto its wheels, never into the ground
    Tarn_CarController* car = DavIrodu::SpawnCar(spec, pos, _spawnTransform->rotation(), true, false, true);
    if (!car) return nullptr;
    GameObject* root = car->gameObject();
    root->tag = "Player";
    // Child colliders sit on objects with tags of their own, so the root's tag does not cover
    // them. This runs before the markers are created, which keeps their boxes tagged "Front" and
    // "Back".
    for (Transform* child : root->transform.children())
        if (child->gameObject()->GetComponent<BoxCollider>()) child->gameObject()->tag = "Player";
    CarShape shape = CarShape::For(spec.bodyStyle);
    // A size of zero or less counts as not given, and the body style's shape supplies it.
    const float length = spec.length > 0 ? spec.length : shape.length;  // m
    const float width = spec.width > 0 ? spec.width : shape.width;      // m
    for (float sign : {1.0f, -1.0f}) {
        GameObject* m = GameObject::Create(sign > 0 ? "FrontMarker" : "BackMarker", root);
        m->tag = sign > 0 ? "Front" : "Back";
        // Each marker sits 0.3 m inside its end of the car: a length of 4.4 m puts them at z = 1.9
        // and -1.9.
        m->transform.SetLocalPosition({0, 0.7f, sign * (length * 0.5f - 0.3f)});
        auto* box = m->AddComponent<BoxCollider>();
        box->SetSize(Vec3(0.3f));
        box->SetIsTrigger(true);
    }
    auto* guide = root->AddComponent<FlashLight>();
    // Left is pushed before right; keep this order for readers that pick a lamp by position.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* lamp = GameObject::Create(side < 0 ? "LeftIndicator" : "RightIndicator", root);
        lamp->transform.SetLocalPosition({side * width * 0.45f, 0.7f, length * 0.5f});
        auto* light = lamp->AddComponent<Light>(LightType::Point);
        light->color = Color(1, 0.6f, 0.1f, 1);
        light->range = 3;  // m
        light->intensity = 0;
        guide->flashLights.push_back(light);
    }
    root->AddComponent<DeathZoneCollision>();
    _car = car;
    _spawnedCar = root->GetComponent<Rigidbody>();
    // Set only after a successful build, so an early return above leaves a later call free to try
    // again.
    _carSpawned = true;
    return car;
}

void InstantiateCar::Awake() {
    if (auto* setter = gameObject()->GetComponentInParent<StateSetter>()) {
        // No helper yet: the game never left the state it starts in.
        StateManagementHelper* helper = StateManagementHelper::instance();
        const GameStates current = helper ? helper->gameState : GameStates::InitializerScreen;
        // A mismatch leaves before the subscription below, so this spawner then neither creates a
        // car nor reacts to death zones.
        if (setter->sceneState != current) {
            Log::Info("State setter is not null");
            Log::Info(GameStateName(current));
            return;
        }
    }
    Log::Info("Instantiating car");
    // Subscribed before the spawn check, because a car spawned later through SpawnCar needs the
    // death-zone return as well.
    _deathZone = GameplayEvents::OnDeathZoneEnter.Subscribe([this] { RespawnCar(); });
    if (_carSpawned || !_spawnTransform) return;
    // The registry points the driving camera at the car it registers.
    Log::Info("Settings car camera");
    SpawnCar();
}

void InstantiateCar::RespawnCar() {
    if (!_car) return;  // nothing spawned yet: nothing to move
    ReturnCarToSpawn();
    if (_levelfailed) _levelfailed->SetActive(true);
}

void InstantiateCar::ResetVelocity() {
    if (Rigidbody* body = _spawnedCar.Get()) {
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
    }
}

void InstantiateCar::OnDestroy() {
    // The callback captures this, so it must not outlive the component.
    GameplayEvents::OnDeathZoneEnter.Unsubscribe(_deathZone);
    _deathZone = 0;
}

void InstantiateCar::ReturnCarToSpawn() {
    Tarn_CarController* car = _car.Get();
    if (!car || !_spawnTransform) return;
    Vec3 pos = _spawnTransform->position();
    pos.y = std::max(pos.y, 0.5f);  // m, as when spawned
    // With a body, the pose is set on the body and both velocities are cleared, or the car would
    // carry its fall into the new place. The plain transform serves only a car without one.
    if (auto* body = car->gameObject()->GetComponent<Rigidbody>()) {
        body->SetPosition(pos);
        body->SetRotation(_spawnTransform->rotation());
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
    } else {
        car->transform()->SetPositionAndRotation(pos, _spawnTransform->rotation());
    }
}

}  // namespace TarnGame::Game
