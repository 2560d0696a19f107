// A light prop hit by the player's car is knocked away or falls; it never rides on the nose.
// The first level's cones are driven into at about 30 km/h, head on and off-centre.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/InputManager.h"
#include "controls/WaypointDriver.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/LevelStart.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

struct KnockCase {
    const char* what;
    float offset;  // m: the car's line beside the cone's centre (the car is about 1.8 m wide)
};

class ConeKnock : public ::testing::TestWithParam<KnockCase> {};

TEST_P(ConeKnock, AHitConeLeavesTheCarsNoseWithinASecond) {
    InputManager::Reset();
    Tarn_InputFeed::Reset();
    {
        HeadlessHarness h;
        auto* car = TarnTest::StartLevelUntilGo(h, "Parking", 0);
        ASSERT_NE(car, nullptr) << "the countdown never freed the car";

        GameObject* cone = h.runtime().Find("Level1/Obstacles/Cone5");  // the first cone on the right, z 10
        ASSERT_NE(cone, nullptr);
        const Vec3 conePos = cone->transform.position();
        auto* body = car->gameObject()->GetComponent<Rigidbody>();
        const float x = conePos.x + GetParam().offset;
        body->SetPosition({x, 0.6f, conePos.z - 30});
        body->SetRotation(Quaternion::Identity());
        body->SetVelocity({0, 0, 30 / 3.6f});
        auto* driver = car->gameObject()->AddComponent<WaypointDriver>();
        driver->car = car;
        driver->cruiseSpeed = 32;
        driver->stopAtEnd = false;
        driver->SetPath({{x, 0, conePos.z - 30}, {x, 0, conePos.z + 150}});

        // Ground distance from the middle of the car's front bumper (2.1 m ahead of its
        // centre) to the cone, in metres.
        auto gap = [&] {
            Transform* t = car->transform();
            Vec3 d = cone->transform.position() - t->position();
            return glm::length(Vec2(glm::dot(d, t->right()), glm::dot(d, t->forward()) - 2.1f));
        };
        ASSERT_TRUE(h.RunUntil([&] { return gap() < GetParam().offset + 0.6f; }, 8))
            << "the car never reached the cone";
        const float kmh = glm::length(body->velocity()) * 3.6f;
        EXPECT_GT(kmh, 22) << GetParam().what;
        EXPECT_LT(kmh, 40) << GetParam().what;

        // Within a second the cone is clear of the nose, and it stays clear while the car drives on.
        EXPECT_TRUE(h.RunUntil([&] { return gap() > GetParam().offset + 1.5f; }, 1.0))
            << GetParam().what << ": gap " << gap();
        float closest = 1e9f;
        for (int i = 0; i < 90; ++i) {  // 1.5 s of driving on
            h.RunFor(1.0 / 60);
            closest = std::min(closest, gap());
        }
        EXPECT_GT(closest, GetParam().offset + 1.0f)
            << GetParam().what << ": the cone came back onto the car";
        EXPECT_LT(glm::length(body->velocity()) * 3.6f, 45) << GetParam().what;
    }
    InputManager::Reset();
    Tarn_InputFeed::Reset();
}

INSTANTIATE_TEST_SUITE_P(Table, ConeKnock,
                         ::testing::Values(KnockCase{"head on", 0}, KnockCase{"a quarter across", 0.45f},
                                           KnockCase{"with a front corner", 0.85f}));

}  // namespace
