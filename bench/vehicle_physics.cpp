// Vehicle physics cost, printed as tables of sections. Each section pits a subject against a
// baseline over the same scenarios (cars × ground), 3000 steps of 0.02 s each, and prints
// microseconds per car-step for both, their ratio, the mean final speed and upright count of
// each (proof that both really drove) and the final state hashes. Timings are the best of
// kRuns runs; "same" says whether the subject's hash repeated across those runs.
//
// Section "wheel rig": four-wheel rigs on our wheel collider (the whole physics system, as the
// frame loop runs it) against Bullet's btRaycastVehicle with the same chassis box, mass,
// inertia, centre of mass, wheel layout, spring and damper, driven by the same cruise control
// round circles of about 21 m radius. New sections (a full car, say) add a Section to
// Sections() with their own runners; the scenarios, driver and printing are shared.
// Flat costs more than bumpy for both contenders: Bullet casts a ray at the big ground box as a
// convex cast, while it walks the height field's few triangles under the ray directly.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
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

// ---------------------------------------------------------------- shared setup

constexpr int kSteps = 3000;
constexpr int kRuns = 3;
constexpr float kDt = 0.02f;

// One rig: 1500 kg, a 1.8 × 0.5 × 4.2 m chassis box, wheels at ±0.8 m, ±1.3 m.
constexpr float kMass = 1500, kRadius = 0.35f, kTravel = 0.2f;
constexpr float kSpring = 35000, kDamper = 4500;  // per wheel: N/m, N·s/m
const Vec3 kWheelAt[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};  // FL FR RL RR
const Vec3 kChassisHalf{0.9f, 0.25f, 2.1f};
constexpr float kChassisY = 0.45f, kComY = 0.2f;  // above the wheel anchors, in the car's frame

// Ground: a 640 m square; the bumpy one is a height field with 2 m cells and bumps of 0..0.3 m
// about 14 m apart.
constexpr int kRes = 321;
constexpr float kGroundSize = 640, kBumpTop = 0.3f;
constexpr float kSpacing = 55;  // m between cars in a 10-wide grid: circles never meet

std::vector<float> Bumps() {  // 0..1 of a 1 m tall terrain, row by row along z
    std::vector<float> h(static_cast<size_t>(kRes) * kRes);
    for (int z = 0; z < kRes; ++z)
        for (int x = 0; x < kRes; ++x)
            h[static_cast<size_t>(z) * kRes + x] = 0.5f * kBumpTop * (1 + std::sin(x * 0.9f) * std::cos(z * 0.7f));
    return h;
}

Vec3 StartOf(int car, bool bumpy) {
    return {(car % 10 - 4.5f) * kSpacing, (bumpy ? kBumpTop : 0.0f) + 0.5f, (car / 10 - 2) * kSpacing};
}

// The driver both contenders share: steer 7 ± 2 degrees right (a 2.5 s weave, so the circles
// stay put), full torque below 40 km/h.
struct Controls {
    float steerDeg;
    float driveTorque;  // N·m on each rear wheel
};
Controls Drive(int step, int car, float forwardSpeed) {
    constexpr float kTorque = 300, kCruise = 40 / 3.6f;
    return {7.0f + 2.0f * std::sin(step * 0.05f + car), forwardSpeed < kCruise ? kTorque : 0.0f};
}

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

double MicrosSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// ---------------------------------------------------------------- ours

