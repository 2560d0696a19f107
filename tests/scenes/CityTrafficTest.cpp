// The city's traffic over a long run: every AI car keeps moving (none held still for 30 s),
// stays finite and above the ground, and laps its route.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "controls/InputManager.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "vehicle/AICarController.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

TEST(CityTraffic, TwentyCarsDriveTenMinutesWithoutPilingUp) {
    InputManager::Reset();
    Tarn_InputFeed::Reset();
    HeadlessHarness h;
    PlayerPrefs::SetString("CurrentScene", "City");
    h.LoadScene("City");
    // The traffic: cars on their routes (the police car waits by the parked player).
    std::vector<AICarController*> cars;
    for (AICarController* ai : h.runtime().FindObjectsOfType<AICarController>())
        if (ai->navigationMode == NavigationMode::FollowWaypoints) cars.push_back(ai);
    ASSERT_GE(cars.size(), 20u);
    std::map<AICarController*, double> stillSince, longestStill;
    std::map<AICarController*, Vec3> lastPos;
    int bad = 0;
    const double total = 600, sample = 1.0;
    for (double t = 0; t < total; t += sample) {
        h.RunFor(sample);
        for (AICarController* ai : cars) {
            Vec3 p = ai->transform()->position();
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || p.y < -1.0f) {
                ADD_FAILURE() << ai->gameObject()->name << " at t=" << t << " is at " << p.x << "," << p.y
                              << "," << p.z;
                if (++bad > 5) return;
                continue;
            }
            // Still: under a metre of travel in the last second.
            auto it = lastPos.find(ai);
            bool still = it != lastPos.end() && glm::length(p - it->second) < 1.0f;
            lastPos[ai] = p;
            if (!still) stillSince[ai] = t;
            longestStill[ai] = std::max(longestStill[ai], t - stillSince[ai]);
        }
    }
    int lapped = 0;
    for (AICarController* ai : cars) {
        const Vec3 p = ai->transform()->position();
        EXPECT_LT(longestStill[ai], 30.0)
            << ai->gameObject()->name << " stood still at " << p.x << "," << p.y << "," << p.z << " facing "
            << ai->transform()->forward().x << "," << ai->transform()->forward().z << " obstacle "
            << (ai->obstacle ? ai->obstacle->name : "none") << " waypoint " << ai->currentWaypointIndex
            << " reversing " << ai->reversingNow();
        lapped += ai->lap > 0;
    }
    EXPECT_GT(lapped, static_cast<int>(cars.size()) / 2);
    InputManager::Reset();
    Tarn_InputFeed::Reset();
}

}  // namespace
