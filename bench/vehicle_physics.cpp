// Vehicle physics cost, printed as tables of sections. Each section pits a subject against a
// baseline over the same scenarios (cars × ground), 3000 steps of 0.02 s each, and prints
// microseconds of CPU time per car-step for both, their ratio, the mean final speed and upright
// count of each (proof that both really drove) and the final state hashes. Timings are the best of
// kRuns runs; "same" says whether the subject's hash repeated across those runs.
//
// Section "wheel rig": four-wheel rigs on our wheel collider (the whole physics system, as the
// frame loop runs it) against Bullet's btRaycastVehicle with the same chassis box, mass,
// inertia, centre of mass, wheel layout, spring and damper, driven by the same cruise control
// round circles of about 21 m radius. Flat costs more than bumpy for both contenders: Bullet
// casts a ray at the big ground box as a convex cast, while it walks the height field's few
// triangles under the ray directly.
//
// Section "full car": the roster's first car as the game builds it (controller with engine,
// clutch, automatic box, aids, ABS/TCS/ESP, four game wheels on our wheel collider, skidmarks
// off-screen), stepped by the game's frame loop, against a btRaycastVehicle with the chassis
// box, mass, centre of mass, wheel layout, radius, travel, spring and damper read off that
// built car and a fixed drive force on its driven wheels. Both get the same pedals: 6 s full
// throttle, then a steady left-hand circle at light throttle, after 50 untimed steps settling
// on their springs.
//
// Both baselines come from one raycast-rig builder (VehicleBenchCommon.h); a new section adds
// a Section to Sections() with its own runners, the scenarios and printing are shared.
//   bench_vehicle_physics [assets-dir] [--cars 1,10,50,200] [--section NAME] [--ground flat|bumpy]
//                         [--runs N]
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "VehicleBenchCommon.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/CarFactory.h"
#include "vehicle/CarSetup.h"
#include "vehicle/GroundMaterials.h"
#include "vehicle/TarnWheelCollider.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;
using namespace TarnGame;
using namespace VehicleBench;

