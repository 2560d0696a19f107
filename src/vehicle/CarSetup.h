#pragma once
// A car's physical setup and body description, as authored in assets/vehicles/<car>.json.
// Loading validates every field; a problem is logged with the file and field and the field
// keeps a safe default, so a bad file still gives a drivable car.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/render/CarKit.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame {

struct CarSetup {
    std::string file;  // where it came from (for messages)
    std::string id = "car";
    std::string displayName = "Car";

    // Body (procedural kit).
    TarnEngine::CarBodyStyle bodyStyle = TarnEngine::CarBodyStyle::Sedan;
    TarnEngine::Color paint{0.75f, 0.08f, 0.06f, 1};
    float length = 0, width = 0, roofHeight = 0;  // m; 0 keeps the style's proportions

    // Body physics.
    float mass = 1300;                           // kg
    TarnEngine::Vec3 centerOfMass{0, 0.35f, 0};  // m, car space
    float angularDrag = 0.1f;

    // Tow ball (a trailer hitch), m in car space; only cars that have one can tow.
    bool hasHitch = false;
    TarnEngine::Vec3 hitch{0};

    // Engine.
    float maxEngineTorque = 250;  // N·m
    float maxEngineTorqueAtRPM = 4500;
    float minEngineRPM = 900;
    float maxEngineRPM = 6500;
    float engineInertia = 0.15f;
    std::vector<std::pair<float, float>> torqueCurve;  // optional (rpm, N·m) points

    // Gearbox and drivetrain.
    std::vector<float> gearRatios{3.5f, 2.1f, 1.45f, 1.1f, 0.9f};
    float finalRatio = 3.6f;
    float gearShiftUpRPM = 6000, gearShiftDownRPM = 3000;
    float gearShiftingDelay = 0.3f;
    float gearShiftingThreshold = 0.75f;
    float clutchInertia = 0.25f;
    Tarn_CarController::WheelType drivetrain = Tarn_CarController::WheelType::FWD;
    float maxspeed = 180;      // km/h
    float brakeTorque = 2000;  // N·m per wheel
    bool nitrous = false;      // a nitrous bottle: the boost button, blue exhaust flames
    bool turbo = false;        // a turbocharger, with its whistle and blow-off

    // Steering and aids.
    float steerAngle = 40;
    float highspeedsteerAngle = 15;
    float highspeedsteerAngleAtspeed = 120;
    float antiRollFront = 2500, antiRollRear = 2000;
    float downForce = 25;

    // Wheels.
    float wheelRadius = 0.31f;  // m
    float wheelMass = 20;       // kg
    float wheelWidth = 0.22f;   // m
    float wheelDampingRate = 1;
    float suspensionDistance = 0.2f;  // m
    TarnEngine::JointSpring suspension{40000, 3000, 0.5f};
    TarnEngine::WheelFrictionCurve forwardFriction{0.4f, 1, 0.8f, 0.6f, 1};
    TarnEngine::WheelFrictionCurve sidewaysFriction{0.25f, 1, 0.5f, 0.8f, 1};
    float track = 0;      // m between left and right wheel centres; 0 uses the body's
    float wheelBase = 0;  // m between the axles; 0 uses the body's

    static CarSetup LoadFromFile(const std::string& path);
    static CarSetup FromJson(const std::string& jsonText, const std::string& sourceName);
};

// The list of car files of the game, assets/vehicles/roster.json.
struct CarRoster {
    std::vector<std::string> files;  // full paths
    static CarRoster Load(const std::string& path);
    static CarRoster LoadDefault();
};

}  // namespace TarnGame
