/*
 * Passes requests from the game on to the scene manager, the skidmarks manager, the settings or a
 * car, and keeps no state of its own. Both ways of spawning first obtain a car, from a template or
 * a setup, and then share Finish, which activates it and applies the caller's choices. SetControl,
 * SetEngine and the Repair that takes a car ignore a null one, while registration and transport
 * hand the pointer on unchecked.
 */
#include "vehicle/DavIrodu.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "vehicle/CarFactory.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/SkidmarksManager.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame {

using namespace TarnEngine;

Tarn_CarController* DavIrodu::Finish(Tarn_CarController* car, bool registerAsPlayerVehicle,
                                     bool isControllable, bool isEngineRunning) {
    // A failed copy or build arrives here as null and goes back to the caller as null, with
    // nothing registered.
    if (!car) return nullptr;
    car->gameObject()->SetActive(true);
    car->canControl = isControllable;
    // The one-argument form is used because control is already set above and the engine is handled
    // below, after registration, so the requested engine state is applied last.
    if (registerAsPlayerVehicle) SceneManagerController::Instance()->RegisterPlayer(car);
    if (isEngineRunning)
        car->StartEngine(true);
    else
        car->KillEngine();
    return car;
}

Tarn_CarController* DavIrodu::SpawnCar(const GameObject* vehiclePrefab, const Vec3& position,
                                       const Quat& rotation, bool registerAsPlayerVehicle,
                                       bool isControllable, bool isEngineRunning) {
    // Checked before copying, so a wrong template leaves no stray object in the scene.
    if (!vehiclePrefab || !vehiclePrefab->GetComponent<Tarn_CarController>()) {
        Log::Error("SpawnCar: the template is not a car");
        return nullptr;
    }
    GameObject* go = Runtime::Get().Instantiate(vehiclePrefab, position, rotation);
    return Finish(go ? go->GetComponent<Tarn_CarController>() : nullptr, registerAsPlayerVehicle,
                  isControllable, isEngineRunning);
}

Tarn_CarController* DavIrodu::SpawnCar(const CarSetup& spec, const Vec3& position, const Quat& rotation,
                                       bool registerAsPlayerVehicle, bool isControllable,
                                       bool isEngineRunning) {
    return Finish(CarFactory::Build(spec, position, rotation), registerAsPlayerVehicle, isControllable,
                  isEngineRunning);
}

void DavIrodu::RegisterPlayerVehicle(Tarn_CarController* v) {
    SceneManagerController::Instance()->RegisterPlayer(v);
}
void DavIrodu::RegisterPlayerVehicle(Tarn_CarController* v, bool c) {
    SceneManagerController::Instance()->RegisterPlayer(v, c);
}
void DavIrodu::RegisterPlayerVehicle(Tarn_CarController* v, bool c, bool e) {
    SceneManagerController::Instance()->RegisterPlayer(v, c, e);
}
void DavIrodu::DeRegisterPlayerVehicle() {
    SceneManagerController::Instance()->DeRegisterPlayer();
}
void DavIrodu::SetControl(Tarn_CarController* v, bool c) {
    if (v) v->canControl = c;
}
void DavIrodu::SetEngine(Tarn_CarController* v, bool e) {
    if (v) v->SetEngine(e);
}
// Writes to the shared settings instance, so the choice is not tied to one car.
void DavIrodu::SetMobileController(Settings::MobileController m) {
    Settings::Instance()->mobileController = m;
    Log::Info(std::string("Mobile Controller has been changed to ") + Settings::MobileControllerName(m));
}
void DavIrodu::StartStopRecord() {
    SceneManagerController::Instance()->Record();
}
void DavIrodu::StartStopReplay() {
    SceneManagerController::Instance()->Play();
}
void DavIrodu::StopRecordReplay() {
    SceneManagerController::Instance()->Stop();
}
void DavIrodu::SetBehavior(int i) {
    SceneManagerController::SetBehavior(i);
}
void DavIrodu::ChangeCamera() {
    SceneManagerController::Instance()->ChangeCamera();
}
void DavIrodu::Transport(const Vec3& p, const Quat& r) {
    SceneManagerController::Instance()->Transport(p, r);
}
void DavIrodu::Transport(Tarn_CarController* v, const Vec3& p, const Quat& r) {
    SceneManagerController::Instance()->Transport(v, p, r);
}
void DavIrodu::CleanSkidmarks() {
    SkidmarksManager::Instance()->CleanSkidmarks();
}
void DavIrodu::CleanSkidmarks(int i) {
    SkidmarksManager::Instance()->CleanSkidmarks(i);
}
void DavIrodu::Repair(Tarn_CarController* car) {
    if (car) car->Repair();
}
// Repairs the active player car. Existing may return null, and then, or when no player car is
// active, the call does nothing.
void DavIrodu::Repair() {
    auto* reg = SceneManagerController::Existing();
    if (reg && reg->activePlayerVehicle) reg->activePlayerVehicle->Repair();
}

}  // namespace TarnGame