namespace {

// ---------------------------------------------------------------- wheel rig

// One rig: 1500 kg, a 1.8 × 0.5 × 4.2 m chassis box, wheels at ±0.8 m, ±1.3 m.
constexpr float kMass = 1500, kRadius = 0.35f, kTravel = 0.2f;
constexpr float kSpring = 35000, kDamper = 4500;  // per wheel: N/m, N·s/m
const Vec3 kWheelAt[4] = {
    {-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};  // FL FR RL RR
const Vec3 kChassisHalf{0.9f, 0.25f, 2.1f};
constexpr float kChassisY = 0.45f, kComY = 0.2f;  // above the wheel anchors, in the car's frame

Vec3 StartOf(int car, bool bumpy) {
    return GridSpot(car, (bumpy ? kBumpTop : 0.0f) + 0.5f);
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

Result OurWheelRigs(const Scenario& sc) {
    Runtime runtime;
    PhysicsSystem physics;
    runtime.AddSystem(&physics);
    BuildOurGround(sc.bumpy);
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
    // The world is built before the clock starts, as the baseline's is.
    physics.ActiveWorld()->Sync();
    auto start = CpuNow();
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

RaycastRig WheelRig() {
    RaycastRig rig;
    rig.mass = kMass;
    rig.chassisHalf = kChassisHalf;
    rig.chassisCentre = {0, kChassisY, 0};
    rig.com = {0, kComY, 0};
    std::copy(std::begin(kWheelAt), std::end(kWheelAt), rig.wheelAnchors.begin());
    rig.radius = kRadius;
    rig.travel = kTravel;
    rig.spring = kSpring;
    rig.damper = kDamper;
    rig.frictionSlip = 1.0f;
    return rig;
}

Result BulletWheelRigs(const Scenario& sc) {
    BulletRigWorld bullet(WheelRig(), sc, [&](int c) { return StartOf(c, sc.bumpy); });
    auto start = CpuNow();
    for (int s = 0; s < kSteps; ++s) {
        for (int c = 0; c < sc.cars; ++c) {
            btRaycastVehicle& v = *bullet.vehicles[static_cast<size_t>(c)];
            Controls in = Drive(s, c, v.getCurrentSpeedKmHour() / 3.6f);
            float steer = in.steerDeg * 3.14159265f / 180;
            v.setSteeringValue(steer, 0);
            v.setSteeringValue(steer, 1);
            v.applyEngineForce(in.driveTorque / kRadius, 2);
            v.applyEngineForce(in.driveTorque / kRadius, 3);
        }
        bullet.Step();
    }
    return bullet.Outcome(MicrosSince(start));
}

// ---------------------------------------------------------------- full car

constexpr int kSettleSteps = 50;

// The game car's origin is on the ground under its middle.
Vec3 FullCarStartOf(int car, bool bumpy) {
    return GridSpot(car, (bumpy ? kBumpTop : 0.0f) + 0.05f);
}

// The pedals both contenders share, the same for every car.
struct Pedals {
    float throttle, steer;  // 0..1, −1..1 (−1 full left)
};
Pedals PedalsAt(int step) {
    return step * kDt < 6 ? Pedals{1, 0} : Pedals{0.35f, -0.5f};
}

// The raycast rig of the game car: built once by the game's factory (inactive, at the origin)
// and measured, so the baseline has exactly its chassis box, mass, centre of mass and wheels.
// Nothing when the built car lacks a part the rig is read from.
std::optional<RaycastRig> RigOfGameCar(const CarSetup& spec) {
    Runtime runtime;
    CarBuildOptions options;
    options.activate = false;
    Tarn_CarController* car = CarFactory::Build(spec, Vec3(0), Quaternion::Identity(), options);
    const Transform& root = car->gameObject()->transform;
    const auto* rb = car->gameObject()->GetComponent<Rigidbody>();
    const Transform* bodyAt = root.Find("Body Collider");
    const auto* box = bodyAt ? bodyAt->gameObject()->GetComponent<BoxCollider>() : nullptr;
    const TarnWheelCollider* wheels[4] = {car->FrontLeftWheelCollider, car->FrontRightWheelCollider,
                                          car->RearLeftWheelCollider, car->RearRightWheelCollider};
    const auto* wc = wheels[0] ? wheels[0]->gameObject()->GetComponent<WheelCollider>() : nullptr;
    if (!rb || !box || !car->COM || !wc || !wheels[1] || !wheels[2] || !wheels[3]) return std::nullopt;
    RaycastRig rig;
    rig.mass = rb->mass();
    rig.chassisHalf = box->size() * 0.5f;
    rig.chassisCentre = bodyAt->localPosition() + box->center();
    rig.com = car->COM->localPosition();
    for (int i = 0; i < 4; ++i)
        rig.wheelAnchors[static_cast<size_t>(i)] =
            root.InverseTransformPoint(wheels[i]->transform()->position());
    rig.radius = wc->radius;
    rig.travel = wc->suspensionDistance;
    rig.spring = wc->suspensionSpring.spring;
    rig.damper = wc->suspensionSpring.damper;
    rig.frictionSlip = 1.2f;
    return rig;
}

Result GameCars(const CarSetup& spec, const Scenario& sc) {
    Runtime runtime;
    PhysicsSystem physics;
    runtime.AddSystem(&physics);
    BuildOurGround(sc.bumpy, GroundMaterials::Instance()->Material("Asphalt"));
    std::vector<Tarn_CarController*> cars;
    for (int c = 0; c < sc.cars; ++c)
        cars.push_back(CarFactory::Build(spec, FullCarStartOf(c, sc.bumpy), Quaternion::Identity()));
    Tarn_InputFeed::Reset();
    for (int i = 0; i < kSettleSteps; ++i) runtime.Frame(kDt);
    const auto start = CpuNow();
    for (int s = 0; s < kSteps; ++s) {
        const Pedals p = PedalsAt(s);
        Tarn_InputFeed::inputs.throttleInput = p.throttle;
        Tarn_InputFeed::inputs.steerInput = p.steer;
        runtime.Frame(kDt);
    }
    Result r;
    r.usPerCarStep = MicrosSince(start) / (static_cast<double>(kSteps) * sc.cars);
    r.hash = physics.StateHash();
    for (Tarn_CarController* car : cars) {
        r.meanKmh += glm::length(car->rigid()->velocity()) * 3.6 / sc.cars;
        r.upright += car->transform()->up().y > 0.5f;
    }
    Tarn_InputFeed::Reset();
    return r;
}

Result BulletFullCars(const CarSetup& spec, const RaycastRig& rig, const Scenario& sc) {
    BulletRigWorld bullet(rig, sc, [&](int c) { return FullCarStartOf(c, sc.bumpy); });
    for (int i = 0; i < kSettleSteps; ++i) bullet.Step();
    // Roughly the game car's first-gear pull at peak torque, halved, shared by the driven wheels:
    // a plain car with no gearbox.
    const bool front = spec.drivetrain != Tarn_CarController::WheelType::RWD;
    const bool rear = spec.drivetrain != Tarn_CarController::WheelType::FWD;
    const float firstGear = spec.gearRatios.empty() ? 1.0f : spec.gearRatios.front();
    const float pull = spec.maxEngineTorque * firstGear * spec.finalRatio / rig.radius * 0.5f;
    const float drive = pull / ((front ? 2 : 0) + (rear ? 2 : 0));  // N per driven wheel
    const auto start = CpuNow();
    for (int s = 0; s < kSteps; ++s) {
        const Pedals p = PedalsAt(s);
        // Positive steers right in both, as in the wheel rig. The game car's steering angle falls
        // with speed; half its standing lock stands in for that.
        const float steer = p.steer * spec.steerAngle * 0.5f * 3.14159265f / 180;
        for (auto& v : bullet.vehicles) {
            v->setSteeringValue(steer, 0);
            v->setSteeringValue(steer, 1);
            const float force = v->getCurrentSpeedKmHour() < spec.maxspeed ? p.throttle * drive : 0;
            for (int w = 0; w < 4; ++w) v->applyEngineForce((w < 2 ? front : rear) ? force : 0, w);
        }
        bullet.Step();
    }
    return bullet.Outcome(MicrosSince(start));
}

// ---------------------------------------------------------------- sections

using Runner = std::function<Result(const Scenario&)>;

struct Contender {
    const char* name;
    Runner run;
};

struct Section {
    const char* title;
    Contender subject, baseline;
    std::vector<Scenario> scenarios;
};

// Command line: bench_vehicle_physics [assets-dir] [--cars 1,10,50,200] [--section NAME]
// [--ground flat|bumpy] [--runs N]
struct Options {
    std::string assets;
    std::vector<int> cars{1, 10, 50, 200};
    std::string section;             // empty: every section
    bool flat = true, bumpy = true;  // the grounds to run
    int runs = kRuns;
};
Options g_options;

// A comma-separated list of car counts, each 1..kMaxCars; nullopt (with the reason printed) if bad.
std::optional<std::vector<int>> ParseCounts(const std::string& text) {
    std::vector<int> out;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string part = text.substr(at, comma - at);
        char* end = nullptr;
        const long n = std::strtol(part.c_str(), &end, 10);
        if (part.empty() || *end != '\0' || n < 1 || n > kMaxCars) {
            std::fprintf(stderr, "--cars: \"%s\" is not a car count from 1 to %d\n", part.c_str(), kMaxCars);
            return std::nullopt;
        }
        out.push_back(static_cast<int>(n));
        at = comma + 1;
    }
    return out;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    const std::string here = __FILE__;
    o.assets = here.substr(0, here.find_last_of('/')) + "/../assets";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--cars" && hasValue) {
            auto counts = ParseCounts(argv[++i]);
            if (!counts) return std::nullopt;
            o.cars = *counts;
        } else if (a == "--section" && hasValue) {
            o.section = argv[++i];
        } else if (a == "--ground" && hasValue) {
            const std::string g = argv[++i];
            if (g != "flat" && g != "bumpy") {
                std::fprintf(stderr, "--ground: \"%s\" is neither flat nor bumpy\n", g.c_str());
                return std::nullopt;
            }
            o.flat = g == "flat";
            o.bumpy = g == "bumpy";
        } else if (a == "--runs" && hasValue) {
            o.runs = std::atoi(argv[++i]);
            if (o.runs < 1 || o.runs > 100) {
                std::fprintf(stderr, "--runs: \"%s\" is not a run count from 1 to 100\n", argv[i]);
                return std::nullopt;
            }
        } else if (!a.empty() && a[0] != '-') {
            o.assets = a;
        } else {
            std::fprintf(stderr,
                         "unknown or incomplete option \"%s\"\nusage: bench_vehicle_physics [assets-dir] "
                         "[--cars 1,10,50,200] [--section \"wheel rig\"|\"full car\"] [--ground flat|bumpy] "
                         "[--runs N]\n",
                         a.c_str());
            return std::nullopt;
        }
    }
    return o;
}

std::vector<Scenario> StandardScenarios() {
    std::vector<Scenario> out;
    for (bool bumpy : {false, true})
        if (bumpy ? g_options.bumpy : g_options.flat)
            for (int cars : g_options.cars) out.push_back({cars, bumpy});
    return out;
}

// The full-car section needs a car: without one (a broken roster) it is left out.
std::vector<Section> Sections(const std::optional<CarSetup>& car) {
    std::vector<Section> out{
        {"wheel rig", {"ours", OurWheelRigs}, {"raycast", BulletWheelRigs}, StandardScenarios()},
    };
    const std::optional<RaycastRig> rig = car ? RigOfGameCar(*car) : std::nullopt;
    if (car && !rig)
        std::fprintf(stderr,
                     "%s builds without a body collider, centre of mass or four wheels: section \"full car\" "
                     "skipped\n",
                     car->file.c_str());
    if (rig) {
        out.push_back({"full car",
                       {"game", [car](const Scenario& sc) { return GameCars(*car, sc); }},
                       {"raycast", [car, rig](const Scenario& sc) { return BulletFullCars(*car, *rig, sc); }},
                       StandardScenarios()});
    }
    return out;
}

// Best time of kRuns; the reported state is the first run's.
Result Measure(const Runner& run, const Scenario& sc, bool& repeated) {
    Result best = run(sc);
    repeated = true;
    for (int i = 1; i < g_options.runs; ++i) {
        Result again = run(sc);
        repeated = repeated && again.hash == best.hash;
        best.usPerCarStep = std::min(best.usPerCarStep, again.usPerCarStep);
    }
    return best;
}

void PrintSection(const Section& s) {
    std::printf("\n[%s] %s vs %s: %d steps of %.2f s, CPU us per car-step (best of %d)\n", s.title,
                s.subject.name, s.baseline.name, kSteps, kDt, g_options.runs);
    std::printf("%-6s %4s %9s %9s %6s %8s %8s %7s %7s  %-16s %-4s  %-16s\n", "ground", "cars", s.subject.name,
                s.baseline.name, "ratio", "kmh_a", "kmh_b", "up_a", "up_b", "hash_a", "same", "hash_b");
    for (const Scenario& sc : s.scenarios) {
        bool sameA = false, sameB = false;
        Result a = Measure(s.subject.run, sc, sameA);
        Result b = Measure(s.baseline.run, sc, sameB);
        std::printf("%-6s %4d %9.2f %9.2f %6.2f %8.1f %8.1f %3d/%-3d %3d/%-3d  %016llx %-4s  %016llx\n",
                    sc.bumpy ? "bumpy" : "flat", sc.cars, a.usPerCarStep, b.usPerCarStep,
                    a.usPerCarStep / b.usPerCarStep, a.meanKmh, b.meanKmh, a.upright, sc.cars, b.upright,
                    sc.cars, static_cast<unsigned long long>(a.hash), sameA ? "yes" : "NO",
                    static_cast<unsigned long long>(b.hash));
        // One line per figure for tools/bench: name, ours, baseline (lower is better).
        char figure[96];
        std::snprintf(figure, sizeof figure, "%s %s %d cars, us/car-step", s.title,
                      sc.bumpy ? "bumpy" : "flat", sc.cars);
        BenchReport::Figure(figure, a.usPerCarStep, b.usPerCarStep);
        std::fflush(stdout);
    }
}

// The roster's first car, or nothing (with the reason printed) when the roster has none.
std::optional<CarSetup> RosterCar() {
    const CarRoster roster = CarRoster::LoadDefault();
    if (roster.files.empty()) {
        std::fprintf(stderr, "no car in %s: section \"full car\" skipped\n",
                     Application::AssetPath("vehicles/roster.json").c_str());
        return std::nullopt;
    }
    return CarSetup::LoadFromFile(roster.files.front());
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsoleLevel(LogLevel::Error);
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) return 2;
    g_options = *options;
    Application::SetAssetsPath(g_options.assets);
    const std::optional<CarSetup> car = RosterCar();
    std::printf("vehicle physics (a = subject, b = baseline; ratio = a/b; up = cars upright at the end)\n");
    if (car) std::printf("full car: %s (%s)\n", car->displayName.c_str(), car->file.c_str());
    for (const Section& s : Sections(car))
        if (g_options.section.empty() || g_options.section == s.title) PrintSection(s);
    BenchReport::PeakRss("vehicle physics");
    return 0;
}
