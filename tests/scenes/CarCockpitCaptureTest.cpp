// The car's cabin as the driver sees it, rendered under the offscreen driver: the instrument
// cluster's needles turn with the readings, and the rear-view mirror shows what is behind.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "vehicle/CarFactory.h"
#include "vehicle/GroundMaterials.h"
#include "vehicle/HoodCamera.h"
#include "vehicle/Settings.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_DashboardObjects.h"

namespace TarnTest {
namespace {
using namespace TarnEngine;
using namespace TarnGame;

class CarCockpit : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFailure()) return;
        Application::SetAssetsPath(std::string(TARN_SOURCE_DIR) + "/assets");
        Settings::SetInstance(std::make_unique<Settings>(
            Settings::LoadFromFile(Application::AssetPath("settings/vehicle_settings.json"))));
        GroundMaterials::SetInstance(nullptr);
        runtime->AddSystem(&physics);
        GameObject* ground = GameObject::Create("Ground");
        ground->transform.SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        GameObject* sun = GameObject::Create("Sun");
        sun->transform.SetEulerAngles({50, 30, 0});
        sun->AddComponent<Light>(LightType::Directional);
        car = CarFactory::BuildFromFile(std::string(TARN_SOURCE_DIR) + "/assets/vehicles/hatchback.json",
                                        Vec3(0, 0.05f, 0), Quat(1, 0, 0, 0));
        GameObject* eye =
            GameObject::Create("Eye", car->gameObject()->GetComponentInChildren<HoodCamera>()->transform());
        eye->tag = "MainCamera";
        eye->AddComponent<Camera>();
        for (int i = 0; i < 30; ++i) runtime->Frame(1.0 / 30);
    }
    void TearDown() override {
        RenderFixture::TearDown();
        Settings::SetInstance(nullptr);
        GroundMaterials::SetInstance(nullptr);
    }

    PhysicsSystem physics;
    Tarn_CarController* car = nullptr;
};

// The needles' lit orange pixels in a box of the picture (fractions, y from the top): how many
// and their mean height (pixels from the top).
struct NeedleSpot {
    int count = 0;
    float y = 0;
};
NeedleSpot Needles(const Image& img, float x0, float x1, float y0, float y1) {
    NeedleSpot n;
    for (int y = static_cast<int>(y0 * img.h); y < static_cast<int>(y1 * img.h); ++y)
        for (int x = static_cast<int>(x0 * img.w); x < static_cast<int>(x1 * img.w); ++x) {
            const unsigned char* p = &img.px[(static_cast<size_t>(y) * img.w + x) * 4];
            if (p[0] > 200 && p[1] > 50 && p[1] < 140 && p[2] < 80) {
                ++n.count;
                n.y += static_cast<float>(y);
            }
        }
    if (n.count) n.y /= static_cast<float>(n.count);
    return n;
}

TEST_F(CarCockpit, TheDriverSeesTheNeedlesRiseWithTheReadings) {
    car->SetEnabled(false);  // the readings stay as set
    car->engineRPM = car->speed = 0;
    const Image rest = Shot("cockpit_rest.png");
    car->engineRPM = 4000;  // half of each big dial's scale: straight up
    car->speed = 135;
    const Image half = Shot("cockpit_half.png");
    // Speed on the left of the cluster, rpm on the right, both in the lower middle of the view.
    for (float x0 : {0.38f, 0.5f}) {
        const NeedleSpot a = Needles(rest, x0, x0 + 0.12f, 0.62f, 0.98f);
        const NeedleSpot b = Needles(half, x0, x0 + 0.12f, 0.62f, 0.98f);
        EXPECT_GT(a.count, 15) << x0;
        EXPECT_GT(b.count, 15) << x0;
        EXPECT_LT(b.y, a.y - 4) << x0;  // the needle's mass moved up the dial
    }
}

}  // namespace
}  // namespace TarnTest
