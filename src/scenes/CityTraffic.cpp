/*
 * Turns the map's authored loops into closed rings of waypoints, puts a brake zone on each road
 * crossing and spawns AI cars spread along the rings. Loop corners become stepped points, the
 * points become waypoint objects in a container, and each car gets its ring's container plus the
 * index of the waypoint it drives to first. Routes and containers are two lists sharing one index,
 * so they must grow together. A small component on these cars watches for a standstill and moves
 * the car back along its ring. The chaser is separate: it gets no ring and follows a tagged
 * target.
 */
#include "scenes/CityTraffic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "levels/CityMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/nav/DetourNavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/AICarController.h"
#include "vehicle/AIWaypointsContainer.h"
#include "vehicle/CarSetup.h"
#include "vehicle/DavIrodu.h"
#include "vehicle/Tarn_AIBrakeZone.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_Waypoint.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;
using Game::CityMap;
using Game::CityTrafficLoop;

namespace {

constexpr float PointSpacing = 30;  // m between waypoints on a straight

struct RoutePoint {
    Vec3 position;
    float speed;  // km/h
};

// The lane corners of a loop, in driving order: clockwise on the inner lane (right turns),
// anticlockwise on the outer one (left turns).
std::vector<Vec3> LoopCorners(const CityMap& m, const CityTrafficLoop& l) {
    const float off = m.LaneOffset();
    const float x0 = m.roadsX[static_cast<size_t>(l.col0)], x1 = m.roadsX[static_cast<size_t>(l.col1) + 1];
    const float z0 = m.roadsZ[static_cast<size_t>(l.row0)], z1 = m.roadsZ[static_cast<size_t>(l.row1) + 1];
    if (l.clockwise)
        return {{x0 + off, 0, z0 + off},
                {x0 + off, 0, z1 - off},
                {x1 - off, 0, z1 - off},
                {x1 - off, 0, z0 + off}};
    return {
        {x0 - off, 0, z0 - off}, {x1 + off, 0, z0 - off}, {x1 + off, 0, z1 + off}, {x0 - off, 0, z1 + off}};
}

// Walks the sides of the loop and drops points at roughly PointSpacing. The result is a ring: the
// last point is corner 0 and leads on to the first one.
std::vector<RoutePoint> LoopPoints(const CityMap& m, const CityTrafficLoop& l) {
    std::vector<Vec3> corners = LoopCorners(m, l);
    std::vector<RoutePoint> out;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec3 a = corners[i], b = corners[(i + 1) % corners.size()];
        const float len = glm::distance(a, b);
        // Rounding keeps the steps of a side equal: 100 m gives 3 steps of 33.3 m. A side shorter
        // than 15 m would round to 0, so the floor of 1 keeps its end corner.
        const int steps = std::max(1, static_cast<int>(std::round(len / PointSpacing)));
        // Starts at 1 because corner a was already added as the last step of the side before it;
        // starting at 0 would put every corner in twice. Only the last step of a side is a corner
        // and takes the corner speed.
        for (int s = 1; s <= steps; ++s)
            out.push_back({glm::mix(a, b, static_cast<float>(s) / static_cast<float>(steps)),
                           s == steps ? m.traffic.cornerSpeed : m.traffic.cruiseSpeed});
    }
    return out;
}

// Includes the closing stretch from the last point back to the first, in line with how the cars
// drive the ring.
float Perimeter(const std::vector<RoutePoint>& pts) {
    float sum = 0;
    for (size_t i = 0; i < pts.size(); ++i)
        sum += glm::distance(pts[i].position, pts[(i + 1) % pts.size()].position);
    return sum;
}

