// The AI driver on a flat slab: the speed factor, an obstacle ray steering away, a blocked car
// backing up and driving on, a looped route counting laps, and a missing route holding still.
#include <gtest/gtest.h>

#include "vehicle/AICarController.h"
#include "vehicle/AIWaypointsContainer.h"
#include "vehicle/Tarn_Waypoint.h"
#include "vehicle/VehicleFixture.h"

using namespace TarnTest;

namespace {

AIWaypointsContainer* Route(const std::vector<Vec3>& points, float speed) {
    GameObject* go = GameObject::Create("Route");
    auto* c = go->AddComponent<AIWaypointsContainer>();
    for (const Vec3& p : points) {
        GameObject* w = GameObject::Create("Waypoint", go);
        w->transform.SetPosition(p);
        w->AddComponent<Tarn_Waypoint>()->targetSpeed = speed;
    }
    c->Collect();
    return c;
}

TEST(AICarController, SpeedFactorIsFullUpToNinetyPercentAndNoneAtTheLimit) {
    const struct { float speed, factor; } cases[] = {{0, 1}, {90, 1}, {95, 0.5f}, {100, 0}, {120, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(AICarController::SpeedFactor(c.speed, 100), c.factor, 1e-4f) << c.speed;
    EXPECT_FLOAT_EQ(AICarController::GetPathLength({{0, 0, 0}, {3, 0, 4}, {3, 0, 10}}), 11);
    EXPECT_FLOAT_EQ(AICarController::GetPathLength({{0, 0, 0}}), 0);
    EXPECT_FLOAT_EQ(AICarController::GetPathLength({{0, 0, 0}, {3, 0, 4}}, false), 0);
}

TEST(AICarController, FollowModeBrakesAcrossAStopZoneThatGrowsWithSpeed) {
    // stopFollowDistance 15 m: the zone is 15 m at rest and 75 m from 50 km/h on.
    const struct {
        float L, speed, b, throttle, brake;
    } cases[] = {
        {30, 0, 0, 1, 0},             // outside the zone at rest
        {14, 0, 0, 0.6f, 0.333f},     // creeping up inside it
        {10, 0, 0, 0, 1},             // held
        {80, 50, 0, 1, 0},            // outside the grown zone
        {70, 50, 0, 0.6f, 0.333f},    // lifting off 70 m short (at 15 m alone it kept full throttle here)
        {60, 50, 0, 0, 1},            // full brake from 4/5 of the zone
        {74, 100, 0, 0.92f, 0.067f},  // the zone stops growing at 50 km/h
        {100, 40, 0.2f, 0.8f, 0.2f},  // a corner above 30 km/h eases off
        {14.9f, 0, 0, 0.96f, 0},      // a brake under 0.05 is none
    };
    for (const auto& c : cases) {
        const auto p = AICarController::FollowPedals(c.L, c.speed, 15, 1, c.b);
        EXPECT_NEAR(p.throttle, c.throttle, 0.01f) << c.L << " m at " << c.speed;
        EXPECT_NEAR(p.brake, c.brake, 0.01f) << c.L << " m at " << c.speed;
    }
}

TEST(AICarController, LoopsItsRouteAndCountsLaps) {
    VehicleWorld w;
    // A 60 m x 60 m square, driven clockwise from its south-west corner.
    auto* route = Route({{0, 0, 60}, {60, 0, 60}, {60, 0, 0}, {0, 0, 0}}, 30);
    Tarn_CarController* car = w.Spawn("hatchback", Vec3(0, 0.05f, 5));
    auto* ai = car->gameObject()->AddComponent<AICarController>();
    ai->waypointsContainer = route;
    ai->nextWaypointPassDistance = 8;
    ASSERT_TRUE(w.Until([&] { return ai->lap >= 1; }, 90));
    EXPECT_GE(ai->totalWaypointPassed, 4);
    EXPECT_EQ(ai->currentWaypointIndex, 0);
}

TEST(AICarController, WithoutARouteItLogsAndHolds) {
    VehicleWorld w;
    LogCapture logs;
    Tarn_CarController* car = w.Spawn();
    auto* ai = car->gameObject()->AddComponent<AICarController>();
    w.Seconds(1);
    EXPECT_TRUE(logs.Contains("Waypoints Container Couldn't Found!"));
    EXPECT_FLOAT_EQ(ai->handbrakeInput, 1);
    EXPECT_FLOAT_EQ(ai->throttleInput, 0);
    auto* empty = Route({}, 30);
    ai->waypointsContainer = empty;
    w.Seconds(0.2);
    EXPECT_TRUE(logs.Contains("Waypoints Container Doesn't Have Any Waypoints!"));
    EXPECT_LT(car->speed, 1);
}

TEST(AICarController, ABlockedCarBacksUpThenDrivesOn) {
    VehicleWorld w;
    // A wall across the lane 6 m ahead, a waypoint beyond it.
    w.Slab("Wall", "Asphalt", Vec3(20, 1, 30), Vec3(12, 2, 1));
    auto* route = Route({{20, 0, 80}, {20, 0, 120}}, 40);
    Tarn_CarController* car = w.Spawn("hatchback", Vec3(20, 0.05f, 24));
    auto* ai = car->gameObject()->AddComponent<AICarController>();
    ai->waypointsContainer = route;
    ai->useRaycasts = false;  // only the stuck logic frees it
    ASSERT_TRUE(w.Until([&] { return ai->reversingNow(); }, 20));
    EXPECT_GE(ai->resetTime(), 2.0f);
    // While reversing the steering is mirrored and the car rolls backward.
    EXPECT_TRUE(w.Until([&] { return car->localForwardVelocity() < -0.5f; }, 3));
    ASSERT_TRUE(w.Until([&] { return !ai->reversingNow(); }, 4));
    EXPECT_FLOAT_EQ(ai->resetTime(), 0);
}

TEST(AICarController, AnOuterRayOnAnObstacleSteersAway) {
    VehicleWorld w;
    auto* route = Route({{20, 0, 200}}, 40);
    Tarn_CarController* car = w.Spawn("hatchback", Vec3(20, 0.05f, 20));
    auto* ai = car->gameObject()->AddComponent<AICarController>();
    ai->waypointsContainer = route;
    // A post ahead-right of the car, in reach of the +30 degree ray only.
    const float frontZ = car->allWheelColliders().front()->transform()->localPosition().z;
    const Vec3 origin = car->transform()->position() + Vec3(0, ai->raycastHeight, frontZ);
    const Vec3 at = origin + Vec3(std::sin(glm::radians(30.0f)), 0, std::cos(glm::radians(30.0f))) * 1.0f;
    w.Slab("Post", "Asphalt", at, Vec3(0.2f, 3, 0.2f));
    w.Frames(3);
    // One ray at 1 m of 3: 1 - 1/3 to the left, enough to override the path.
    EXPECT_NEAR(ai->rayInput(), -(1 - (1.0f - 0.1f) / 3), 0.08f);
    EXPECT_TRUE(ai->ignoreWaypointNow);
    EXPECT_LT(ai->steerInput, 0);
}

}  // namespace
