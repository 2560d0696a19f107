#pragma once
// The drivetrain of a car: input conditioning, engine speed, clutch, gearbox (automatic and
// manual), torque to the powered wheels, steering, brakes and handbrake, rev limiter, fuel,
// engine heat, turbo and nitrous values, the upside-down reset, the steering-wheel model, the
// body-level driving aids and the collision response. Units: km/h, rpm, N·m, degrees, seconds.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/physics/PhysicsTypes.h"
#include "vehicle/AnimationCurve.h"
#include "vehicle/Damage.h"
#include "vehicle/Inputs.h"
#include "vehicle/Settings.h"
#include "vehicle/Tarn_Core.h"

namespace TarnEngine {
class Rigidbody;
class ParticleSystem;
}  // namespace TarnEngine

namespace TarnGame {

class TarnWheelCollider;
class TruckTrailer;

class Tarn_CarController : public Tarn_Core {
public:
    // Auto reset: a car slower than this, rolled past this far for this long, is set upright.
    static constexpr float kAutoResetMaxSpeedKmh = 5;
    static constexpr float kAutoResetRollMinDeg = 60, kAutoResetRollMaxDeg = 300;  ///< roll (z) range
    static constexpr float kAutoResetDelay = 3;                                    ///< s
    // Engine speed: the rpm target follows the clutch and the wheels through a lag of the
    // engine's inertia, a rational step (1 + x) / (1 + x + c2·x² + c3·x³) that stays stable at
    // any step, then a smoothing toward the raw value.
    static constexpr float kEngineOverrunRpm = 500;    ///< rpm past maxEngineRPM the engine may reach
    static constexpr float kClutchInertiaDivisor = 5;  ///< a pressed clutch adds 1/5 of the inertia
    static constexpr float kLagClutchFloor = 0.75f;    ///< least clutch share of the lag at high rpm
    static constexpr float kLagScale = 0.75f;          ///< on the lag time
    static constexpr float kLagStepC2 = 0.48f, kLagStepC3 = 0.235f;
    static constexpr float kRpmSmoothingRate = 25;            ///< 1/s toward the raw rpm
    static constexpr float kRpmSmoothingClutchFloor = 0.25f;  ///< least rate share with the clutch pressed

    struct ConfigureVehicleSubsteps {
        float speedThreshold = 10;
        int stepsBelowThreshold = 5;
        int stepsAboveThreshold = 5;
    };
    struct Gear {
        float maxRatio = 1;              // gear ratio
        int maxSpeed = 0;                // km/h this gear may reach
        int targetSpeedForNextGear = 0;  // km/h from which the automatic box may leave it upward
        void SetGear(float ratio, int speed, int targetSpeed) {
            maxRatio = ratio;
            maxSpeed = speed;
            targetSpeedForNextGear = targetSpeed;
        }
    };
    enum class SteeringWheelRotateAround { XAxis = 0, YAxis = 1, ZAxis = 2 };
    enum class WheelType { FWD = 0, RWD = 1, AWD = 2, BIASED = 3 };
    using SteeringType = TarnGame::SteeringType;
    enum class IndicatorsOn { Off = 0, Right = 1, Left = 2, All = 3 };

    // ---- switches and wiring ----
    bool canControl = true;
    bool isGrounded = false;
    bool overrideBehavior = false;
    bool externalController = false;
    TarnEngine::Transform* FrontLeftWheelTransform = nullptr;
    TarnEngine::Transform* FrontRightWheelTransform = nullptr;
    TarnEngine::Transform* RearLeftWheelTransform = nullptr;
    TarnEngine::Transform* RearRightWheelTransform = nullptr;
    std::vector<TarnEngine::Transform*> ExtraRearWheelsTransform;
    TarnWheelCollider* FrontLeftWheelCollider = nullptr;
    TarnWheelCollider* FrontRightWheelCollider = nullptr;
    TarnWheelCollider* RearLeftWheelCollider = nullptr;
    TarnWheelCollider* RearRightWheelCollider = nullptr;
    std::vector<TarnWheelCollider*> ExtraRearWheelsCollider;
    bool overrideAllWheels = false;
    int poweredWheels = 0;
    ConfigureVehicleSubsteps configureVehicleSubsteps;
    TarnEngine::Transform* SteeringWheel = nullptr;
    TarnEngine::Quat orgSteeringWheelRot{0, 0, 0, 0};  // unset until captured
    SteeringWheelRotateAround steeringWheelRotateAround = SteeringWheelRotateAround::XAxis;
    float steeringWheelAngleMultiplier = 11;

