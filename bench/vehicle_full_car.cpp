// The whole game car against Bullet's btRaycastVehicle on the same flat 640 m track in the same
// run. Subject: the roster hatchback as the game builds it (controller with engine, clutch,
// automatic box, aids, ABS/TCS/ESP, four game wheels on our wheel collider, skidmarks off-screen),
// stepped by the game's own frame loop at one 0.02 s physics step per frame. Baseline: a
// btRaycastVehicle with the same mass, chassis box, wheel layout, radius, travel, spring and
// damper, front-wheel drive with a fixed drive force. Both get the same pedals: 6 s full
// throttle, then a steady left-hand circle at light throttle, for 1000 steps (20 s).
// Printed: microseconds per car-step for both, their ratio, and each side's mean final speed
// and upright count, so a fast but broken car shows.
//   bench_vehicle_full_car [assets-dir]
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/CarFactory.h"
#include "vehicle/CarSpec.h"
#include "vehicle/GroundMaterials.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

constexpr int kSteps = 1000;
constexpr float kDt = 0.02f;
constexpr float kSpacing = 55;  // m between cars in a 10-wide grid
constexpr float kGround = 640;

struct Pedals {
    float throttle, steer;  // 0..1, −1..1
};
Pedals At(int step) { return step * kDt < 6 ? Pedals{1, 0} : Pedals{0.35f, -0.5f}; }

Vec3 StartOf(int c) { return Vec3((c % 10 - 4.5f) * kSpacing, 0.05f, (c / 10 - 2.0f) * kSpacing); }

struct Result {
    double usPerCarStep = 0;
    double meanKmh = 0;
    int upright = 0;
};

double MicrosSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

Result RunGameCars(const CarSpec& spec, int cars) {
    Runtime runtime;
    PhysicsSystem physics;
    runtime.AddSystem(&physics);
    GameObject* g = GameObject::Create("Ground");
    g->transform.SetPosition(Vec3(0, -0.5f, 0));
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize(Vec3(kGround, 1, kGround));
    box->SetSharedMaterial(GroundMaterials::Instance()->Material("Asphalt"));
    std::vector<Tarn_CarController*> all;
    for (int c = 0; c < cars; ++c) all.push_back(CarFactory::Build(spec, StartOf(c), Quaternion::Identity()));
    Tarn_InputFeed::Reset();
    for (int i = 0; i < 50; ++i) runtime.Frame(kDt);  // settle on the springs
    const auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < kSteps; ++s) {
        const Pedals p = At(s);
        Tarn_InputFeed::inputs.throttleInput = p.throttle;
        Tarn_InputFeed::inputs.steerInput = p.steer;
        runtime.Frame(kDt);
    }
    Result r;
    r.usPerCarStep = MicrosSince(start) / (static_cast<double>(kSteps) * cars);
    for (Tarn_CarController* car : all) {
        r.meanKmh += glm::length(car->rigid()->velocity()) * 3.6 / cars;
        r.upright += car->transform()->up().y > 0.5f;
    }
    Tarn_InputFeed::Reset();
    return r;
}

