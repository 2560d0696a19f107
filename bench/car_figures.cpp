// Prints each roster car's 0-100 km/h time, 100-0 km/h braking distance and top speed on flat
// asphalt, driven by full pedals through the game's own controller (game time, 60 fps frames).
//   bench_car_figures [assets-dir]
#include <cstdio>
#include <memory>
#include <string>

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
#include "vehicle/Tarn_InputFeed.h"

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

float Kmh(Tarn_CarController* car) { return glm::length(car->rigid()->velocity()) * 3.6f; }

void Pedals(float throttle, float brake) {
    Tarn_InputFeed::inputs.throttleInput = throttle;
    Tarn_InputFeed::inputs.brakeInput = brake;
}

struct Figures {
    double zeroTo100 = -1;  // s
    double brake100 = -1;   // m
    float topSpeed = 0;     // km/h
    int topGear = 0;
};

Figures Measure(const std::string& file) {
    Figures f;
    {
        World w;
        auto* car = CarFactory::BuildFromFile(file, Vec3(5, 0.05f, 5), Quaternion::Identity());
        Pedals(0, 0);
        for (int i = 0; i < 90; ++i) w.Frame();
        Pedals(1, 0);
        const double start = Time::time();
        float reference = 0;
        double steadySince = Time::time();
        for (int i = 0; i < 60 * 120; ++i) {
            w.Frame();
            const float v = Kmh(car);
            if (f.zeroTo100 < 0 && v >= 100) f.zeroTo100 = Time::time() - start;
            f.topGear = std::max(f.topGear, car->currentGear + 1);
            f.topSpeed = std::max(f.topSpeed, v);
            if (v > reference + 1) {
                reference = v;
                steadySince = Time::time();
            }
            if (Time::time() - steadySince > 8) break;  // under 1 km/h gained in 8 s: at top speed
        }
    }
    {
        World w;
        auto* car = CarFactory::BuildFromFile(file, Vec3(5, 0.05f, 5), Quaternion::Identity());
        Pedals(0, 0);
        for (int i = 0; i < 90; ++i) w.Frame();
        Pedals(1, 0);
        for (int i = 0; i < 60 * 60 && Kmh(car) < 103; ++i) w.Frame();
        if (Kmh(car) >= 103) {
            Pedals(0, 0);
            for (int i = 0; i < 60 * 10 && Kmh(car) > 100; ++i) w.Frame();
            const Vec3 from = car->transform()->position();
            Pedals(0, 1);
            for (int i = 0; i < 60 * 20 && Kmh(car) > 0.5f; ++i) w.Frame();
            f.brake100 = glm::length(car->transform()->position() - from);
        }
    }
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
    std::printf("%-12s %10s %12s %12s %6s\n", "car", "0-100 s", "100-0 m", "top km/h", "gears");
    for (const std::string& file : roster.files) {
        const CarSpec spec = CarSpec::LoadFromFile(file);
        const Figures f = Measure(file);
        std::printf("%-12s %10.2f %12.1f %12.1f %6d\n", spec.id.c_str(), f.zeroTo100, f.brake100, f.topSpeed, f.topGear);
    }
    return 0;
}