    // ---- steering ----
    WheelType wheelTypeChoise = WheelType::RWD;
    SteeringType steeringType = SteeringType::Curve;
    AnimationCurve steerAngleCurve;
    float steerAngle = 40;
    float highspeedsteerAngle = 5;
    float highspeedsteerAngleAtspeed = 120;
    float antiRollFrontHorizontal = 1000, antiRollRearHorizontal = 1000, antiRollVertical = 0;
    TarnEngine::Transform* COM = nullptr;
    float brakeTorque = 2000;  // N·m per wheel at full pedal
    float downForce = 25;      // N per m/s of forward speed
    float speed = 0;           // km/h
    float maxspeed = 240;      // km/h
    float resetTime = 0;       // s spent upside down (cumulative)

    // ---- engine ----
    AnimationCurve engineTorqueCurve;
    bool autoGenerateEngineRPMCurve = true;
    float maxEngineTorque = 300;
    float maxEngineTorqueAtRPM = 5500;
    float minEngineRPM = 1000;
    float maxEngineRPM = 7000;
    float engineRPM = 0;
    float engineRPMRaw = 0;
    float engineInertia = 0.15f;  // s
    bool useRevLimiter = true;
    bool useExhaustFlame = true;
    bool engineRunning = false;
    float oldEngineTorque = 0, oldMaxTorqueAtRPM = 0, oldMinEngineRPM = 0, oldMaxEngineRPM = 0;
    bool useSteeringLimiter = true, useCounterSteering = true, useSteeringSensitivity = true;
    float counterSteeringFactor = 0.5f;
    float steeringSensitivityFactor = 1;
    float orgSteerAngle = 0;

    // ---- fuel and heat ----
    bool useFuelConsumption = false;
    float fuelTankCapacity = 62;  // l
    float fuelTank = 62;          // l
    float fuelConsumptionRate = 0.1f;
    bool useEngineHeat = false;
    float engineHeat = 15;                   // °C
    float engineCoolingWaterThreshold = 90;  // °C
    float engineHeatRate = 1, engineCoolRate = 1;

    // ---- gearbox ----
    std::vector<Gear> gears;
    int totalGears = 6;
    int currentGear = 0;
    bool NGear = false;
    float finalRatio = 3.23f;
    float gearShiftingDelay = 0.35f;  // s
    float gearShiftingThreshold = 0.75f;
    float clutchInertia = 0.25f;
    float gearShiftUpRPM = 6500;
    float gearShiftDownRPM = 3500;
    bool changingGear = false;
    int direction = 1;  // 1 forward, −1 reverse, 0 neutral
    bool canGoReverseNow = false;
    float launched = 0;  // 0..1
    bool semiAutomaticGear = false;

    // ---- inputs ----
    Inputs inputs;
    float throttleInput = 0, brakeInput = 0, steerInput = 0, counterSteerInput = 0, clutchInput = 0;
    float handbrakeInput = 0, boostInput = 0, fuelInput = 0;
    bool cutGas = false;
    bool permanentGas = false;
    bool lowBeamHeadLightsOn = false, highBeamHeadLightsOn = false;
    IndicatorsOn indicatorsOn = IndicatorsOn::Off;
    float indicatorTimer = 0;

    // ---- collisions ----
    bool useDamage = true, useCollisionParticles = true, useCollisionAudio = true;
    Damage damage;  // dents, wheel and part damage and repair; its damageFilter picks what counts as a hit
    std::vector<TarnEngine::ParticleSystem*> contactSparkeList, scratchSparkeList;
    int maximumContactSparkle = 5;
    TarnEngine::GameObject* allContactParticles = nullptr;
    float lastCrashVolume = 0;  // volume of the last crash sound asked for

    // ---- trailer ----
    TarnEngine::Ref<TruckTrailer> attachedTrailer;  // the trailer hooked to this car, if any

    // ---- aids ----
    TarnEngine::Transform* velocityDirection = nullptr;
    TarnEngine::Transform* steeringDirection = nullptr;
    float oldRotation = 0, velocityAngle = 0, angle = 0, angularVelo = 0;
    bool ABS = true, TCS = true, ESP = true, steeringHelper = true, tractionHelper = true;
    bool angularDragHelper = false;
    float ABSThreshold = 0.35f, TCSStrength = 0.5f, ESPThreshold = 0.5f, ESPStrength = 0.25f;
    float steerHelperLinearVelStrength = 0.1f, steerHelperAngularVelStrength = 0.1f;
    float tractionHelperStrength = 0.1f, angularDragHelperStrength = 0.1f;
    bool ABSAct = false, TCSAct = false, ESPAct = false, ESPBroken = false;
    float frontSlip = 0, rearSlip = 0;
    bool underSteering = false, overSteering = false;
    bool driftingNow = false;
    float driftAngle = 0;
    float turboBoost = 0;  // 0..30
    float NoS = 100;
    bool useNOS = false, useTurbo = false;