Result OurWheelRigs(const Scenario& sc) {
    Runtime runtime;
    PhysicsSystem physics;
    runtime.AddSystem(&physics);
    if (sc.bumpy) {
        GameObject* t = GameObject::Create("Terrain");
        t->transform.SetPosition({-kGroundSize / 2, 0, -kGroundSize / 2});
        auto data = std::make_shared<TerrainData>();
        data->size = {kGroundSize, 1, kGroundSize};
        data->SetHeights(kRes, Bumps());
        t->AddComponent<TerrainCollider>()->SetTerrainData(data);
    } else {
        GameObject* g = GameObject::Create("Ground");
        g->transform.SetPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider>()->SetSize({kGroundSize, 1, kGroundSize});
    }
    std::vector<Rigidbody*> bodies;
    std::vector<WheelCollider*> wheels;
    for (int c = 0; c < sc.cars; ++c) {
        GameObject* car = GameObject::Create("Car");
        car->transform.SetPosition(StartOf(c, sc.bumpy));
        auto* rb = car->AddComponent<Rigidbody>();
        rb->SetMass(kMass);
        rb->SetCenterOfMass({0, kComY, 0});
        bodies.push_back(rb);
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
        for (int c = 0; c < sc.cars; ++c) {
            const Rigidbody* rb = bodies[static_cast<size_t>(c)];
            Controls in = Drive(s, c, glm::dot(rb->velocity(), rb->transform()->forward()));
            WheelCollider** w = &wheels[static_cast<size_t>(c) * 4];
            w[0]->steerAngle = w[1]->steerAngle = in.steerDeg;
            w[2]->motorTorque = w[3]->motorTorque = in.driveTorque;
        }
        runtime.Frame(kDt);
    }
    Result r;
    r.usPerCarStep = MicrosSince(start) / (static_cast<double>(kSteps) * sc.cars);
    r.hash = physics.StateHash();
    for (const Rigidbody* rb : bodies) {
        r.meanKmh += glm::length(rb->velocity()) * 3.6 / sc.cars;
        r.upright += rb->transform()->up().y > 0.5f;
    }
    return r;
}

// ---------------------------------------------------------------- Bullet's raycast vehicle

Result BulletRaycastVehicles(const Scenario& sc) {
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
    if (sc.bumpy) {
        // Bullet centres a height field between its lowest and highest value: 0..1 m here.
        auto hf = std::make_unique<btHeightfieldTerrainShape>(kRes, kRes, heights.data(), 1.0f, 0.0f, 1.0f, 1,
                                                              PHY_FLOAT, false);
        hf->setLocalScaling(btVector3(kGroundSize / (kRes - 1), 1, kGroundSize / (kRes - 1)));
        groundShape = std::move(hf);
        groundAt.setOrigin(btVector3(0, 0.5f, 0));
    } else {
        groundShape = std::make_unique<btBoxShape>(btVector3(kGroundSize / 2, 0.5f, kGroundSize / 2));
        groundAt.setOrigin(btVector3(0, -0.5f, 0));
    }
    btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, groundShape.get()));
    ground.setWorldTransform(groundAt);
    world.addRigidBody(&ground);

    // The body frame sits at the centre of mass, the box above it; inertia about that point.
    btBoxShape chassisBox(btVector3(kChassisHalf.x, kChassisHalf.y, kChassisHalf.z));
    btCompoundShape chassis;
    const float boxAboveCom = kChassisY - kComY;
    chassis.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, boxAboveCom, 0)), &chassisBox);
    btVector3 inertia;
    chassisBox.calculateLocalInertia(kMass, inertia);
    inertia += btVector3(1, 0, 1) * (kMass * boxAboveCom * boxAboveCom);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = kSpring / kMass;  // Bullet multiplies these by the chassis mass
    tuning.m_suspensionDamping = kDamper / kMass;
    tuning.m_suspensionCompression = kDamper / kMass;
    tuning.m_maxSuspensionTravelCm = kTravel * 100;
    tuning.m_frictionSlip = 1.0f;
    tuning.m_maxSuspensionForce = 1e6f;
    btDefaultVehicleRaycaster raycaster(&world);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    for (int c = 0; c < sc.cars; ++c) {
        Vec3 p = StartOf(c, sc.bumpy);
        btRigidBody::btRigidBodyConstructionInfo ci(kMass, nullptr, &chassis, inertia);
        ci.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y + kComY, p.z));
        auto body = std::make_unique<btRigidBody>(ci);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        auto v = std::make_unique<btRaycastVehicle>(tuning, body.get(), &raycaster);
        v->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < 4; ++i) {
            const Vec3& w = kWheelAt[i];
            btWheelInfo& info = v->addWheel(btVector3(w.x, w.y - kComY, w.z), btVector3(0, -1, 0),
                                            btVector3(-1, 0, 0), kTravel, kRadius, tuning, i < 2);
            info.m_rollInfluence = 1.0f;  // forces at the contact, as ours
        }
        world.addVehicle(v.get());
        bodies.push_back(std::move(body));
        vehicles.push_back(std::move(v));
    }
    auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < kSteps; ++s) {
        for (int c = 0; c < sc.cars; ++c) {
            btRaycastVehicle& v = *vehicles[static_cast<size_t>(c)];
            Controls in = Drive(s, c, v.getCurrentSpeedKmHour() / 3.6f);
            float steer = in.steerDeg * 3.14159265f / 180;
            v.setSteeringValue(steer, 0);
            v.setSteeringValue(steer, 1);
            v.applyEngineForce(in.driveTorque / kRadius, 2);
            v.applyEngineForce(in.driveTorque / kRadius, 3);
        }
        world.stepSimulation(kDt, 0, kDt);
    }
    Result r;
    r.usPerCarStep = MicrosSince(start) / (static_cast<double>(kSteps) * sc.cars);
    Hasher h;
    for (auto& b : bodies) {
        const btTransform& t = b->getWorldTransform();
        for (int i = 0; i < 3; ++i) h.Mix(t.getOrigin()[i]);
        btQuaternion q = t.getRotation();
        for (int i = 0; i < 4; ++i) h.Mix(q[i]);
        for (int i = 0; i < 3; ++i) h.Mix(b->getLinearVelocity()[i]);
        for (int i = 0; i < 3; ++i) h.Mix(b->getAngularVelocity()[i]);
        r.meanKmh += b->getLinearVelocity().length() * 3.6 / sc.cars;
        r.upright += t.getBasis().getColumn(1).y() > 0.5f;
    }
    for (auto& v : vehicles)
        for (int i = 0; i < v->getNumWheels(); ++i) h.Mix(v->getWheelInfo(i).m_deltaRotation);
    r.hash = h.h;
    for (auto& v : vehicles) world.removeVehicle(v.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeRigidBody(&ground);
    return r;
}