Result RunBulletCars(const CarSpec& spec, int cars) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    btBoxShape groundShape(btVector3(kGround / 2, 0.5f, kGround / 2));
    btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape));
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addRigidBody(&ground);

    // The game car's proportions: body box, wheel centres, centre of mass.
    const CarShape shape = CarShape::For(spec.bodyStyle);
    const float length = spec.length > 0 ? spec.length : shape.length, width = spec.width > 0 ? spec.width : shape.width;
    const float roof = spec.roofHeight > 0 ? spec.roofHeight : shape.roofHeight;
    const float bottom = shape.clearance + 0.1f, height = std::max(0.3f, roof - bottom);
    const float comY = spec.centerOfMass.y;
    btBoxShape chassisBox(btVector3(width / 2, height / 2, length / 2));
    btCompoundShape chassis;
    chassis.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, bottom + height / 2 - comY, 0)), &chassisBox);
    btVector3 inertia;
    chassisBox.calculateLocalInertia(spec.mass, inertia);
    const float wheelBase = spec.wheelBase > 0 ? spec.wheelBase : length * 0.62f;
    const float track = spec.track > 0 ? spec.track : width * 0.86f;
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = spec.suspension.spring / spec.mass;  // Bullet scales by chassis mass
    tuning.m_suspensionDamping = spec.suspension.damper / spec.mass;
    tuning.m_suspensionCompression = spec.suspension.damper / spec.mass;
    tuning.m_maxSuspensionTravelCm = spec.suspensionDistance * 100;
    tuning.m_frictionSlip = 1.2f;
    tuning.m_maxSuspensionForce = 1e6f;
    btDefaultVehicleRaycaster raycaster(&world);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    for (int c = 0; c < cars; ++c) {
        const Vec3 p = StartOf(c);
        btRigidBody::btRigidBodyConstructionInfo ci(spec.mass, nullptr, &chassis, inertia);
        ci.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y + comY, p.z));
        auto body = std::make_unique<btRigidBody>(ci);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        auto v = std::make_unique<btRaycastVehicle>(tuning, body.get(), &raycaster);
        v->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < 4; ++i) {
            const float x = (i % 2 == 0 ? -0.5f : 0.5f) * track, z = (i < 2 ? 0.5f : -0.5f) * wheelBase;
            const float anchorY = spec.wheelRadius + spec.suspensionDistance * (1 - spec.suspension.targetPosition) - comY;
            btWheelInfo& info = v->addWheel(btVector3(x, anchorY, z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                            spec.suspensionDistance, spec.wheelRadius, tuning, i < 2);
            info.m_rollInfluence = 1.0f;
        }
        world.addVehicle(v.get());
        bodies.push_back(std::move(body));
        vehicles.push_back(std::move(v));
    }
    for (int i = 0; i < 50; ++i) world.stepSimulation(kDt, 0, kDt);
    // A drive force of roughly the game car's first-gear pull at peak torque, halved: a plain
    // car with no gearbox.
    const float drive = spec.maxEngineTorque * spec.gearRatios.front() * spec.finalRatio / spec.wheelRadius * 0.25f;
    const auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < kSteps; ++s) {
        const Pedals p = At(s);
        for (auto& v : vehicles) {
            const float steer = -p.steer * spec.steerAngle * 0.5f * 3.14159265f / 180;  // Bullet steers left-positive
            v->setSteeringValue(steer, 0);
            v->setSteeringValue(steer, 1);
            const float force = v->getCurrentSpeedKmHour() < spec.maxspeed ? p.throttle * drive : 0;
            v->applyEngineForce(force, 0);
            v->applyEngineForce(force, 1);
        }
        world.stepSimulation(kDt, 0, kDt);
    }
    Result r;
    r.usPerCarStep = MicrosSince(start) / (static_cast<double>(kSteps) * cars);
    for (auto& b : bodies) {
        r.meanKmh += b->getLinearVelocity().length() * 3.6 / cars;
        r.upright += b->getWorldTransform().getBasis().getColumn(1).y() > 0.5f;
    }
    for (auto& v : vehicles) world.removeVehicle(v.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeRigidBody(&ground);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsoleLevel(LogLevel::Error);
    std::string here = __FILE__;
    Application::SetAssetsPath(argc > 1 ? argv[1] : here.substr(0, here.find_last_of('/')) + "/../assets");
    const CarSpec spec = CarSpec::LoadFromFile(Application::AssetPath("vehicles/hatchback.json"));
    std::printf("full car (a = game car: controller, aids, 4 game wheels) vs Bullet btRaycastVehicle (b)\n");
    std::printf("%d steps of %.2f s; us per car-step, best of 3; ratio = a/b\n", kSteps, kDt);
    std::printf("%5s %10s %10s %7s %10s %10s %7s %7s\n", "cars", "a us", "b us", "ratio", "a km/h", "b km/h", "a up", "b up");
    for (int cars : {1, 10, 50}) {
        Result a, b;
        for (int run = 0; run < 3; ++run) {
            Result ra = RunGameCars(spec, cars), rb = RunBulletCars(spec, cars);
            if (run == 0 || ra.usPerCarStep < a.usPerCarStep) a = ra;
            if (run == 0 || rb.usPerCarStep < b.usPerCarStep) b = rb;
        }
        std::printf("%5d %10.2f %10.2f %7.2f %10.1f %10.1f %3d/%-3d %3d/%-3d\n", cars, a.usPerCarStep, b.usPerCarStep,
                    a.usPerCarStep / b.usPerCarStep, a.meanKmh, b.meanKmh, a.upright, cars, b.upright, cars);
    }
    return 0;
}
