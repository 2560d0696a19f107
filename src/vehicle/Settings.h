#pragma once
// Game-wide vehicle settings and the driving behaviour presets, read from
// assets/settings/vehicle_settings.json on first use. A missing or malformed file logs what is
// wrong (file and field) and the game runs on the built-in defaults.
#include <memory>
#include <string>
#include <vector>

#include "vehicle/AnimationCurve.h"

namespace TarnGame {

enum class SteeringType { Curve = 0, Simple = 1, Constant = 2 };

class Settings {
public:
    // One driving behaviour preset.
    struct BehaviorType {
        std::string behaviorName = "New Behavior";
        bool steeringHelper = true, tractionHelper = true, angularDragHelper = false;
        bool counterSteering = true, limitSteering = true, steeringSensitivity = true;
        bool ABS = false, ESP = false, TCS = false;
        bool applyExternalWheelFrictions = false;
        bool applyRelativeTorque = false;
        SteeringType steeringType = SteeringType::Curve;
        AnimationCurve steeringCurve =
            AnimationCurve::Smooth({{0, 40}, {50, 20}, {100, 11}, {150, 6}, {200, 5}});  // km/h -> degrees
        float highSpeedSteerAngleMinimum = 20, highSpeedSteerAngleMaximum = 40;
        float highSpeedSteerAngleAtspeedMinimum = 100, highSpeedSteerAngleAtspeedMaximum = 200;
        float counterSteeringMinimum = 0.1f, counterSteeringMaximum = 1;
        float steeringSensitivityMinimum = 0.5f, steeringSensitivityMaximum = 1;
        float steerHelperAngularVelStrengthMinimum = 0.1f, steerHelperAngularVelStrengthMaximum = 1;
        float steerHelperLinearVelStrengthMinimum = 0.1f, steerHelperLinearVelStrengthMaximum = 1;
        float tractionHelperStrengthMinimum = 0.1f, tractionHelperStrengthMaximum = 1;
        float antiRollFrontHorizontalMinimum = 1000, antiRollRearHorizontalMinimum = 1000;
        float gearShiftingDelayMaximum = 0.15f;  // s
        float angularDrag = 0.1f;                // 1/s
        float angularDragHelperMinimum = 0.1f, angularDragHelperMaximum = 1;
        float forwardExtremumSlip = 0.4f, forwardExtremumValue = 1, forwardAsymptoteSlip = 0.8f,
              forwardAsymptoteValue = 0.5f;
        float sidewaysExtremumSlip = 0.2f, sidewaysExtremumValue = 1, sidewaysAsymptoteSlip = 0.5f,
              sidewaysAsymptoteValue = 0.75f;
    };

    // How much a kind of body panel takes (points of strength; 5 per unit of scaled impulse):
    // it hangs loose at or below loosePoint and falls off at or below detachPoint.
    struct PanelDamage {
        float strength = 100;
        int loosePoint = 35;
        int detachPoint = 0;
    };

    enum class Units { KMH = 0, MPH = 1 };
    enum class MobileController { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

    int behaviorSelectedIndex = 4;
    bool overrideBehavior = true;  // presets are in force
    bool overrideFPS = true;
    bool overrideFixedTimeStep = true;
    float fixedTimeStep = 0.02f;   // s
    float maxAngularVelocity = 6;  // rad/s
    int maxFPS = 60;
    bool useFixedWheelColliders = true;
    bool lockAndUnlockCursor = true;
    std::vector<BehaviorType> behaviorTypes;
    bool useAutomaticGear = true;
    bool useAutomaticClutch = true;
    bool runEngineAtAwake = true;
    bool autoReverse = true;
    bool autoReset = true;
    bool useContactParticles = true;  // spark pools on collisions
    bool useWheelDeflateParticles = true;
    Units units = Units::KMH;
    bool useTelemetry = false;
    MobileController mobileController = MobileController::TouchScreen;
    bool mobileControllerEnabled = true;
    float UIButtonSensitivity = 10, UIButtonGravity = 10;
    float gyroSensitivity = 2;
    bool dontUseAnyParticleEffects = false;
    bool dontUseSkidmarks = false;
    // Lamps lit per vertex (cheap) or per pixel, by kind; the projector stand-in is off.
    bool useHeadLightsAsVertexLights = false;
    bool useBrakeLightsAsVertexLights = true, useReverseLightsAsVertexLights = true,
         useIndicatorLightsAsVertexLights = true, useOtherLightsAsVertexLights = true;
    bool useLightProjectorForLightingEffect = false;
    float maxGearShiftingSoundVolume = 0.25f;
    float maxCrashSoundVolume = 1;
    float maxWindSoundVolume = 0.1f, maxBrakeSoundVolume = 0.1f;
    // The car kit's body panels by kind ("bodyPanels" in the file).
    PanelDamage bumperPanel, hoodPanel, trunkPanel, doorPanel;

    // The selected preset, or null when presets are off or the index is out of range (the
    // latter is logged once per bad index).
    const BehaviorType* selectedBehaviorType() const;

    // The settings in force: loaded on first use from the assets folder.
    static Settings* Instance();
    // Replaces the settings in force (tests, tools); null drops them so the next use reloads.
    static void SetInstance(std::unique_ptr<Settings> settings);
    // Reads a settings file; problems are logged naming the file and field, defaults kept.
    static Settings LoadFromFile(const std::string& path);
    static Settings FromJson(const std::string& jsonText, const std::string& sourceName);
    static const char* MobileControllerName(MobileController m);

private:
    mutable int _loggedBadIndex = -1;
};

}  // namespace TarnGame
