// The city scene every city route lands in: it builds the authored map without an error, the
// stored mode picks the live group, the player's car drives on its lane, and the stunt ramps
// carry a car up their slope.
#include <gtest/gtest.h>

#include "controls/InputManager.h"
#include "flow/ModeSetter.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

Tarn_CarController* Player(HeadlessHarness& h) {
    GameObject* p = h.runtime().FindWithTag("Player");
    return p ? p->GetComponentInParent<Tarn_CarController>() : nullptr;
}

TEST(CityScene, EveryRouteBuildsTheCityInItsMode) {
    InputManager::Reset();
    Tarn_InputFeed::Reset();
    HeadlessHarness h;
    struct Case {
        const char* scene;
        const char* stored;
        const char* mode;  // stored after the build
        const char* liveGroup;
    };
    const Case cases[] = {
        {"City", "City", "City", "RampAssets"},       {"City", "CityLevels", "CityLevels", "LevelsAssets"},
        {"City", "Parking", "City", "RampAssets"},  // a foreign mode left over from another scene
        {"Online", "City", "Online", "CityAssets"},   {"Career", "Career", "Career", "CityAssets"},
        {"Levels", "Levels", "Levels", "CityAssets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.stored);
        PlayerPrefs::SetString("CurrentScene", c.stored);
        h.LoadScene(c.scene);
        h.RunFor(0.3);
        EXPECT_EQ(PlayerPrefs::GetString("CurrentScene", ""), c.mode);
        auto* modes = h.runtime().FindObjectOfType<Game::ModeSetter>();
        ASSERT_NE(modes, nullptr);
        int live = 0;
        for (GameObject* go : {modes->_CityAssets, modes->_RampAssets, modes->_levelsAssets}) {
            ASSERT_NE(go, nullptr);
            if (go->activeSelf()) {
                ++live;
                EXPECT_EQ(go->name, c.liveGroup);
            }
        }
        EXPECT_EQ(live, 1);
        ASSERT_NE(Player(h), nullptr);
    }
    EXPECT_TRUE(h.logs().Errors().empty()) << h.logs().Errors()[0];
    InputManager::Reset();
    Tarn_InputFeed::Reset();
}

TEST(CityScene, PlayerDrivesOffOnItsLaneAndRampsRise) {
    InputManager::Reset();
    Tarn_InputFeed::Reset();
    HeadlessHarness h;
    PlayerPrefs::SetString("CurrentScene", "City");
    h.LoadScene("City");
    h.RunFor(1.0);
    Tarn_CarController* car = Player(h);
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->canControl);
    const Vec3 start = car->transform()->position();
    EXPECT_NEAR(start.y, 0.0f, 0.3f);  // wheels on the road, not sunk or floating
    car->externalController = true;
    car->throttleInput = 0.6f;
    h.RunFor(4.0);
    const Vec3 p = car->transform()->position();
    EXPECT_GT(p.z - start.z, 10.0f);  // drove forward along the road
    EXPECT_NEAR(p.x, start.x, 1.5f);  // still in its lane
    EXPECT_GT(p.y, 0.0f);
    // The first ramp rises from its foot toward its far edge: a ray from above lands higher
    // the farther up the slope it falls.
    GameObject* ramp = h.runtime().Find("City/Ramps/Ramp0");
    ASSERT_NE(ramp, nullptr);
    float heights[3];
    for (int i = 0; i < 3; ++i) {
        Vec3 at = ramp->transform.position() + ramp->transform.forward() * (2.0f + 4.0f * i) + Vec3(0, 20, 0);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(at, Vec3(0, -1, 0), hit, 40));
        heights[i] = hit.point.y;
    }
    EXPECT_LT(heights[0], heights[1]);
    EXPECT_LT(heights[1], heights[2]);
    InputManager::Reset();
    Tarn_InputFeed::Reset();
}

}  // namespace
