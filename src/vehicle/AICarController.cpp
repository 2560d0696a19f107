/*
 * Drives a car by writing pedal, handbrake and steering inputs to its Tarn_CarController. Update
 * refreshes the speed ceiling, moves the navigator along and picks the nearest brake zone and
 * target. FixedUpdate casts the obstacle rays, turns mode, path and obstacles into inputs, checks
 * for being stuck and hands the result over. That order matters: Navigation reads the ray results
 * of the same step, while a change of _reversingNow in CheckReset takes effect in the next one.
 * Detect searches within _detectorRadius, which Navigation sets for the current mode, so a mode
 * change reaches the search after a physics step.
 */
#include "vehicle/AICarController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/AIWaypointsContainer.h"
#include "vehicle/TarnWheelCollider.h"
#include "vehicle/Tarn_AIBrakeZone.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_Waypoint.h"

namespace TarnGame {
using namespace TarnEngine;

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// The blend factor is clamped, so results stay between a and b: Lerp(1, 5, speed / 50) is 3 at 25
// km/h and remains 5 above 50 km/h.
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Distance on the ground plane; height is left out, so a point above or below the car counts as
// near as one at its level.
float Flat(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

// Full up to 90 % of the maximum, then a straight fall to 0 at the maximum: with 100 as maxSpeed,
// 95 gives 0.5. A maxSpeed of 0 or less gives 0, hence no throttle.
float AICarController::SpeedFactor(float speed, float maxSpeed) {
    const float ratio = maxSpeed > 0 ? Clamp01(speed / maxSpeed) : 1.0f;
    return Clamp01(10 * (1 - ratio));
}

// An invalid path, or one with fewer than two corners, has length 0. With a positive stop distance
// the follow mode reads that as having arrived: it brakes, and FollowClose holds off the reverse.
float AICarController::GetPathLength(const std::vector<Vec3>& corners, bool valid) {
    if (!valid || corners.size() < 2) return 0;
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
    return sum;
}

// The stop zone grows from stopFollowDistance at rest to five times it at 50 km/h, and the way
// left is measured across the whole zone: the car lifts off at 5/6 of it and brakes fully by
// 4/5, so it can stop from speed. (Measured against stopFollowDistance alone, the grown zone
// changed nothing: the car kept full throttle down to 5/6 of that distance whatever its speed
// and rammed a target parked ahead at 60 km/h.) At rest both measures agree.
AICarController::Pedals AICarController::FollowPedals(float L, float speed, float stop, float k, float b) {
    Pedals p;
    // With stop 10 at 25 km/h the zone is 30. A path of 27 left gives f = 0.9, so throttle 0.4
    // times k and brake 0.5; at 25 left throttle is 0 and at 24 brake is 1.
    const float zone = Lerp(1, 5, speed / 50) * stop;
    if (L < zone) {
        const float f = zone > 0 ? Clamp01(L / zone) : 0.0f;
        p.throttle = Lerp(-5, 1, f) * k;
        p.brake = Lerp(5, 0, f);
    } else {
        p.throttle = k;
    }
    if (speed > 30) {
        p.throttle -= b;
        p.brake += b;
    }
    p.throttle = Clamp01(p.throttle);
    p.brake = Clamp01(p.brake);
    if (p.throttle < 0.05f) p.throttle = 0;
    if (p.brake < 0.05f) p.brake = 0;
    return p;
}

void AICarController::SetNavigator(std::unique_ptr<INavAgent> agent) {
    _navigator.agent = std::move(agent);
}

void AICarController::Awake() {
    carController = gameObject()->GetComponent<Tarn_CarController>();
    if (carController) carController->externalController = true;
    if (!waypointsContainer) waypointsContainer = Runtime::Get().FindObjectOfType<AIWaypointsContainer>();
    // A navigator handed to SetNavigator before Awake is kept; otherwise the straight-line one
    // steps in, so _navigator is set for the modes that use it without a test.
    if (!_navigator) _navigator.agent = std::make_unique<StraightLineNavAgent>();
}

void AICarController::OnEnable() {
    // Repeated here because OnDisable gives control back, and a later enable does not run Awake
    // again.
    if (carController) carController->externalController = true;
    OnAISpawned.Raise(this);
}

void AICarController::OnDisable() {
    if (carController) carController->externalController = false;
    OnAIDestroyed.Raise(this);
}

// Navigation returns right after calling this, so the obstacle, brake-zone and reversing steps are
// skipped and the handbrake stays on even while _reversingNow is set.
void AICarController::Stop() {
    steerInput = throttleInput = brakeInput = 0;
    handbrakeInput = 1;
}

float AICarController::FrontAxleZ() const {
    if (!carController) return 0;
    const auto& wheels = carController->allWheelColliders();
    return wheels.empty() ? 0.0f : wheels.front()->transform()->localPosition().z;
}

Vec3 AICarController::RayOrigin() const {
    Transform* t = transform();
    return t->position() + t->forward() * FrontAxleZ() + t->up() * raycastHeight;
}

// Every frame: the speed ceiling, the planner's place, and the nearest zone and target.
void AICarController::Update() {
    if (!carController || !carController->canControl) return;
    if (!limitSpeed) maximumSpeed = carController->maxspeed;
    if (_navigator) _navigator->SetPosition(RayOrigin() - transform()->up() * raycastHeight);
    Detect();
}

void AICarController::Detect() {
    const Vec3 me = transform()->position();
    // Things enter at the radius and leave at 1.25 times it, say in at 100 and out beyond 125, so
    // one near the edge does not flicker in and out.
    const float keep = 1.25f * _detectorRadius;
    // Zones and targets entering the detector.
    for (Tarn_AIBrakeZone* z : Tarn_AIBrakeZone::Enabled())
        if (glm::distance(z->transform()->position(), me) <= _detectorRadius &&
            std::find(brakeZones.begin(), brakeZones.end(), z) == brakeZones.end())
            brakeZones.emplace_back(z);
    if (navigationMode != NavigationMode::FollowWaypoints)
        for (GameObject* go : Runtime::Get().FindGameObjectsWithTag(targetTag)) {
            // Tagged parts are reduced to their root, so a car with several of them is stored
            // once, and this car's own root is skipped.
            GameObject* root = go->transform.root()->gameObject();
            if (root == transform()->root()->gameObject()) continue;
            if (glm::distance(root->transform.position(), me) <= _detectorRadius &&
                std::find(targetsInZone.begin(), targetsInZone.end(), root) == targetsInZone.end())
                targetsInZone.emplace_back(root);
        }
    // Drop what is gone, inactive or out of range; keep the nearest (the first on ties).
    const auto& live = Tarn_AIBrakeZone::Enabled();
    std::erase_if(brakeZones, [&](const Ref<Tarn_AIBrakeZone>& z) {
        return !z || std::find(live.begin(), live.end(), z.Get()) == live.end() ||
               glm::distance(z->transform()->position(), me) > keep;
    });
    std::erase_if(targetsInZone, [&](const Ref<GameObject>& t) {
        return !t || !t->activeInHierarchy() || glm::distance(t->transform.position(), me) > keep;
    });
    targetBrake = nullptr;
    float best = 0;
    for (auto& z : brakeZones) {
        float d = glm::distance(z->transform()->position(), me);
        if (!targetBrake || d < best) {
            targetBrake = z;
            best = d;
        }
    }
    targetChase = nullptr;
    for (auto& t : targetsInZone) {
        float d = glm::distance(t->transform.position(), me);
        // `best` still holds a zone's distance here, but targetChase is null, so the first target
        // replaces it without a comparison.
        if (!targetChase || d < best) {
            targetChase = t;
            best = d;
        }
    }
}

void AICarController::FixedUpdate() {
    if (!carController || !carController->canControl) return;
    _rayInput = 0;
    _raycasting = false;
    _frontHit = -1;
    if (useRaycasts) Raycasts();
    Navigation();
    CheckReset();
    FeedRCC();
}

void AICarController::Raycasts() {
    const Transform* self = transform()->root();
    const int outer = static_cast<int>(std::floor(raycastAngle));
    const int inner = static_cast<int>(std::floor(raycastAngle / 3));
    // An angle of 30 gives rays at 0, 10, 30, -30 and -10 degrees.
    const int angles[5] = {0, inner, outer, -outer, -inner};
    const Vec3 origin = RayOrigin();
    for (int angle : angles) {
        const bool centre = angle == 0;
        // The centre ray may reach further than the others; a hit past raycastLength then sets
        // _frontHit for braking but does not count as an obstacle.
        const float length = centre ? std::max(raycastLength, brakeRayLength) : raycastLength;
        Vec3 dir = Quat(glm::radians(Vec3(0, static_cast<float>(angle), 0))) * Vec3(0, 0, 1);
        dir = transform()->TransformDirection(dir);
        float nearest = -1;
        GameObject* hitObject = nullptr;
        for (const RaycastHit& hit : Physics::RaycastAll(origin, dir, length, obstacleLayers)) {
            if (!hit.collider || hit.collider->isTrigger()) continue;
            Transform* root = hit.collider->transform()->root();
            if (root == self) continue;
            if (navigationMode == NavigationMode::ChaseTarget && targetChase &&
                root == &targetChase->transform)
                continue;
            if (nearest < 0 || hit.distance < nearest) {
                nearest = hit.distance;
                hitObject = hit.collider->gameObject();
            }
        }
        if (nearest < 0) continue;
        if (centre) {
            if (brakeRayLength > 0) _frontHit = nearest;
            if (nearest <= raycastLength) {
                _raycasting = true;
                obstacle = hitObject;
            }
            continue;
        }
        _raycasting = true;
        // Closer hits push harder, and away from their side: with raycastLength 10, a hit at 4 on
        // a positive angle adds -0.6. Hits at equal distance on both sides cancel out.
        _rayInput -= (angle >= 0 ? 1.0f : -1.0f) * (1 - Clamp01(nearest / raycastLength));
        obstacle = hitObject;
    }
    _rayInput = std::clamp(_rayInput, -1.0f, 1.0f);
    ignoreWaypointNow = _raycasting && std::abs(_rayInput) > 0.5f;
}

// Inside the stop zone the car is slow on purpose: no stuck reverse there. The zone grows with
// speed, as the pedals' does (a car easing up to its target below 5 km/h is not stuck).
bool AICarController::FollowClose() const {
    if (navigationMode != NavigationMode::FollowTarget || !targetChase || !_navigator) return false;
    const float zone = Lerp(1, 5, carController->speed / 50) * static_cast<float>(stopFollowDistance);
    return GetPathLength(_navigator->corners(), _navigator->pathValid()) < zone;
}

// Chase and follow: slow for the first sharp turn of the path so the car makes it on the road.
void AICarController::CornerBrake(float speed) {
    constexpr float Decel = 5;       // m/s^2 planned
    constexpr float SharpTurn = 35;  // degrees
    const std::vector<Vec3> c = _navigator->corners();
    float along = 0;
    for (size_t i = 1; i + 1 < c.size(); ++i) {
        along += Flat(c[i - 1], c[i]);
        const Vec2 in(c[i].x - c[i - 1].x, c[i].z - c[i - 1].z),
            out(c[i + 1].x - c[i].x, c[i + 1].z - c[i].z);
        if (glm::length(in) < 1e-3f || glm::length(out) < 1e-3f) continue;
        const float cosTurn = glm::dot(glm::normalize(in), glm::normalize(out));
        if (cosTurn > std::cos(glm::radians(SharpTurn))) continue;
        const float vc = cornerSpeed / 3.6f;
        // The speed from which braking at Decel reaches the corner speed in time: 36 km/h (10 m/s)
        // with 30 m to go allows sqrt(100 + 300) = 20 m/s, or 72 km/h. At 77 km/h the brake is
        // 0.5.
        const float allowed = std::sqrt(vc * vc + 2 * Decel * along) * 3.6f;  // km/h
        if (speed > allowed) {
            throttleInput = 0;
            brakeInput = std::max(brakeInput, Clamp01((speed - allowed) / 10));
        }
        return;
    }
}

void AICarController::Navigation() {
    Tarn_CarController* car = carController;
    const float speed = car->speed;
    Vec3 v = _navigator ? transform()->InverseTransformDirection(_navigator->desiredVelocity()) : Vec3(0);
    // Steering is full once the wished sideways velocity reaches about 0.67. `b` is a third of its
    // size, so above 30 km/h a turn takes up to 0.33 off the throttle and adds it to the brake.
    const float a = std::clamp(1.5f * v.x, -1.0f, 1.0f);
    const float b = std::abs(a) / 3;
    const float k = SpeedFactor(speed, maximumSpeed);

    switch (navigationMode) {
        case NavigationMode::FollowTarget: {
            _detectorRadius = static_cast<float>(startFollowDistance);
            if (!targetChase) {
                Stop();
                return;
            }
            if (_navigator->isOnNavMesh()) _navigator->SetDestination(targetChase->transform.position());
            const float L = GetPathLength(_navigator->corners(), _navigator->pathValid());
            if (!_reversingNow) {
                const Pedals p = FollowPedals(L, speed, static_cast<float>(stopFollowDistance), k, b);
                throttleInput = p.throttle;
                brakeInput = p.brake;
                handbrakeInput = 0;
            }
            break;
        }
        case NavigationMode::ChaseTarget: {
            _detectorRadius = static_cast<float>(chaseDistance);
            if (!targetChase) {
                Stop();
                return;
            }
            if (_navigator->isOnNavMesh()) _navigator->SetDestination(targetChase->transform.position());
            if (!_reversingNow) {
                throttleInput = k;
                brakeInput = 0;
                handbrakeInput = 0;
                if (speed > 30) {
                    throttleInput -= b;
                    brakeInput = b;
                }
            }
            break;
        }
        case NavigationMode::FollowWaypoints: {
            _detectorRadius = 100;
            if (!waypointsContainer) {
                Log::Info("Waypoints Container Couldn't Found!");
                Stop();
                return;
            }
            auto& points = waypointsContainer->waypoints;
            if (points.empty()) {
                Log::Info("Waypoints Container Doesn't Have Any Waypoints!");
                Stop();
                return;
            }
            if (stopAfterLap && lap >= stopLap) {
                Stop();
                return;
            }
            const int count = static_cast<int>(points.size());
            if (currentWaypointIndex < 0 || currentWaypointIndex >= count) currentWaypointIndex = 0;
            Tarn_Waypoint* w = points[static_cast<size_t>(currentWaypointIndex)].Get();
            if (!w) {  // a destroyed point: move on to the next
                currentWaypointIndex = (currentWaypointIndex + 1) % count;
                Stop();
                return;
            }
            if (!_navigator->hasPath()) _navigator->SetDestination(w->transform()->position());
            const float d = Flat(transform()->position(), w->transform()->position());
            if (d > 0 && d < static_cast<float>(nextWaypointPassDistance)) {
                ++currentWaypointIndex;
                ++totalWaypointPassed;
                if (currentWaypointIndex >= count) {
                    currentWaypointIndex = 0;
                    ++lap;
                }
                Tarn_Waypoint* next = points[static_cast<size_t>(currentWaypointIndex)].Get();
                if (next && _navigator->isOnNavMesh())
                    _navigator->SetDestination(next->transform()->position());
            }
            if (!_reversingNow) {
                // The zone of approach grows with speed: a pass distance of 20 becomes 40 at 60
                // km/h. Inside it, 1 km/h below the target speed is enough for full k and 1 above
                // for full brake.
                const bool near = d < speed / 30 * static_cast<float>(nextWaypointPassDistance);
                throttleInput = k * (near ? Clamp01(w->targetSpeed - speed) : 1.0f);
                brakeInput = near ? Clamp01(speed - w->targetSpeed) : 0.0f;
                handbrakeInput = 0;
                if (speed > 30) {
                    throttleInput -= b;
                    brakeInput += b;
                }
            }
            break;
        }
    }
    if (cornerSpeed > 0 && navigationMode != NavigationMode::FollowWaypoints && !_reversingNow)
        CornerBrake(speed);
    // Something in the lane ahead: ease off and brake harder the closer it is.
    if (_frontHit >= 0 && !_reversingNow && brakeRayLength > 0) {
        // With brakeRayLength 20 a hit at 12 gives f = 0.5: throttle at most 0.25, brake at least
        // 0.5. From 2 m inwards f is 0, which means full brake.
        const float f = Clamp01((_frontHit - 2.0f) / brakeRayLength);
        throttleInput = std::min(throttleInput, f * 0.5f);
        if (speed > 3) brakeInput = std::max(brakeInput, 1 - f);
    }
    Tarn_AIBrakeZone* zone = targetBrake.Get();
    if (zone && Flat(transform()->position(), zone->transform()->position()) < zone->distance &&
        speed > zone->targetSpeed) {
        throttleInput = 0;
        brakeInput = 1;
    }
    float steer = ignoreWaypointNow ? _rayInput : a + _rayInput;
    steerInput = std::clamp(steer, -1.0f, 1.0f) * static_cast<float>(car->direction);
    throttleInput = Clamp01(throttleInput);
    brakeInput = Clamp01(brakeInput);
    handbrakeInput = Clamp01(handbrakeInput);
    // A stuck car asks for full brake on purpose: once the car's direction is no longer 1, FeedRCC
    // passes the brake on as throttle, and it drives backwards.
    if (_reversingNow) {
        handbrakeInput = 0;
        throttleInput = 0;
        brakeInput = 1;
    } else if (brakeInput >= 0.5f && speed < 5) {
        // Slow and braking hard, the car is held by the handbrake instead. Reversing has its own
        // branch above, since this swap would take away the brake it depends on.
        brakeInput = 0;
        handbrakeInput = 1;
    }
}

void AICarController::CheckReset() {
    if (FollowClose()) {
        _reversingNow = false;
        _resetTime = 0;
        return;
    }
    const float speed = carController->speed;
    // Slow time adds up, and speeds between 5 and 25 km/h do not clear it. Two seconds start the
    // reverse, and it ends at four or as soon as 25 km/h is reached.
    if (speed <= 5 && carController->localForwardVelocity() <= 1) _resetTime += Time::fixedDeltaTime();
    if (_resetTime >= 2) _reversingNow = true;
    if (_resetTime >= 4 || speed >= 25) {
        _reversingNow = false;
        _resetTime = 0;
    }
}

void AICarController::FeedRCC() {
    Tarn_CarController* car = carController;
    if (car->changingGear || car->cutGas) {
        car->throttleInput = 0;
        car->brakeInput = 0;
    } else if (car->direction == 1) {
        car->throttleInput = Clamp01(throttleInput);
        car->brakeInput = Clamp01(brakeInput);
    } else {
        car->throttleInput = Clamp01(brakeInput);
        car->brakeInput = Clamp01(throttleInput);
    }
    // With a 0.02 s step, 0.4 of the remaining difference is closed each time; the clamp keeps
    // steps longer than 0.05 s from overshooting.
    if (smoothedSteer)
        car->steerInput += (steerInput - car->steerInput) * Clamp01(Time::fixedDeltaTime() * 20);
    else
        car->steerInput = steerInput;
    car->handbrakeInput = handbrakeInput;
}

void AICars::ActivateCars() {
    // canControl is tested at the top of Update and FixedUpdate, so until it is true an AI car
    // neither looks for targets nor drives. Empty references are skipped.
    for (auto& c : _aiCars)
        if (Tarn_CarController* car = c.Get()) car->canControl = true;
}

}  // namespace TarnGame