// ---------------------------------------------------------------- sections

using Runner = Result (*)(const Scenario&);

struct Contender {
    const char* name;
    Runner run;
};

struct Section {
    const char* title;
    Contender subject, baseline;
    std::vector<Scenario> scenarios;
};

std::vector<Scenario> StandardScenarios() {
    std::vector<Scenario> out;
    for (bool bumpy : {false, true})
        for (int cars : {1, 10, 50}) out.push_back({cars, bumpy});
    return out;
}

std::vector<Section> Sections() {
    return {
        {"wheel rig", {"ours", OurWheelRigs}, {"raycast", BulletRaycastVehicles}, StandardScenarios()},
    };
}

// Best time of kRuns; the reported state is the first run's.
Result Measure(Runner run, const Scenario& sc, bool& repeated) {
    Result best = run(sc);
    repeated = true;
    for (int i = 1; i < kRuns; ++i) {
        Result again = run(sc);
        repeated = repeated && again.hash == best.hash;
        best.usPerCarStep = std::min(best.usPerCarStep, again.usPerCarStep);
    }
    return best;
}

void PrintSection(const Section& s) {
    std::printf("\n[%s] %s vs %s: %d steps of %.2f s, us per car-step (best of %d)\n", s.title, s.subject.name,
                s.baseline.name, kSteps, kDt, kRuns);
    std::printf("%-6s %4s %9s %9s %6s %8s %8s %7s %7s  %-16s %-4s  %-16s\n", "ground", "cars", s.subject.name,
                s.baseline.name, "ratio", "kmh_a", "kmh_b", "up_a", "up_b", "hash_a", "same", "hash_b");
    for (const Scenario& sc : s.scenarios) {
        bool sameA = false, sameB = false;
        Result a = Measure(s.subject.run, sc, sameA);
        Result b = Measure(s.baseline.run, sc, sameB);
        std::printf("%-6s %4d %9.2f %9.2f %6.2f %8.1f %8.1f %3d/%-3d %3d/%-3d  %016llx %-4s  %016llx\n",
                    sc.bumpy ? "bumpy" : "flat", sc.cars, a.usPerCarStep, b.usPerCarStep,
                    a.usPerCarStep / b.usPerCarStep, a.meanKmh, b.meanKmh, a.upright, sc.cars, b.upright, sc.cars,
                    static_cast<unsigned long long>(a.hash), sameA ? "yes" : "NO",
                    static_cast<unsigned long long>(b.hash));
        std::fflush(stdout);
    }
}

}  // namespace

int main() {
    std::printf("vehicle physics (a = subject, b = baseline; ratio = a/b; up = cars upright at the end)\n");
    for (const Section& s : Sections()) PrintSection(s);
    return 0;
}
