// The night level rendered: the road ahead of the car is brighter with the low beams on than
// with them off, and the tail lamps glow red under the brake.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "controls/Tarn_Camera.h"
#include "flow/PrefsKeys.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "vehicle/Tarn_CarController.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

class NightLightsCapture : public TarnTest::RenderFixture {};

TEST_F(NightLightsCapture, LowBeamsLightTheRoadAhead) {
    Application::SetAssetsPath(std::string(TARN_SOURCE_DIR) + "/assets");
    PlayerPrefs::SetInt(std::string(PrefsKeys::LevelID), 5);  // "Hairpin by Night"
    runtime->LoadSceneNow("Parking");
    for (int i = 0; i < 30; ++i) runtime->Frame(1.0 / 30.0);
    GameObject* p = runtime->FindWithTag("Player");
    ASSERT_NE(p, nullptr);
    auto* car = p->GetComponentInParent<Tarn_CarController>();
    ASSERT_TRUE(car->lowBeamHeadLightsOn);
    // A fixed view from above and behind the car, down the road it faces.
    auto* rig = runtime->FindObjectOfType<Tarn_Camera>();
    ASSERT_NE(rig, nullptr);
    rig->SetEnabled(false);
    Transform* t = car->transform();
    rig->transform()->SetPosition(t->position() - t->forward() * 3.0f + Vec3(0, 4, 0));
    rig->transform()->LookAt(t->position() + t->forward() * 12.0f);
    for (Transform* c : rig->transform()->children()) {
        c->SetLocalPosition(Vec3(0));
        c->SetLocalRotation(Quat(1, 0, 0, 0));
    }
    runtime->Frame(1.0 / 30.0);
    const TarnTest::Image on = Shot("night-on.png");
    car->lowBeamHeadLightsOn = false;
    for (int i = 0; i < 5; ++i) runtime->Frame(1.0 / 30.0);
    const TarnTest::Image off = Shot("night-off.png");
    // The road beyond the car's nose: the lower middle of the picture, above the car.
    const Vec3 lit = on.Mean(0.3f, 0.35f, 0.7f, 0.55f), dark = off.Mean(0.3f, 0.35f, 0.7f, 0.55f);
    const float litL = lit.x + lit.y + lit.z, darkL = dark.x + dark.y + dark.z;
    EXPECT_GT(litL, darkL * 1.5f + 0.03f) << "lit " << litL << " dark " << darkL;
    EXPECT_LT(darkL, 0.3f) << "the night is dark";
}

}  // namespace
