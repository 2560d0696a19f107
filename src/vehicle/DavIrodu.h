#pragma once
// The entry points the rest of the game calls into the vehicle simulation.
#include "platform/core/Math.h"
#include "vehicle/Settings.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame {

class Tarn_CarController;
struct CarSetup;

class DavIrodu {
public:
    // Copies a car template (an object carrying a Tarn_CarController) at the pose; null and
    // logged when the template has no car.
    static Tarn_CarController* SpawnCar(const TarnEngine::GameObject* vehiclePrefab,
                                        const TarnEngine::Vec3& position, const TarnEngine::Quat& rotation,
                                        bool registerAsPlayerVehicle, bool isControllable,
                                        bool isEngineRunning);
    // Builds a car from its setup at the pose, then as above.
    static Tarn_CarController* SpawnCar(const CarSetup& spec, const TarnEngine::Vec3& position,
                                        const TarnEngine::Quat& rotation, bool registerAsPlayerVehicle,
                                        bool isControllable, bool isEngineRunning);
    static void RegisterPlayerVehicle(Tarn_CarController* vehicle);
    static void RegisterPlayerVehicle(Tarn_CarController* vehicle, bool isControllable);
    static void RegisterPlayerVehicle(Tarn_CarController* vehicle, bool isControllable, bool engineState);
    static void DeRegisterPlayerVehicle();
    static void SetControl(Tarn_CarController* vehicle, bool isControllable);
    static void SetEngine(Tarn_CarController* vehicle, bool engineState);
    static void SetMobileController(Settings::MobileController mobileController);
    static void StartStopRecord();
    static void StartStopReplay();
    static void StopRecordReplay();
    static void SetBehavior(int behaviorIndex);
    static void ChangeCamera();
    static void Transport(const TarnEngine::Vec3& position, const TarnEngine::Quat& rotation);
    static void Transport(Tarn_CarController* vehicle, const TarnEngine::Vec3& position,
                          const TarnEngine::Quat& rotation);
    static void CleanSkidmarks();
    static void CleanSkidmarks(int index);
    static void Repair(Tarn_CarController* carController);
    static void Repair();

private:
    static Tarn_CarController* Finish(Tarn_CarController* car, bool registerAsPlayerVehicle,
                                      bool isControllable, bool isEngineRunning);
};

}  // namespace TarnGame
