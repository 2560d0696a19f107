#pragma once
// A level-like world for car tests: a runtime with physics, a large asphalt slab (top at y = 0),
// the game's vehicle settings and ground table, and helpers to spawn cars and drive them.
#include <gtest/gtest.h>

#include <functional>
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
#include "vehicle/SceneManagerController.h"
#include "vehicle/Settings.h"
#include "vehicle/TarnWheelCollider.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_InputFeed.h"

namespace TarnTest {

using namespace TarnEngine;
using namespace TarnGame;

inline std::string AssetsDir() {
    return std::string(TARN_SOURCE_DIR) + "/assets";
}
inline std::string CarFile(const std::string& id) {
    return AssetsDir() + "/vehicles/" + id + ".json";
}

class VehicleWorld {
public:
    // settingsEdit may change the loaded settings before anything uses them.
    explicit VehicleWorld(const std::function<void(Settings&)>& settingsEdit = {}) {
        Application::SetAssetsPath(AssetsDir());
        Tarn_InputFeed::Reset();
        auto s = std::make_unique<Settings>(
            Settings::LoadFromFile(Application::AssetPath("settings/vehicle_settings.json")));
        if (settingsEdit) settingsEdit(*s);
        Settings::SetInstance(std::move(s));
        GroundMaterials::SetInstance(nullptr);
        runtime.AddSystem(&physics);
        // Asphalt tiles of 200 m (ray casts against one huge box lose precision): x −100..100,
        // z −200..2000, top at y = 0.
        for (int i = 0; i < 11; ++i)
            ground = Slab("Ground", "Asphalt", Vec3(0, -0.5f, -100 + 200.0f * i), Vec3(200, 1, 200));
    }
    ~VehicleWorld() {
        Tarn_InputFeed::Reset();
        Settings::SetInstance(nullptr);
        GroundMaterials::SetInstance(nullptr);
    }

    GameObject* Slab(const std::string& name, const std::string& material, const Vec3& centre,
                     const Vec3& size) {
        GameObject* g = GameObject::Create(name);
        g->transform.SetPosition(centre);
        auto* box = g->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetSharedMaterial(GroundMaterials::Instance()->Material(material));
        return g;
    }

    Tarn_CarController* Spawn(const std::string& id = "hatchback", const Vec3& at = Vec3(20, 0.05f, 20),
                              const Quat& rot = Quat(1, 0, 0, 0)) {
        return CarFactory::BuildFromFile(CarFile(id), at, rot);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Frames until pred holds; false after timeout seconds.
    bool Until(const std::function<bool()>& pred, double timeout) {
        for (int i = 0; i < static_cast<int>(timeout * 60); ++i) {
            runtime.Frame(1.0 / 60);
            if (pred()) return true;
        }
        return false;
    }
    // Lets a new car settle on its wheels.
    void Settle(Tarn_CarController* car) { Seconds(1.5); }

    static float Kmh(Tarn_CarController* car) { return glm::length(car->rigid()->velocity()) * 3.6f; }

    Runtime runtime;
    PhysicsSystem physics;
    GameObject* ground = nullptr;
};

inline void Drive(float throttle, float brake = 0, float steer = 0, float handbrake = 0) {
    Tarn_InputFeed::inputs.throttleInput = throttle;
    Tarn_InputFeed::inputs.brakeInput = brake;
    Tarn_InputFeed::inputs.steerInput = steer;
    Tarn_InputFeed::inputs.handbrakeInput = handbrake;
}

}  // namespace TarnTest
