#pragma once
// Drives the Tarn_CarController beside it: writes throttle, brake, steering and handbrake every
// physics step instead of the player's input. Three modes: follow a looped waypoint chain
// (with target speeds and brake zones), chase the nearest object tagged `targetTag`, or follow
// it at `stopFollowDistance`. Steering comes from a planning agent (INavAgent on the child
// "Navigator"; it never moves the car), corrected by five obstacle rays; a car stuck for 2 s
// backs up until 4 s have passed or it reaches 25 km/h.
//
// Detection: the zones and tagged objects within the detector radius (100 m on waypoints,
// `chaseDistance` / `startFollowDistance` otherwise) are kept and the nearest is used; a zone
// or target beyond 1.25 x the radius, gone or inactive, is dropped.
//
// Traffic additions: the rays start `raycastHeight` above the car's origin (which sits on the
// ground) so they see cars and walls rather than the kerb, and the centre ray looks
// `brakeRayLength` ahead and brakes for what is in the lane, so cars queue instead of ramming.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/nav/INavAgent.h"

namespace TarnEngine {
class GameObject;
class Transform;
}  // namespace TarnEngine

namespace TarnGame {
class Tarn_CarController;
class AIWaypointsContainer;
class Tarn_AIBrakeZone;

enum class NavigationMode { FollowWaypoints = 0, ChaseTarget = 1, FollowTarget = 2 };

class AICarController : public TarnEngine::ComponentT<AICarController> {
public:
    AIWaypointsContainer* waypointsContainer = nullptr;
    int currentWaypointIndex = 0;
    std::string targetTag = "Player";
    NavigationMode navigationMode = NavigationMode::FollowWaypoints;
    float raycastLength = 3;  // m
    float raycastAngle = 30;  // degrees, outer rays
    std::uint32_t obstacleLayers = ~(1u << 2);
    TarnEngine::GameObject* obstacle = nullptr;
    bool useRaycasts = true;
    float raycastHeight = 0.6f;  // m above the car's origin
    float brakeRayLength = 0;    // m; 0 keeps the centre ray at raycastLength with no braking
    float cornerSpeed = 0;       // km/h through a sharp turn of the path (chase, follow); 0: no limit
    float steerInput = 0, throttleInput = 0, brakeInput = 0, handbrakeInput = 0;
    bool limitSpeed = false;
    float maximumSpeed = 100;  // km/h
    bool smoothedSteer = true;
    int lap = 0;
    int stopLap = 10;
    bool stopAfterLap = false;
    int totalWaypointPassed = 0;
    int nextWaypointPassDistance = 20;  // m
    bool ignoreWaypointNow = false;
    int chaseDistance = 200, startFollowDistance = 300, stopFollowDistance = 30;  // m
    std::vector<TarnEngine::Ref<TarnEngine::GameObject>> targetsInZone;           // root objects
    std::vector<TarnEngine::Ref<Tarn_AIBrakeZone>> brakeZones;
    TarnEngine::Ref<TarnEngine::GameObject> targetChase;
    TarnEngine::Ref<Tarn_AIBrakeZone> targetBrake;
    Tarn_CarController* carController = nullptr;

    static inline TarnEngine::Event<AICarController*> OnAISpawned;
    static inline TarnEngine::Event<AICarController*> OnAIDestroyed;

    // Replaces the planner (before or after Awake); the default goes straight to the target.
    void SetNavigator(std::unique_ptr<TarnEngine::INavAgent> agent);
    TarnEngine::INavAgent* navigator() const { return _navigator.agent.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    void Stop();
    static float GetPathLength(const std::vector<TarnEngine::Vec3>& corners, bool valid = true);
    // Speed factor: 1 up to 90 % of maximumSpeed, falling to 0 at it.
    static float SpeedFactor(float speed, float maximumSpeed);
    // Follow mode's pedals (0..1) for a path of L m to the target at `speed` km/h, with the
    // speed factor k and the corner brake b.
    struct Pedals {
        float throttle = 0, brake = 0;
    };
    static Pedals FollowPedals(float L, float speed, float stopFollowDistance, float k, float b);

    float detectorRadius() const { return _detectorRadius; }
    float rayInput() const { return _rayInput; }
    bool reversingNow() const { return _reversingNow; }
    float resetTime() const { return _resetTime; }

private:
    void Detect();
    void Raycasts();
    void Navigation();
    void CheckReset();
    void FeedRCC();
    TarnEngine::Vec3 RayOrigin() const;
    float FrontAxleZ() const;
    bool FollowClose() const;
    void CornerBrake(float speed);

    // A copied car plans for itself: the copy starts without a planner and makes its own.
    struct NavSlot {
        std::unique_ptr<TarnEngine::INavAgent> agent;
        NavSlot() = default;
        NavSlot(const NavSlot&) {}
        NavSlot& operator=(const NavSlot&) { return *this; }
        TarnEngine::INavAgent* operator->() const { return agent.get(); }
        explicit operator bool() const { return agent != nullptr; }
    };
    NavSlot _navigator;
    float _detectorRadius = 100;  // m
    bool _raycasting = false;
    float _rayInput = 0;
    float _frontHit = -1;  // m to what the centre ray saw in the lane, -1 for nothing
    float _resetTime = 0;
    bool _reversingNow = false;
};

// Frees a set of AI cars (sets their canControl), from an authored scene event.
class AICars : public TarnEngine::ComponentT<AICars> {
public:
    std::vector<TarnEngine::Ref<Tarn_CarController>> _aiCars;
    void ActivateCars();
};

}  // namespace TarnGame
