#pragma once
// A scripted driver: steers a car through a list of world points and stops on the last one.
// It drives the car as an external controller (throttle, brake and steering written straight
// into the Tarn_CarController every frame), so a bot, an AI car or a test all use it alike.
// While the car's canControl is off it holds the brakes.
//
// Steering aims at the current point (pure pursuit on the car's local x/z); the speed target
// is the cruise speed, lowered in sharp turns and on the way into the last point so the car
// can stop on it (v = sqrt(2 a d)). Units: metres, km/h, degrees.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace TarnGame {

class Tarn_CarController;

class WaypointDriver : public TarnEngine::ComponentT<WaypointDriver> {
public:
    // Brake pedal ceiling: above 0.9 near a standstill the automatic gearbox engages reverse.
    static constexpr float MaxBrake = 0.85f;
    TarnEngine::Ref<Tarn_CarController> car;
    std::vector<TarnEngine::Vec3> waypoints;
    float reachRadius = 3.0f;     // m: a point counts as reached this close
    float cruiseSpeed = 28;       // km/h
    float cornerSpeed = 12;       // km/h at a 90-degree turn
    float arriveSpeed = 6;        // km/h over the last metres
    float stopTolerance = 0.25f;  // m along the car's heading: close enough to stop
    float braking = 3.0f;         // m/s² the speed plan assumes
    float steerGain = 1.6f;       // steer input per radian of heading error
    bool stopAtEnd = true;
    // When set, the commands go here instead of into the car (a bot that drives through the
    // touch controls); the car then keeps reading its own inputs. Pedals 0..1, steer −1..1.
    struct Commands {
        float throttle = 0, brake = 0, steer = 0, handbrake = 0;
    };
    std::function<void(const Commands&)> output;

    int CurrentIndex() const { return _current; }
    bool Arrived() const { return _arrived; }
    float DistanceToEnd() const;  // m along the remaining points
    void SetPath(std::vector<TarnEngine::Vec3> points);
    // Backs the car up, slowly, steering its tail onto a point behind it (a trailer's coupler),
    // until SetPath gives it a route again. Km/h.
    void BackUpTo(const TarnEngine::Vec3& point, float speed = 4);
    bool BackingUp() const { return _backingUp; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Hold(Tarn_CarController* c);
    void Send(Tarn_CarController* c, const Commands& commands);
    void BackUpStep(Tarn_CarController* c);
    int _current = 0;
    bool _arrived = false;
    bool _backingUp = false;
    TarnEngine::Vec3 _backTarget{0};
    float _backSpeed = 4;
};

}  // namespace TarnGame