// The last resort against a tangle the stuck reverse cannot undo (two cars wedged nose to
// tail against a kerb or a pole): a car that has not moved a metre in `stuckSeconds` is put
// back on its route at the nearest earlier waypoint with no car within `clearance`, at rest
// and facing along the lane.
class TrafficRecovery : public ComponentT<TrafficRecovery> {
public:
    float stuckSeconds = 15;  // s
    float clearance = 10;     // m
    // Samples the position once per second of fixed time and counts the samples in a row that
    // moved less than a metre. While the car may not be controlled the clock stands still, so a
    // wait before the start does not count as being stuck.
    void FixedUpdate() override {
        auto* ai = gameObject()->GetComponent<AICarController>();
        if (!ai || !ai->carController || !ai->carController->canControl) return;
        _clock += Time::fixedDeltaTime();
        if (_clock < 1) return;
        _clock = 0;
        const Vec3 p = transform()->position();
        // The distance is taken from the previous sample, not from where the standstill began, so
        // a car creeping at under 1 m/s also counts as still. One sample of a metre or more starts
        // the count again.
        _still = glm::length(p - _last) < 1.0f ? _still + 1 : 0;
        _last = p;
        if (_still >= stuckSeconds) Recover(ai);
    }

private:
    // Walks back along the ring from the waypoint the car is heading for and takes the first free
    // one. If none is free nothing changes and _still keeps its value, so the next sample tries
    // again as long as the car has not moved.
    void Recover(AICarController* ai) {
        AIWaypointsContainer* route = ai->waypointsContainer;
        if (!route || route->waypoints.size() < 2) return;
        const int n = static_cast<int>(route->waypoints.size());
        std::vector<Vec3> others;
        for (AICarController* o : Runtime::Get().FindObjectsOfType<AICarController>())
            if (o != ai) others.push_back(o->transform()->position());
        if (GameObject* player = Runtime::Get().FindWithTag("Player"))
            others.push_back(player->transform.position());
        for (int back = 1; back < n; ++back) {
            // Adding n before the second % keeps the index positive, as % of a negative number is
            // negative in C++. With n = 10, current index 2 and back = 3, the steps are -1, 9, 9.
            const int i = ((ai->currentWaypointIndex - back) % n + n) % n;
            Tarn_Waypoint* from = route->waypoints[static_cast<size_t>(i)].Get();
            Tarn_Waypoint* to = route->waypoints[static_cast<size_t>((i + 1) % n)].Get();
            if (!from || !to) continue;
            const Vec3 at = from->transform()->position();
            if (std::any_of(others.begin(), others.end(),
                            [&](const Vec3& o) { return glm::distance(o, at) < clearance; }))
                continue;
            // Yaw is measured from +z towards +x, hence atan2(x, z): a lane heading +x gives 90
            // degrees. The height difference is dropped so that the car is set down level.
            Vec3 dir = to->transform()->position() - at;
            dir.y = 0;
            const Quat rot(glm::radians(Vec3(0, glm::degrees(std::atan2(dir.x, dir.z)), 0)));
            if (auto* body = gameObject()->GetComponent<Rigidbody>()) {
                body->SetPosition(at + Vec3(0, 0.3f, 0));
                body->SetRotation(rot);
                // Both velocities are cleared, or the car would carry the motion of the tangle
                // into its new place.
                body->SetVelocity(Vec3(0));
                body->SetAngularVelocity(Vec3(0));
            }
            // The car stands on waypoint i, so it must aim at the one after it; the old index
            // could lie several waypoints ahead and make it cut across the ring.
            ai->currentWaypointIndex = (i + 1) % n;
            Log::Info(gameObject()->name + " was stuck; put back on its route at waypoint " +
                      std::to_string(i));
            _still = 0;
            return;
        }
    }
    float _clock = 0;
    int _still = 0;  // whole seconds without a metre of travel
    Vec3 _last{0};
};

}  // namespace

