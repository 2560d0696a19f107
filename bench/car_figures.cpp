// Prints each roster car's 0-100 km/h time, 100-0 km/h braking distance and top speed on flat
// asphalt, driven by full pedals through the game's own controller (game time, 60 fps frames).
//   bench_car_figures [assets-dir]
#include <cstdio>
#include <memory>
#include <string>
#include "BenchReport.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/CarFactory.h"
#include "vehicle/GroundMaterials.h"
#include "vehicle/Settings.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/TestDriveScript.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

struct World {
    Runtime runtime;
    PhysicsSystem physics;
    World() {
        runtime.AddSystem(&physics);
        // A 20 km straight of 200 m tiles (ray casts against one huge box lose precision).
        for (int i = 0; i < 100; ++i) {
            GameObject* g = GameObject::Create("Ground");
            g->transform.SetPosition(Vec3(0, -0.5f, i * 200.0f));
            auto* box = g->AddComponent<BoxCollider>();
            box->SetSize(Vec3(200, 1, 200));
            box->SetSharedMaterial(GroundMaterials::Instance()->Material("Asphalt"));
        }
    }
    void Frame() { runtime.Frame(1.0 / 60); }
};

// The test track's driving script with a long sprint (so the top speed is nearly reached) and
// no slalom: 0-100 km/h from rest, then full brakes, measured from 100 km/h down to rest.
TestDriveScript::Figures Measure(const std::string& file, float sprintSeconds) {
    World w;
    auto* car = CarFactory::BuildFromFile(file, Vec3(5, 0.05f, 5), Quaternion::Identity());
    auto* script = GameObject::Create("Test Drive")->AddComponent<TestDriveScript>();
    script->car = car;
    script->printLines = false;
    script->sprintSeconds = sprintSeconds;
    TestDriveScript::Figures f;
    bool done = false;
    script->onFinished = [&](const TestDriveScript::Figures& r) {
        f = r;
        done = true;
    };
    for (int i = 0; i < 60 * (static_cast<int>(sprintSeconds) + 60) && !done; ++i) w.Frame();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsoleLevel(LogLevel::Error);
    // Default: the source tree's assets folder, beside this file's folder.
    std::string here = __FILE__;
    std::string assets = here.substr(0, here.find_last_of('/')) + "/../assets";
    Application::SetAssetsPath(argc > 1 ? argv[1] : assets);
    const CarRoster roster = CarRoster::LoadDefault();
    std::printf("%-12s %10s %12s %16s %12s %6s\n", "car", "0-100 s", "100-0 m", "top km/h (13 s)", "top km/h",
                "gears");
    for (const std::string& file : roster.files) {
        const CarSetup spec = CarSetup::LoadFromFile(file);
        const TestDriveScript::Figures track = Measure(file, 13);  // the test track's sprint
        const TestDriveScript::Figures open = Measure(file, 60);   // long enough to reach top speed
        std::printf("%-12s %10.2f %12.1f %16.1f %12.1f %6d\n", spec.id.c_str(), track.zeroTo100,
                    track.brake100To0, track.topSpeed, open.topSpeed, open.topGear);
        // Figures of the drive, not costs: no baseline.
        BenchReport::Figure(("car " + spec.id + " 0-100 km/h, s").c_str(), track.zeroTo100);
        BenchReport::Figure(("car " + spec.id + " 100-0 km/h, m").c_str(), track.brake100To0);
        BenchReport::Figure(("car " + spec.id + " top speed in 13 s, km/h").c_str(), track.topSpeed);
    }
    BenchReport::PeakRss("car figures");
    return 0;
}
