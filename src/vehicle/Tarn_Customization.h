#pragma once
// Static operations that change a car's setup at run time, each checked against a missing car
// ("Vehicle is missing!" and nothing else), with the limits the tuning allows: top speed
// 10..400 km/h, torque 50..50000 N·m, brake 0..50000 N·m, suspension travel above 0.01 m.
// SaveStats stores the setup under the car's object name + a suffix (flow/PrefsKeys.h);
// LoadStats reads every key with the car's current value as the default, so the limits also
// hold for a car nothing was stored for.
#include <optional>
#include <string>

#include "vehicle/Tarn_CarController.h"

namespace TarnGame {

class Tarn_Customization {
public:
    static bool CheckVehicle(const Tarn_CarController* vehicle);
    // The key prefix: the car's object name without an engine clone suffix.
    static std::string KeyName(const Tarn_CarController* vehicle);

    static void SetCustomizationMode(Tarn_CarController* vehicle, bool state);
    static void SetFrontCambers(Tarn_CarController* vehicle, float angle);
    static void SetRearCambers(Tarn_CarController* vehicle, float angle);
    static void SetFrontSuspensionsTargetPos(Tarn_CarController* vehicle, float t);
    static void SetRearSuspensionsTargetPos(Tarn_CarController* vehicle, float t);
    static void SetAllSuspensionsTargetPos(Tarn_CarController* vehicle, float t);
    static void SetFrontSuspensionsDistances(Tarn_CarController* vehicle, float d);
    static void SetRearSuspensionsDistances(Tarn_CarController* vehicle, float d);
    static void SetFrontSuspensionsSpringForce(Tarn_CarController* vehicle, float v);
    static void SetRearSuspensionsSpringForce(Tarn_CarController* vehicle, float v);
    static void SetFrontSuspensionsSpringDamper(Tarn_CarController* vehicle, float v);
    static void SetRearSuspensionsSpringDamper(Tarn_CarController* vehicle, float v);
    static void SetDrivetrainMode(Tarn_CarController* vehicle, Tarn_CarController::WheelType mode);
    static void SetGearShiftingThreshold(Tarn_CarController* vehicle, float v);
    static void SetClutchThreshold(Tarn_CarController* vehicle, float v);
    static void SetCounterSteering(Tarn_CarController* vehicle, bool b);
    static void SetSteeringLimit(Tarn_CarController* vehicle, bool b);
    static void SetNOS(Tarn_CarController* vehicle, bool b);
    static void SetTurbo(Tarn_CarController* vehicle, bool b);
    static void SetUseExhaustFlame(Tarn_CarController* vehicle, bool b);
    static void SetRevLimiter(Tarn_CarController* vehicle, bool b);
    static void SetMaximumSpeed(Tarn_CarController* vehicle, float v);
    static void SetMaximumTorque(Tarn_CarController* vehicle, float v);
    static void SetMaximumBrake(Tarn_CarController* vehicle, float v);
    static void SetABS(Tarn_CarController* vehicle, bool b);
    static void SetESP(Tarn_CarController* vehicle, bool b);
    static void SetTCS(Tarn_CarController* vehicle, bool b);
    static void SetSH(Tarn_CarController* vehicle, bool b);
    static void SetSHStrength(Tarn_CarController* vehicle, float v);

    static void SaveStats(const Tarn_CarController* vehicle);
    static void LoadStats(Tarn_CarController* vehicle);
    // The setup of defaultCar copied onto vehicle, then stored.
    static void ResetStats(Tarn_CarController* vehicle, const Tarn_CarController* defaultCar);
    // "FWD", "RWD", "AWD", "BIASED"; nullopt for anything else.
    static std::optional<Tarn_CarController::WheelType> ParseDrivetrain(const std::string& name);
    static const char* DrivetrainName(Tarn_CarController::WheelType mode);
};

}  // namespace TarnGame