std::vector<AICarController*> BuildCityTraffic(const CityMap& m, GameObject* parent, int carCount) {
    std::vector<AICarController*> cars;
    const int wanted = carCount < 0 ? m.traffic.cars : carCount;
    GameObject* trafficRoot = GameObject::Create("Traffic", parent);

    // A brake zone on every junction.
    GameObject* zonesGo = GameObject::Create("BrakeZones", trafficRoot);
    auto* zones = zonesGo->AddComponent<Tarn_AIBrakeZonesContainer>();
    for (float x : m.roadsX)
        for (float z : m.roadsZ) {
            GameObject* go = GameObject::Create("Junction", zonesGo);
            go->transform.SetPosition({x, 0, z});
            auto* zone = go->AddComponent<Tarn_AIBrakeZone>();
            zone->targetSpeed = m.traffic.junctionSpeed;
            zone->distance = m.traffic.junctionZone;
            zones->brakeZones.push_back(&go->transform);
        }
    zones->Awake();

    // routes[r] and containers[r] describe the same loop; the spawning below relies on that.
    std::vector<std::vector<RoutePoint>> routes;
    std::vector<AIWaypointsContainer*> containers;
    float total = 0;
    for (size_t i = 0; i < m.traffic.loops.size(); ++i) {
        routes.push_back(LoopPoints(m, m.traffic.loops[i]));
        GameObject* go = GameObject::Create("Route" + std::to_string(i), trafficRoot);
        auto* container = go->AddComponent<AIWaypointsContainer>();
        int n = 0;
        for (const RoutePoint& p : routes.back()) {
            GameObject* w = GameObject::Create("Waypoint" + std::to_string(n++), go);
            w->transform.SetPosition(p.position);
            w->AddComponent<Tarn_Waypoint>()->targetSpeed = p.speed;
        }
        container->Collect();
        containers.push_back(container);
        total += Perimeter(routes.back());
    }
    // Routes and zones are already in place here, so a count of 0 gives a city with roads prepared
    // for traffic but no cars.
    if (wanted <= 0 || routes.empty()) return cars;

    CarRoster roster = CarRoster::LoadDefault();
    std::vector<CarSetup> setups;
    for (const std::string& f : roster.files) setups.push_back(CarSetup::LoadFromFile(f));
    // An empty roster falls back to one default setup, so the random pick below has an entry to
    // choose.
    if (setups.empty()) setups.emplace_back();
    static const Color paints[] = {
        {0.8f, 0.8f, 0.82f, 1},  {0.12f, 0.2f, 0.5f, 1}, {0.55f, 0.08f, 0.08f, 1}, {0.15f, 0.15f, 0.16f, 1},
        {0.92f, 0.92f, 0.9f, 1}, {0.1f, 0.4f, 0.25f, 1}, {0.85f, 0.65f, 0.1f, 1}};
    // The offset keeps these draws apart from those of the city geometry, which is seeded with
    // m.seed itself.
    Rng rng(m.seed + 101);
    const Vec3 spawn = m.spawn.position;
    // Cars per route by length; each route's cars evenly spaced along it.
    int placed = 0;
    for (size_t r = 0; r < routes.size() && placed < wanted; ++r) {
        const auto& pts = routes[r];
        // Each route gets its share of the total length and the last one takes what is left, which
        // absorbs the rounding. For 10 cars on rings of 1200 m and 800 m that is 6 and then 4. A
        // failed spawn does not raise `placed`, so its car also passes to the last route.
        int n = r + 1 == routes.size() ? wanted - placed
                                       : static_cast<int>(std::round(wanted * Perimeter(pts) / total));
        n = std::min(n, wanted - placed);
        // Whole waypoints between neighbours: 40 points and 6 cars give a stride of 6, with the
        // remainder left as a wider gap at the end. The inner max avoids dividing by zero when a
        // short route's share rounds to 0.
        const int stride = std::max(1, static_cast<int>(pts.size()) / std::max(1, n));
        for (int k = 0, idx = static_cast<int>(rng.Range(0, static_cast<int>(pts.size()))); k < n;
             ++k, idx += stride) {
            const int i = idx % static_cast<int>(pts.size());
            const int next = (i + 1) % static_cast<int>(pts.size());
            // Half way between two points, facing along the lane.
            Vec3 a = pts[static_cast<size_t>(i)].position, b = pts[static_cast<size_t>(next)].position;
            Vec3 pos = glm::mix(a, b, 0.5f);
            if (glm::distance(pos, spawn) < 30) pos = glm::mix(a, b, 0.05f);
            Vec3 dir = glm::normalize(b - a);
            float yaw = glm::degrees(std::atan2(dir.x, dir.z));
            CarSetup setup = setups[static_cast<size_t>(rng.Range(0, static_cast<int>(setups.size())))];
            setup.paint = paints[rng.Range(0, 7)];
            Tarn_CarController* car = DavIrodu::SpawnCar(
                setup, pos + Vec3(0, 0.3f, 0), Quat(glm::radians(Vec3(0, yaw, 0))), false, true, true);
            if (!car) continue;
            GameObject* go = car->gameObject();
            go->name = "AICar" + std::to_string(placed);
            go->tag = "AI";  // a root of its own: the obstacle rays tell cars apart by their roots
            auto* ai = go->AddComponent<AICarController>();
            ai->waypointsContainer = containers[r];
            // The car stands between points i and next, facing next, so next is its first target;
            // i would be behind it.
            ai->currentWaypointIndex = next;
            ai->nextWaypointPassDistance = 6;
            ai->raycastLength = 4;
            ai->raycastAngle = 30;
            ai->brakeRayLength = 14;
            ai->limitSpeed = true;
            // Set a little above the speed the straight waypoints ask for, so the cap does not
            // hold a car below its cruise speed.
            ai->maximumSpeed = m.traffic.cruiseSpeed + 10;
            go->AddComponent<TrafficRecovery>();
            cars.push_back(ai);
            ++placed;
        }
    }
    Log::Info("City traffic: " + std::to_string(cars.size()) + " AI cars on " +
              std::to_string(routes.size()) + " routes");
    return cars;
}

// Uses the first roster entry, or a default setup when there is none, and returns null if the car
// cannot be spawned. No TrafficRecovery is added, since that needs a waypoint route to put a car
// back on.
AICarController* SpawnCityChaser(const CityMap& m, std::shared_ptr<const NavMesh> nav,
                                 const DetourNavAgentSettings& agent) {
    CarRoster roster = CarRoster::LoadDefault();
    CarSetup setup = roster.files.empty() ? CarSetup{} : CarSetup::LoadFromFile(roster.files.front());
    setup.paint = Color(0.08f, 0.12f, 0.35f, 1);
    const Quat rot(glm::radians(Vec3(0, m.spawn.yaw, 0)));
    // The offset is turned by the spawn's yaw, so the car stands 25 m behind the player whichever
    // way the spawn faces: at yaw 90 it is 25 m towards -x.
    const Vec3 at = m.spawn.position + rot * Vec3(0, 0.3f, -25);
    Tarn_CarController* car = DavIrodu::SpawnCar(setup, at, rot, false, true, true);
    if (!car) return nullptr;
    car->gameObject()->name = "PoliceCar";
    car->gameObject()->tag = "AI";
    auto* ai = car->gameObject()->AddComponent<AICarController>();
    ai->navigationMode = NavigationMode::FollowTarget;
    ai->targetTag = "Player";
    ai->stopFollowDistance = 15;
    ai->raycastLength = 4;
    ai->brakeRayLength = 10;
    ai->limitSpeed = true;
    ai->maximumSpeed = 90;
    ai->cornerSpeed = 25;
    if (nav) ai->SetNavigator(std::make_unique<DetourNavAgent>(std::move(nav), agent));
    return ai;
}

}  // namespace TarnGame::Scenes
