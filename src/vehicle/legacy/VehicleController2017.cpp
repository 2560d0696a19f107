/*
 * Drives the legacy car frame by frame. Move stores the inputs; Update first runs EngineStep,
 * which turns them into torque, steer angle, brakes and lamps, and only then reads the body's
 * velocity and poses the models. EngineStep therefore works with the speed and direction measured
 * a frame earlier. GearRoutine, started in Start, runs beside this and changes currentGear, from
 * which EngineStep takes the rev value and the torque factor.
 */
#include "vehicle/legacy/VehicleController2017.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"
#include "vehicle/legacy/VehicleAudio2017.h"

namespace TarnGame {

using namespace TarnEngine;

namespace {
constexpr float TopSpeedDrag = 0.1f;         // body drag at or above top speed, 1/s
constexpr float BrakeLightIntensity = 0.1f;  // "_Intensity" of the lamp material while braking
constexpr float WheelSpinFactor = 6.6f;      // degrees of model spin per rpm per second
constexpr float SteeringWheelTilt = 34;      // degrees, the column's rake
}  // namespace

void VehicleController2017::Start() {
    StartRoutine(GearRoutine());
    // When the first wheel hangs on a body of another object, that body's centre of mass goes to
    // its origin. This comes before COM is applied, so COM wins if `rigid` is that same body.
    if (WheelCollider* w = Wheel_Colliders[0].Get())
        if (Rigidbody* body = w->attachedRigidbody(); body && body->gameObject() != gameObject())
            body->SetCenterOfMass(Vec3(0));
    if (!rigid) rigid = gameObject()->GetComponent<Rigidbody>();
    if (Rigidbody* body = rigid.Get()) body->SetCenterOfMass(COM);
    if (!audioCar) audioCar = gameObject()->GetComponent<VehicleAudio2017>();
}

void VehicleController2017::Update() {
    const float dt = Time::deltaTime();
    EngineStep(dt);
    if (Rigidbody* body = rigid.Get()) velocity = body->velocity();
    currentSpeed = glm::length(velocity) * SpeedMultiplier;
    _engineSpeed = glm::length(Vec3(localVel.x, 0, localVel.z)) * SpeedMultiplier;
    localVel = transform()->InverseTransformDirection(velocity);
    reversing = localVel.z < 0;
    if (localVel.y > 0 && !_firstLand) {
        _firstLand = true;
        LandedOnGround.Raise();
    }
    for (size_t i = 0; i < 4; ++i) {
        WheelCollider* w = Wheel_Colliders[i].Get();
        GameObject* model = Wheel_Transforms[i].Get();
        if (!w || !model) continue;
        // The model sits where the suspension has put the wheel, so it follows the ground.
        Vec3 centre;
        Quat pose;
        w->GetWorldPose(centre, pose);
        model->transform.SetPosition(centre);
        // Only the steer yaw is written to the model. The spin builds up on its children, where
        // this assignment cannot wipe it out each frame.
        model->transform.SetLocalRotation(Quaternion::Euler(0, w->steerAngle, 0));
        // 100 rpm over a 0.02 s frame turns the child by 13.2 degrees.
        for (Transform* child : model->transform.children())
            child->Rotate(Vec3(w->rpm() * WheelSpinFactor * dt, 0, 0));
    }
    // World rotation from the car's: a model under the car must not take the car's yaw twice.
    if (GameObject* sw = steeringWheel.Get()) {
        const float steer = Wheel_Colliders[0] ? Wheel_Colliders[0]->steerAngle : 0.0f;
        sw->transform.SetRotation(transform()->rotation() * Quaternion::Euler(SteeringWheelTilt, 0, -steer));
    }
}

void VehicleController2017::EngineStep(float dt) {
    // Keeps the divisions below defined when no gears are set.
    const int gears = numberOfGears > 0 ? numberOfGears : 1;
    const float g = static_cast<float>(currentGear) / gears;
    const float upper = static_cast<float>(currentGear + 1) / gears;
    const float ratio = nextGearSpeed > 0 ? std::fabs(currentSpeed / nextGearSpeed) : 0.0f;
    // Where the speed lies within the gear's share of nextGearSpeed. With 10 gears over 300 km/h,
    // gear 2 covers 60 to 90, so 75 km/h gives (0.25 − 0.2) / 0.1 = 0.5.
    const float target = Mathf::Clamp01((ratio - g) / (upper - g));
    // Eased, so revs glide after a shift instead of jumping: a 0.02 s frame closes a tenth of the
    // gap.
    GearFactor = Mathf::Lerp(GearFactor, target, dt * 5);
    // Higher gears start from higher revs and have less range left. Gear 2 of 10 starts at 1 −
    // 0.8² = 0.36, and a GearFactor of 0.5 then gives Revs 0.68.
    const float floor = 1 - (1 - g) * (1 - g);
    Revs = floor + GearFactor * (1 - floor);

    // Revs are already updated here, so the engine sound follows the speed even when the car is
    // not controlled.
    if (!canControll) return;
    if (Rigidbody* body = rigid.Get()) body->drag = currentSpeed >= maxSpeed ? TopSpeedDrag : engineGay;
    const float factor = currentGear >= 0 && currentGear < static_cast<int>(gearsPower.size())
                             ? gearsPower[static_cast<size_t>(currentGear)]
                             : 0.0f;
    // Reverse drive is capped at half power: full back throttle at factor 1 asks for −1400 and
    // gets −700. A factor above 1 cannot exceed enginePower.
    const float motor = Mathf::Clamp(enginePower * throttleInput * factor, -enginePower / 2, enginePower);
    // Steering narrows with speed: at 37 of 74 km/h the limit is 27.5 degrees. Without a positive
    // maxSpeed minSteer applies.
    const float steer =
        Mathf::Lerp(maxSteer, minSteer, maxSpeed > 0 ? currentSpeed / maxSpeed : 1.0f) * steerInput;
    auto wheel = [this](size_t i) { return Wheel_Colliders[i].Get(); };
    for (size_t i = 2; i < 4; ++i)
        if (WheelCollider* w = wheel(i)) w->motorTorque = motor;
    for (size_t i = 0; i < 2; ++i)
        if (WheelCollider* w = wheel(i)) w->steerAngle = steer;

    auto brakes = [&](float front, float rear) {
        for (size_t i = 0; i < 4; ++i)
            if (WheelCollider* w = wheel(i)) w->brakeTorque = i < 2 ? front : rear;
    };
    const bool against = (throttleInput < 0 && !reversing) || (throttleInput > 0 && reversing);
    // The first matching case wins. A throttle of −0.05 while rolling forward falls in the dead
    // zone and brakes with 280 on each wheel, not in proportion to the pedal.
    if (handBrake) {
        if (WheelCollider* w = wheel(2)) w->brakeTorque = brakePower;
        if (WheelCollider* w = wheel(3)) w->brakeTorque = brakePower;
        SetLights(true, BrakeLightIntensity);
    } else if (std::fabs(throttleInput) <= ThrottleDeadZone) {
        brakes(brakePower / 5, brakePower / 5);
        SetLights(false, 0);
    } else if (against) {
        // Braking follows the pedal, with the rear at half the front: −0.5 while rolling forward
        // gives 700 and 350.
        brakes(std::fabs(throttleInput) * brakePower, std::fabs(throttleInput) * brakePower / 2);
        SetLights(true, BrakeLightIntensity);
    } else {
        brakes(0, 0);
        SetLights(false, 0);
    }
    const bool backing = reversing && throttleInput < 0;
    // Comes after the brake cases so that driving backwards turns the brake lamps off even if the
    // handbrake has just lit them.
    if (backing) SetLights(false, 0);
    for (auto& l : reverseLights)
        if (Light* light = l.Get()) light->intensity = backing ? 1.0f : 0.0f;
}

void VehicleController2017::SetLights(bool brake, float intensity) {
    for (auto& l : brakeLights)
        if (Light* light = l.Get()) light->intensity = brake ? 1.0f : 0.0f;
    if (lightMaterial) lightMaterial->SetFloat("_Intensity", intensity);
}

// Compares the speed with the edges of the current gear's share. Gear 2 of 10 over 300 km/h shifts
// down below 60 and up above 90; exactly on an edge it stays. Gear 0 has no down-shift and the
// last gear no up-shift.
VehicleController2017::Shift VehicleController2017::GearRule() const {
    if (reversing) return Shift::None;
    const float f = nextGearSpeed > 0 ? std::fabs(currentSpeed / nextGearSpeed) : 0.0f;
    const float step = 1.0f / (numberOfGears > 0 ? numberOfGears : 1);
    if (currentGear > 0 && f < step * currentGear) return Shift::Down;
    if (f > step * (currentGear + 1) && currentGear < numberOfGears - 1) return Shift::Up;
    return Shift::None;
}

void VehicleController2017::SetEngineVolume(float v) {
    if (VehicleAudio2017* a = audioCar.Get()) a->SetEngineVolume(v);
}

Routine VehicleController2017::GearRoutine() {
    while (true) {
        if (reversing) {
            // Reverse drops straight to the first gear, with no shift delay.
            currentGear = 0;
        } else {
            const Shift s = GearRule();
            if (s == Shift::Down) {
                SetEngineVolume(0.7f);
                --currentGear;
                SetEngineVolume(1);
            } else if (s == Shift::Up) {
                SetEngineVolume(0.3f);
                // The engine stays quiet for the length of the shift. No rule is evaluated
                // meanwhile, so a car that starts rolling backwards gets gear 0 only on a later
                // pass.
                co_await WaitForSeconds(GearShiftDelay);
                // The limit is tested again because numberOfGears is public and may have changed
                // during the wait.
                if (currentGear < numberOfGears - 1) ++currentGear;
                SetEngineVolume(1);
            }
        }
        // Yields on every pass; without it the loop would never give control back while no shift
        // is due.
        co_await WaitForSeconds(0.01);
    }
}

}  // namespace TarnGame
