// Our wheel collider against Bullet's btRaycastVehicle: the same chassis, mass and wheel
// layout, on flat ground and on a bumpy height field, for 1, 10 and 50 cars and 3000 steps of
// 0.02 s. Prints microseconds per car-step for both, their ratio, the final mean speed of each
// (a sanity check that both actually drove) and our final state hash.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"

using namespace TarnEngine;

namespace {

constexpr int kSteps = 3000;
constexpr float kDt = 0.02f, kMass = 1500, kRadius = 0.35f, kTravel = 0.2f;
constexpr float kSpring = 35000, kDamper = 4500, kTorque = 300;
const Vec3 kWheelAt[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
const Vec3 kChassisHalf{0.9f, 0.25f, 2.1f};
const float kChassisY = 0.45f, kComY = 0.2f;
constexpr int kRes = 257;
constexpr float kTerrainSize = 1024;
constexpr float kSpacing = 60;  // m between cars, so the circles they drive never meet

// Gentle bumps, 0..0.3 m, as heights 0..1 of a 1 m tall terrain.
std::vector<float> Bumps() {
    std::vector<float> h(static_cast<size_t>(kRes) * kRes);
    for (int z = 0; z < kRes; ++z)
        for (int x = 0; x < kRes; ++x)
            h[static_cast<size_t>(z) * kRes + x] = 0.15f + 0.15f * std::sin(x * 0.9f) * std::cos(z * 0.7f);
    return h;
}

// Circles of about 20 m radius with a weave: the cars stay on the ground and keep turning.
float Steer(int step, int car) { return 7.0f + 3.0f * std::sin(step * 0.01f + car); }

double Ours(int cars, bool bumpy, std::uint64_t& hash, double& kmh) {
    Runtime runtime;
    PhysicsSystem physics;
    runtime.AddSystem(&physics);
    float groundTop = 0;
    if (bumpy) {
        GameObject* t = GameObject::Create("Terrain");
        t->transform.SetPosition({-kTerrainSize / 2, 0, -kTerrainSize / 2});
        auto data = std::make_shared<TerrainData>();
        data->size = {kTerrainSize, 1, kTerrainSize};
        data->SetHeights(kRes, Bumps());
        t->AddComponent<TerrainCollider>()->SetTerrainData(data);
        groundTop = 0.35f;
    } else {
        GameObject* g = GameObject::Create("Ground");
        g->transform.SetPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider>()->SetSize({kTerrainSize, 1, kTerrainSize});
    }
    std::vector<WheelCollider*> wheels;
    for (int c = 0; c < cars; ++c) {
        GameObject* car = GameObject::Create("Car");
        car->transform.SetPosition({(c % 10 - 4.5f) * kSpacing, groundTop + 0.5f, (c / 10 - 2) * kSpacing});
        auto* rb = car->AddComponent<Rigidbody>();
        rb->SetMass(kMass);
        rb->SetCenterOfMass({0, kComY, 0});
        GameObject* chassis = GameObject::Create("Chassis", car);
        chassis->transform.SetLocalPosition({0, kChassisY, 0});
        chassis->AddComponent<BoxCollider>()->SetSize(kChassisHalf * 2.0f);
        for (const Vec3& at : kWheelAt) {
            GameObject* w = GameObject::Create("Wheel", car);
            w->transform.SetLocalPosition(at);
            auto* wc = w->AddComponent<WheelCollider>();
            wc->radius = kRadius;
            wc->suspensionDistance = kTravel;
            wc->suspensionSpring = {kSpring, kDamper, 0.5f};
            wheels.push_back(wc);
        }
    }
    auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < kSteps; ++s) {
        for (int c = 0; c < cars; ++c) {
            WheelCollider** w = &wheels[static_cast<size_t>(c) * 4];
            w[0]->steerAngle = w[1]->steerAngle = Steer(s, c);
            w[2]->motorTorque = w[3]->motorTorque = kTorque;
        }
        runtime.Frame(kDt);
    }
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    hash = physics.StateHash();
    kmh = 0;
    for (auto* rb : runtime.FindObjectsOfType<Rigidbody>()) kmh += glm::length(rb->velocity()) * 3.6 / cars;
    return us / (static_cast<double>(kSteps) * cars);
}

double BulletRaycastVehicle(int cars, bool bumpy, double& kmh) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    std::vector<float> heights = Bumps();
    std::unique_ptr<btCollisionShape> groundShape;
    btTransform groundAt;
    groundAt.setIdentity();
    float groundTop = 0;
    if (bumpy) {
        auto hf = std::make_unique<btHeightfieldTerrainShape>(kRes, kRes, heights.data(), 1.0f, 0.0f, 1.0f, 1, PHY_FLOAT, false);
        hf->setLocalScaling(btVector3(kTerrainSize / (kRes - 1), 1, kTerrainSize / (kRes - 1)));
        groundShape = std::move(hf);
        groundAt.setOrigin(btVector3(0, 0.5f, 0));
        groundTop = 0.35f;
    } else {
        groundShape = std::make_unique<btBoxShape>(btVector3(kTerrainSize / 2, 0.5f, kTerrainSize / 2));
        groundAt.setOrigin(btVector3(0, -0.5f, 0));
    }
    // The raycast vehicle only stands on rigid bodies.
    btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, groundShape.get()));
    ground.setWorldTransform(groundAt);
    world.addRigidBody(&ground);

    btBoxShape chassisBox(btVector3(kChassisHalf.x, kChassisHalf.y, kChassisHalf.z));
    btCompoundShape chassis;
    btTransform local;
    local.setIdentity();
    local.setOrigin(btVector3(0, kChassisY - kComY, 0));  // the body frame sits at the centre of mass
    chassis.addChildShape(local, &chassisBox);
    btVector3 inertia;
    chassisBox.calculateLocalInertia(kMass, inertia);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = kSpring / kMass;  // Bullet scales these by the chassis mass
    tuning.m_suspensionDamping = kDamper / kMass;
    tuning.m_suspensionCompression = kDamper / kMass;
    tuning.m_maxSuspensionTravelCm = kTravel * 100;
    tuning.m_frictionSlip = 1.0f;
    tuning.m_maxSuspensionForce = 1e6f;
    btDefaultVehicleRaycaster raycaster(&world);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    for (int c = 0; c < cars; ++c) {
        btTransform at;
        at.setIdentity();
        at.setOrigin(btVector3((c % 10 - 4.5f) * kSpacing, groundTop + 0.5f + kComY, (c / 10 - 2) * kSpacing));
        btRigidBody::btRigidBodyConstructionInfo ci(kMass, nullptr, &chassis, inertia);
        ci.m_startWorldTransform = at;
        auto body = std::make_unique<btRigidBody>(ci);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        auto v = std::make_unique<btRaycastVehicle>(tuning, body.get(), &raycaster);
        v->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < 4; ++i) {
            const Vec3& p = kWheelAt[i];
            v->addWheel(btVector3(p.x, p.y - kComY, p.z), btVector3(0, -1, 0), btVector3(-1, 0, 0), kTravel, kRadius,
                        tuning, i < 2);
        }
        world.addVehicle(v.get());
        bodies.push_back(std::move(body));
        vehicles.push_back(std::move(v));
    }
    auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < kSteps; ++s) {
        for (int c = 0; c < cars; ++c) {
            btRaycastVehicle& v = *vehicles[static_cast<size_t>(c)];
            float steer = Steer(s, c) * 3.14159265f / 180;
            v.setSteeringValue(steer, 0);
            v.setSteeringValue(steer, 1);
            v.applyEngineForce(kTorque / kRadius, 2);
            v.applyEngineForce(kTorque / kRadius, 3);
        }
        world.stepSimulation(kDt, 0, kDt);
    }
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    kmh = 0;
    for (auto& b : bodies) kmh += b->getLinearVelocity().length() * 3.6 / cars;
    for (auto& v : vehicles) world.removeVehicle(v.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeRigidBody(&ground);
    return us / (static_cast<double>(kSteps) * cars);
}

}  // namespace

int main() {
    std::printf("vehicle physics: %d steps of %.2f s, microseconds per car-step\n", kSteps, kDt);
    std::printf("%-7s %5s %10s %12s %7s %10s %12s  %s\n", "ground", "cars", "ours_us", "raycast_us", "ratio",
                "ours_kmh", "raycast_kmh", "hash");
    for (bool bumpy : {false, true})
        for (int cars : {1, 10, 50}) {
            std::uint64_t hash = 0;
            double oursKmh = 0, bulletKmh = 0;
            double ours = Ours(cars, bumpy, hash, oursKmh);
            double bullet = BulletRaycastVehicle(cars, bumpy, bulletKmh);
            std::printf("%-7s %5d %10.2f %12.2f %7.2f %10.1f %12.1f  %016llx\n", bumpy ? "bumpy" : "flat", cars, ours,
                        bullet, ours / bullet, oursKmh, bulletKmh, static_cast<unsigned long long>(hash));
        }
    return 0;
}
