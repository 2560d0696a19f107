#pragma once
// What the sections of bench_vehicle_physics share: the step and run counts, the ground (flat
// box or bumpy height field, ours and Bullet's alike), the 10-wide starting grid, the result of
// one run, the state hash, and a Bullet world of btRaycastVehicle rigs built from a RaycastRig
// (chassis box, mass, centre of mass, wheel layout and suspension) so every section's baseline
// is set up the same way.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "BenchReport.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/TerrainCollider.h"

namespace VehicleBench {

using TarnEngine::Vec3;

constexpr int kSteps = 3000;
constexpr int kRuns = 3;
constexpr float kDt = 0.02f;

// Ground: a 1200 m square, room for 200 cars; the bumpy one is a height field with 2 m cells and
// bumps of 0..0.3 m about 14 m apart.
constexpr int kRes = 601;
constexpr float kGroundSize = 1200, kBumpTop = 0.3f;
constexpr int kGridWidth = 20;  // cars per row
constexpr int kMaxCars = 200;   // the grid's capacity on this ground
constexpr float kSpacing = 55;  // m between cars in the grid: circles never meet

struct Scenario {
    int cars;
    bool bumpy;
};

// What one run of one contender reports.
struct Result {
    double usPerCarStep = 0;
    double meanKmh = 0;
    int upright = 0;
    std::uint64_t hash = 0;
};

inline std::vector<float> Bumps() {  // 0..1 of a 1 m tall terrain, row by row along z
    std::vector<float> h(static_cast<size_t>(kRes) * kRes);
    for (int z = 0; z < kRes; ++z)
        for (int x = 0; x < kRes; ++x)
            h[static_cast<size_t>(z) * kRes + x] =
                0.5f * kBumpTop * (1 + std::sin(x * 0.9f) * std::cos(z * 0.7f));
    return h;
}

// Car `car`'s place in the grid (centred on the ground), `height` m above the ground's base.
inline Vec3 GridSpot(int car, float height) {
    constexpr float rows = (kMaxCars + kGridWidth - 1) / kGridWidth;
    return {(car % kGridWidth - (kGridWidth - 1) / 2.0f) * kSpacing, height,
            (car / kGridWidth - (rows - 1) / 2.0f) * kSpacing};
}

// FNV-1a over float bits, as the physics system hashes its state.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Mix(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    }
};

// Timings are the CPU time of the running thread, not the wall clock: on a shared, loaded
// machine the wall clock also counts the time spent waiting for a core, which has nothing to do
// with either contender (on an idle machine the two agree).
struct CpuTime {
    double micros;
};
inline CpuTime CpuNow() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return {static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3};
}
inline double MicrosSince(CpuTime start) {
    return CpuNow().micros - start.micros;
}

// The scenario's ground in our physics, with `material` on it (null: the default).
inline void BuildOurGround(bool bumpy, std::shared_ptr<TarnEngine::PhysicMaterial> material = nullptr) {
    using namespace TarnEngine;
    Collider* collider = nullptr;
    if (bumpy) {
        GameObject* t = GameObject::Create("Terrain");
        t->transform.SetPosition({-kGroundSize / 2, 0, -kGroundSize / 2});
        auto data = std::make_shared<TerrainData>();
        data->size = {kGroundSize, 1, kGroundSize};
        data->SetHeights(kRes, Bumps());
        auto* tc = t->AddComponent<TerrainCollider>();
        tc->SetTerrainData(data);
        collider = tc;
    } else {
        GameObject* g = GameObject::Create("Ground");
        g->transform.SetPosition({0, -0.5f, 0});
        auto* box = g->AddComponent<BoxCollider>();
        box->SetSize({kGroundSize, 1, kGroundSize});
        collider = box;
    }
    if (material) collider->SetSharedMaterial(std::move(material));
}

// One btRaycastVehicle rig, in the car's frame (+z forward, +y up). Wheels are FL FR RL RR; an
// anchor is the top of the wheel's suspension travel, the wheel centre hangs up to `travel`
// below it.
struct RaycastRig {
    float mass = 0;        // kg
    Vec3 chassisHalf{};    // m, half extents of the chassis box
    Vec3 chassisCentre{};  // m
    Vec3 com{};            // m, centre of mass
    std::array<Vec3, 4> wheelAnchors{};
    float radius = 0, travel = 0;  // m
    float spring = 0, damper = 0;  // per wheel: N/m, N·s/m
    float frictionSlip = 1;        // Bullet's tyre grip coefficient
};