    // ---- events ----
    TarnEngine::Event<> LandedOnGround;
    static inline TarnEngine::Event<Tarn_CarController*> OnCarPlayerSpawned;
    static inline TarnEngine::Event<Tarn_CarController*> OnCarPlayerDestroyed;
    static inline TarnEngine::Event<Tarn_CarController*, const TarnEngine::Collision&> OnCarPlayerCollision;
    // A hit that passed the damage filter, for the damage model.
    TarnEngine::Event<Tarn_CarController*, const TarnEngine::Collision&> OnDamageCollision;

    // When set, every physics step appends the names of its stages in order (tests, telemetry).
    std::vector<std::string>* stepTrace = nullptr;

    // ---- properties ----
    const std::vector<TarnWheelCollider*>& allWheelColliders();
    TarnEngine::Rigidbody* rigid();
    bool runEngineAtAwake() const { return Settings::Instance()->runEngineAtAwake; }
    bool automaticGear() const { return externalController || Settings::Instance()->useAutomaticGear; }
    bool autoReverse() const { return externalController || Settings::Instance()->autoReverse; }
    bool useAutomaticClutch() const { return Settings::Instance()->useAutomaticClutch; }
    // The entry of the current gear (a safe index even while gears are being rebuilt).
    const Gear& CurrentGear() const;
    float localForwardVelocity();  // m/s along the car's forward axis

    // ---- operations ----
    void StartEngine();
    void StartEngine(bool instantStart);
    void KillEngine();
    void KillOrStartEngine();
    void SetEngine(bool state);
    void GearShiftUp();
    void GearShiftDown();
    void GearShiftTo(int gear);
    void ChangeGear(int gear);
    void InitGears();
    void ReCreateEngineTorqueCurve();
    void CheckBehavior();
    void PreviewSmokeParticle(bool state);
    void SetCanControl(bool state) { canControl = state; }
    // Lets go of the hooked trailer, if any.
    void DetachTrailer();
    void SetExternalControl(bool state) { externalController = state; }
    // Upright with the current yaw kept, lifted 3 m.
    void ResetUpright();
    // Asks the damage model to bring the car back to its undamaged shape.
    void Repair() { damage.repairNow = true; }

    // Ratios of the built-in gear tables for n gears (all 0 above 8).
    static float DefaultRatio(int gearCount, int index);
    // Configuration problems of an rpm setup; empty when it is consistent.
    static std::vector<std::string> IncorrectConfiguration(float minRPM, float maxRPM, float downRPM,
                                                           float upRPM);

    std::unique_ptr<TarnEngine::Component> Clone() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const TarnEngine::Collision& collision) override;
    void OnCollisionStay(const TarnEngine::Collision& collision) override;
    void OnCollisionExit(const TarnEngine::Collision& collision) override;

    // ---- stages, public so tests can drive them one by one ----
    void InputStep();
    void AutoReverseStep();
    void ResetStep();
    void SteeringWheelStep();
    void LaunchStep();
    void DriftStep();
    void EngineStep();
    void WheelsStep();
    void GearBoxStep();
    void ClutchStep();
    void GroundedStep();
    void RevLimiterStep();
    void TurboStep();
    void NosStep();
    void FuelStep();
    void HeatStep();
    // Aids.
    void SteeringLimiter();
    void SteerHelper();
    void TractionHelper();
    void AngularDragHelper();
    void ESPCheck();
    void AntiRollBars();
    void RelativeTorque();
    void DownForce();
    float MeanWheelRpm();

private:
    TarnEngine::Routine ChangeGearRoutine(int gear);
    TarnEngine::Routine StartEngineRoutine();
    TarnEngine::Routine SpawnRoutine();
    void Trace(const char* stage) {
        if (stepTrace) stepTrace->push_back(stage);
    }
    void ResolveWheels();
    void SubscribeCommands();
    void UnsubscribeCommands();
    void FillSparkPool(std::vector<TarnEngine::ParticleSystem*>& pool, const char* name, bool scratch);
    bool IsActivePlayer() const;

    std::vector<TarnWheelCollider*> _allWheelColliders;
    TarnEngine::Ref<TarnEngine::Rigidbody> _rigid;
    bool _firstLand = false;
    float _NoSConsumption = 25;
    std::vector<std::function<void()>> _unsubs;  // releases the command subscriptions
    TarnEngine::SubscriptionId _behaviorSub = 0;
    int _loggedBadGearInput = -1000;
    float _lastMeanWheelRpm = 0;
};

}  // namespace TarnGame
