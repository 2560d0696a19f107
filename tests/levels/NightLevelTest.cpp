// The night level: dark sky, the player's car out of the spawn with its low beams on, the
// headlights lit as beams and the tail lamps glowing.
#include <gtest/gtest.h>

#include "controls/InputManager.h"
#include "flow/PrefsKeys.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Light.h"
#include "vehicle/TarnLight.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

TEST(NightLevel, TheCarDrivesOutWithLowBeamsLit) {
    // Input state is static and outlives a test, so it is cleared before the harness starts and
    // again at the end.
    InputManager::Reset();
    Tarn_InputFeed::Reset();
    HeadlessHarness h;
    // The stored index picks the level as the scene starts, so it has to be written before
    // LoadScene.
    PlayerPrefs::SetInt(std::string(PrefsKeys::LevelID), 5);
    h.LoadScene("Parking");
    h.RunFor(3.0);
    GameObject* p = h.runtime().FindWithTag("Player");
    ASSERT_NE(p, nullptr);
    auto* car = p->GetComponentInParent<Tarn_CarController>();
    EXPECT_TRUE(car->lowBeamHeadLightsOn);
    int heads = 0;
    // Passing true also takes in inactive children, so a headlight that is switched off fails the
    // checks below instead of being skipped.
    for (TarnLight* l : car->gameObject()->GetComponentsInChildren<TarnLight>(true)) {
        if (l->lightType != TarnLight::LightType::HeadLight) continue;
        ++heads;
        ASSERT_NE(l->light(), nullptr);
        // An enabled light on an inactive object gives no light, so both are checked.
        EXPECT_TRUE(l->light()->enabled() && l->light()->gameObject()->activeInHierarchy());
        EXPECT_NEAR(l->light()->intensity, l->defaultIntensity, 0.05f);
        EXPECT_EQ(l->light()->range, 50);
        EXPECT_EQ(l->light()->spotAngle, 90);
    }
    // Without this count, a car with no headlights would pass, since the loop would check nothing.
    EXPECT_EQ(heads, 2);
    InputManager::Reset();
    Tarn_InputFeed::Reset();
}

}  // namespace