// A Bullet world holding the scenario's ground and one rig per car, the car frame's origin of
// car c at start(c), unrotated. The body frame sits at the centre of mass, the box off it, the
// inertia taken about that point.
class BulletRigWorld {
public:
    template <class StartFn>
    BulletRigWorld(const RaycastRig& rig, const Scenario& sc, StartFn start)
        : _dispatcher(&_config),
          _world(&_dispatcher, &_broadphase, &_solver, &_config),
          _heights(Bumps()),
          _chassisBox(btVector3(rig.chassisHalf.x, rig.chassisHalf.y, rig.chassisHalf.z)),
          _raycaster(&_world) {
        _world.setGravity(btVector3(0, -9.81f, 0));
        btTransform groundAt;
        groundAt.setIdentity();
        if (sc.bumpy) {
            // Bullet centres a height field between its lowest and highest value: 0..1 m here.
            auto hf = std::make_unique<btHeightfieldTerrainShape>(kRes, kRes, _heights.data(), 1.0f, 0.0f,
                                                                  1.0f, 1, PHY_FLOAT, false);
            hf->setLocalScaling(btVector3(kGroundSize / (kRes - 1), 1, kGroundSize / (kRes - 1)));
            _groundShape = std::move(hf);
            groundAt.setOrigin(btVector3(0, 0.5f, 0));
        } else {
            _groundShape = std::make_unique<btBoxShape>(btVector3(kGroundSize / 2, 0.5f, kGroundSize / 2));
            groundAt.setOrigin(btVector3(0, -0.5f, 0));
        }
        _ground = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, nullptr, _groundShape.get()));
        _ground->setWorldTransform(groundAt);
        _world.addRigidBody(_ground.get());

        const Vec3 box = rig.chassisCentre - rig.com;
        _chassis.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(box.x, box.y, box.z)),
                               &_chassisBox);
        btVector3 inertia;
        _chassisBox.calculateLocalInertia(rig.mass, inertia);
        inertia += btVector3(rig.mass * box.y * box.y + rig.mass * box.z * box.z,
                             rig.mass * box.x * box.x + rig.mass * box.z * box.z,
                             rig.mass * box.x * box.x + rig.mass * box.y * box.y);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = rig.spring / rig.mass;  // Bullet multiplies these by the chassis mass
        tuning.m_suspensionDamping = rig.damper / rig.mass;
        tuning.m_suspensionCompression = rig.damper / rig.mass;
        tuning.m_maxSuspensionTravelCm = rig.travel * 100;
        tuning.m_frictionSlip = rig.frictionSlip;
        tuning.m_maxSuspensionForce = 1e6f;
        for (int c = 0; c < sc.cars; ++c) {
            const Vec3 p = start(c);
            btRigidBody::btRigidBodyConstructionInfo ci(rig.mass, nullptr, &_chassis, inertia);
            ci.m_startWorldTransform = btTransform(
                btQuaternion::getIdentity(), btVector3(p.x + rig.com.x, p.y + rig.com.y, p.z + rig.com.z));
            auto body = std::make_unique<btRigidBody>(ci);
            body->setActivationState(DISABLE_DEACTIVATION);
            _world.addRigidBody(body.get());
            auto v = std::make_unique<btRaycastVehicle>(tuning, body.get(), &_raycaster);
            v->setCoordinateSystem(0, 1, 2);
            for (int i = 0; i < 4; ++i) {
                const Vec3 w = rig.wheelAnchors[static_cast<size_t>(i)] - rig.com;
                btWheelInfo& info = v->addWheel(btVector3(w.x, w.y, w.z), btVector3(0, -1, 0),
                                                btVector3(-1, 0, 0), rig.travel, rig.radius, tuning, i < 2);
                info.m_rollInfluence = 1.0f;  // forces at the contact, as ours
            }
            _world.addVehicle(v.get());
            bodies.push_back(std::move(body));
            vehicles.push_back(std::move(v));
        }
    }
    BulletRigWorld(const BulletRigWorld&) = delete;
    BulletRigWorld& operator=(const BulletRigWorld&) = delete;
    ~BulletRigWorld() {
        for (auto& v : vehicles) _world.removeVehicle(v.get());
        for (auto& b : bodies) _world.removeRigidBody(b.get());
        _world.removeRigidBody(_ground.get());
    }

    void Step() { _world.stepSimulation(kDt, 0, kDt); }

    // The run's result after kSteps timed steps that took `micros` µs: the cost per car-step,
    // mean speed, upright count and the hash of every body's pose and velocities, then every
    // wheel's last spin step.
    Result Outcome(double micros) const {
        Result r;
        const double cars = static_cast<double>(bodies.size());
        r.usPerCarStep = micros / (kSteps * cars);
        Hasher h;
        for (const auto& b : bodies) {
            const btTransform& t = b->getWorldTransform();
            for (int i = 0; i < 3; ++i) h.Mix(t.getOrigin()[i]);
            btQuaternion q = t.getRotation();
            for (int i = 0; i < 4; ++i) h.Mix(q[i]);
            for (int i = 0; i < 3; ++i) h.Mix(b->getLinearVelocity()[i]);
            for (int i = 0; i < 3; ++i) h.Mix(b->getAngularVelocity()[i]);
            r.meanKmh += b->getLinearVelocity().length() * 3.6 / cars;
            r.upright += t.getBasis().getColumn(1).y() > 0.5f;
        }
        for (const auto& v : vehicles)
            for (int i = 0; i < v->getNumWheels(); ++i) h.Mix(v->getWheelInfo(i).m_deltaRotation);
        r.hash = h.h;
        return r;
    }

private:
    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    std::vector<float> _heights;
    std::unique_ptr<btCollisionShape> _groundShape;
    std::unique_ptr<btRigidBody> _ground;
    btBoxShape _chassisBox;
    btCompoundShape _chassis;
    btDefaultVehicleRaycaster _raycaster;

public:
    std::vector<std::unique_ptr<btRigidBody>> bodies;  // one per car, in car order
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
};

}  // namespace VehicleBench
