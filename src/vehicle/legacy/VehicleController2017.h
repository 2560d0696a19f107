#pragma once
// The simple legacy car: four wheel colliders driven directly (front pair steers, rear pair
// drives), an automatic box of `numberOfGears` gears that only shapes a rev value (`Revs`, 0..1)
// for the engine sound, brake and reverse lights, and a one-shot landing event. Torques, steer
// and brakes are written every frame; speeds are km/h, angles degrees, torques N·m.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/render/Material.h"

namespace TarnEngine {
class GameObject;
class Light;
class Rigidbody;
class WheelCollider;
}  // namespace TarnEngine

namespace TarnGame {

class VehicleAudio2017;

class VehicleController2017 : public TarnEngine::ComponentT<VehicleController2017> {
public:
    static constexpr float SpeedMultiplier = 3.6f;  // km/h per m/s
    // Below this |throttle| the car rolls on a light brake on all four wheels.
    static constexpr float ThrottleDeadZone = 0.07f;

    TarnEngine::Event<> LandedOnGround;  // once, the first frame the car moves upward

    bool canControll = false;  // false leaves the wheels untouched
    // 0 front-left, 1 front-right, 2 rear-left, 3 rear-right; models in the same order.
    std::array<TarnEngine::Ref<TarnEngine::WheelCollider>, 4> Wheel_Colliders{};
    std::array<TarnEngine::Ref<TarnEngine::GameObject>, 4> Wheel_Transforms{};
    TarnEngine::Ref<TarnEngine::GameObject> steeringWheel;  // optional; a child of the car
    float currentSpeed = 0;                                 // km/h
    float enginePower = 1400;                 // N·m on the rear wheels at full throttle and gear factor 1
    float engineGay = 0.1f;                   // body drag below top speed, 1/s
    float brakePower = 1400;                  // N·m
    std::vector<float> gearsPower;            // torque factor per gear; a missing entry gives no drive
    TarnEngine::Vec3 COM{0};                  // local centre of mass, metres
    float maxSteer = 45, minSteer = 10;       // degrees at rest and at top speed
    float maxSpeed = 74;                      // km/h
    float throttleInput = 0, steerInput = 0;  // −1..1
    bool handBrake = false;
    TarnEngine::Vec3 velocity{0}, localVel{0};  // m/s, world and car frame
    bool reversing = false;                     // local forward velocity < 0
    TarnEngine::Ref<TarnEngine::Rigidbody> rigid;
    int numberOfGears = 10;
    int currentGear = 0;
    float GearFactor = 0;         // position within the current gear, 0..1
    float Revs = 0;               // 0..1
    float GearShiftDelay = 0.3f;  // seconds
    TarnEngine::Ref<VehicleAudio2017> audioCar;
    std::vector<TarnEngine::Ref<TarnEngine::Light>> brakeLights, reverseLights;
    TarnEngine::MaterialPtr lightMaterial;  // "_Intensity" follows the brake lights
    bool isMobile = false;                  // not read
    float nextGearSpeed = 300;              // km/h spanned by all gears

    void Move(float motor, float steer, bool hand) {
        throttleInput = motor;
        steerInput = steer;
        handBrake = hand;
    }
    float CurrentSpeed() const { return currentSpeed; }
    float EngineSpeed() const { return _engineSpeed; }
    TarnEngine::Vec3 LocalVelocity() const { return localVel; }
    bool landed() const { return _firstLand; }

    void Start() override;
    void Update() override;

    // One pass of the gear routine's rules, without the up-shift wait (tests drive the box
    // through it; the routine calls the same rules).
    enum class Shift { None, Down, Up };
    Shift GearRule() const;
    // The engine step of a frame: rev value, drive, brakes and lights.
    void EngineStep(float dt);

private:
    TarnEngine::Routine GearRoutine();
    void SetEngineVolume(float v);
    void SetLights(bool brake, float intensity);

    bool _firstLand = false;
    float _engineSpeed = 0;  // km/h of the previous frame's horizontal local velocity
};

}  // namespace TarnGame
