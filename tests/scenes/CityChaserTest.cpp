// The police car of free roam: it follows the player along the roads (around a block, not
// through it), and it stops short of a parked player instead of pushing the car away.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/InputManager.h"
#include "levels/CityMap.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/nav/DetourNavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "vehicle/AICarController.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

struct City {
    HeadlessHarness h;
    Tarn_CarController* player = nullptr;
    AICarController* police = nullptr;
    Game::CityMap map;
    City() {
        InputManager::Reset();
        Tarn_InputFeed::Reset();
        PlayerPrefs::SetString("CurrentScene", "City");
        h.LoadScene("City");
        map = Game::LoadCityMap(Application::AssetPath("city/city.json"));
        if (GameObject* p = h.runtime().FindWithTag("Player"))
            player = p->GetComponentInParent<Tarn_CarController>();
        for (AICarController* ai : h.runtime().FindObjectsOfType<AICarController>())
            if (ai->navigationMode == NavigationMode::FollowTarget) police = ai;
    }
    ~City() {
        InputManager::Reset();
        Tarn_InputFeed::Reset();
    }
    // Metres from the point to the nearest road, 0 on one.
    float OffRoad(const Vec3& p) const {
        float best = 1e9f;
        for (float x : map.roadsX) best = std::min(best, std::abs(p.x - x));
        for (float z : map.roadsZ) best = std::min(best, std::abs(p.z - z));
        return std::max(0.0f, best - map.roadWidth * 0.5f);
    }
    void Park(const Vec3& at, float yaw) {
        auto* body = player->gameObject()->GetComponent<Rigidbody>();
        body->SetPosition(at);
        body->SetRotation(Quat(glm::radians(Vec3(0, yaw, 0))));
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
    }
};

// One city load for both: the load is most of the test's time.
TEST(CityChaser, PoliceStopsShortOfAParkedPlayerThenFollowsItAroundTheBlock) {
    City c;
    ASSERT_NE(c.player, nullptr);
    ASSERT_NE(c.police, nullptr);
    ASSERT_NE(dynamic_cast<DetourNavAgent*>(c.police->navigator()), nullptr);  // the city's mesh was built
    c.h.RunFor(0.5);
    // Parked on the lane 85 m ahead of the police car (as a car just switched at a pad): it
    // arrives at speed and must stop short, not shove the car down the lane.
    c.Park(Vec3(2.5f, 0.5f, -60), 0);
    c.h.RunFor(1.0);  // settled on its wheels
    Vec3 parked = c.player->transform()->position();
    float closest = 1e9f, shove = 0;
    for (double t = 0; t < 22; t += 0.1) {
        c.h.RunFor(0.1);
        closest = std::min(
            closest, glm::distance(c.police->transform()->position(), c.player->transform()->position()));
        shove = std::max(shove, c.player->speed);
    }
    EXPECT_LT(shove, 1.0f);  // km/h (a ram sent the car off at 25)
    EXPECT_LT(glm::distance(c.player->transform()->position(), parked), 1.0f);
    EXPECT_GT(closest, 6.0f);  // centre to centre: a car length and a gap
    EXPECT_LT(c.police->carController->speed, 3.0f);
    EXPECT_LT(closest, 2.0f * c.police->stopFollowDistance) << "it waits close by";

    // Now parked round the corner of the block beside the police car's road: straight at the
    // player would cut through the buildings.
    parked = Vec3(85, 0.5f, 2.5f);
    c.Park(parked, 90);
    double reached = -1;
    float worstOffRoad = 0;
    for (double t = 0; t < 45 && reached < 0; t += 0.25) {
        c.h.RunFor(0.25);
        const Vec3 p = c.police->transform()->position();
        worstOffRoad = std::max(worstOffRoad, c.OffRoad(p));
        if (glm::distance(p, c.player->transform()->position()) < 2.0f * c.police->stopFollowDistance)
            reached = t;
    }
    EXPECT_GE(reached, 0) << "police at " << c.police->transform()->position().x << ", "
                          << c.police->transform()->position().z;
    EXPECT_LT(worstOffRoad, 1.5f);  // on the road, at most a wheel over the kerb
    EXPECT_LT(glm::distance(c.player->transform()->position(), parked), 1.0f);
}

}  // namespace
