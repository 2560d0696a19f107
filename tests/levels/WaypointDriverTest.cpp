// The waypoint driver on the real car: it follows a bent line and stops on its last point;
// while the car is locked it holds the brakes without selecting reverse.
#include <gtest/gtest.h>

#include "controls/WaypointDriver.h"
#include "levels/LevelFixture.h"
#include "platform/core/Application.h"
#include "vehicle/CarFactory.h"
#include "vehicle/GroundMaterials.h"
#include "vehicle/Settings.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

// Builds a flat ground and the hatchback from the asset files, then lets a WaypointDriver steer
// the car while the test advances the frames. SetUp puts the shared settings in place before the
// factory builds the car, and attaches the driver last because it needs the finished car. The test
// hands over a path, toggles canControl and checks where and how the car comes to rest. TearDown
// clears the settings and the input feed so that neither carries over to another test.
class Driver : public TarnTest::LevelFixture {
protected:
    void SetUp() override {
        Application::SetAssetsPath(std::string(TARN_SOURCE_DIR) + "/assets");
        Tarn_InputFeed::Reset();
        Settings::SetInstance(std::make_unique<Settings>(
            Settings::LoadFromFile(Application::AssetPath("settings/vehicle_settings.json"))));
        GroundMaterials::SetInstance(nullptr);
        GameObject* g = GameObject::Create("Ground");
        g->transform.SetPosition({0, -0.5f, 40});
        g->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        car = CarFactory::BuildFromFile(Application::AssetPath("vehicles/hatchback.json"), Vec3(0, 0.3f, 0),
                                        Quat(1, 0, 0, 0));
        driver = car->gameObject()->AddComponent<WaypointDriver>();
        driver->car = car;
    }
    void TearDown() override {
        Settings::SetInstance(nullptr);
        Tarn_InputFeed::Reset();
    }
    Tarn_CarController* car = nullptr;
    WaypointDriver* driver = nullptr;
};

TEST_F(Driver, FollowsTheLineAndStopsOnTheLastPoint) {
    // The path is given while control is off, so the driver has a target it must not move towards
    // yet.
    car->canControl = false;
    driver->SetPath({{0, 0, 20}, {8, 0, 40}, {8, 0, 60}});
    Run(2);
    EXPECT_EQ(car->direction, 1);  // held, not in reverse
    EXPECT_LT(glm::length(car->rigid()->velocity()), 0.2f);
    car->canControl = true;
    // The bound of 2000 frames makes a car that never arrives fail at the assertion below instead
    // of looping forever.
    for (int i = 0; i < 40 * 50 && !driver->Arrived(); ++i) Frames(1);
    ASSERT_TRUE(driver->Arrived());
    Run(2);  // settle on the brakes
    Vec3 p = car->transform()->position();
    EXPECT_NEAR(p.x, 8, 0.6);
    EXPECT_NEAR(p.z, 60, 0.8);
    EXPECT_LT(glm::length(car->rigid()->velocity()), 0.3f);
    EXPECT_EQ(car->direction, 1);
}

}  // namespace
