// The edges of a parking level: a fence holds the car in, and a car that gets out of the car
// park or lies on its roof is put back on its start with a notice saying why.
#include <gtest/gtest.h>

#include "controls/InputManager.h"
#include "controls/TopDownCamera.h"
#include "levels/CarRecovery.h"
#include "levels/GuideArrow.h"
#include "levels/LevelDefinition.h"
#include "levels/LevelLayout.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"
#include "support/LevelStart.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;
using namespace TarnGame;
using namespace TarnGame::Game;

namespace {

struct EscapeCase {
    const char* what;
    bool flip;  // false: dropped outside the fence
    const char* notice;
};

class CarParkEdges : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(CarParkEdges, AnEscapedOrFlippedCarIsPutBackWithANotice) {
    const EscapeCase& c = GetParam();
    InputManager::Reset();
    Tarn_InputFeed::Reset();
    {
        HeadlessHarness h;
        auto* car = TarnTest::StartLevelUntilGo(h, "Parking", 2);
        ASSERT_NE(car, nullptr) << "no car, or the countdown never freed it";
        const LevelDefinition& def = h.runtime().FindObjectOfType<LevelLayout>()->definition;
        const LevelArea area = PlayArea(def);
        auto* body = car->gameObject()->GetComponent<Rigidbody>();

        // The fence: a ray from the start toward +x meets a solid wall at the area's edge.
        RaycastHit hit;
        const Vec3 from = Vec3(def.start.position.x, 2.5f, def.start.position.z);  // over cones and cars
        ASSERT_TRUE(Physics::Raycast(from, Vec3(1, 0, 0), hit, 500, ~0u, QueryTriggerInteraction::Ignore));
        EXPECT_NEAR(hit.point.x, area.max.x, 0.5f);

        if (c.flip) {
            body->SetPosition(def.start.position + Vec3(0, 1.0f, 12));
            body->SetRotation(Quat(glm::radians(Vec3(0, 0, 180))));
        } else {
            body->SetPosition(Vec3(area.max.x + 4, 1.0f, (area.min.y + area.max.y) / 2));
        }
        body->SetVelocity(Vec3(0));
        GameObject* notice = h.runtime().Find("LevelCanvas/RecoveryNotice");
        EXPECT_EQ(notice, nullptr) << "the notice shows before anything happened";
        ASSERT_TRUE(h.RunUntil([&] { return glm::distance(body->position(), def.start.position) < 1.0f; }, 4))
            << c.what << ": the car was not put back";
        EXPECT_GT(body->transform()->up().y, 0.95f) << c.what;
        notice = h.runtime().Find("LevelCanvas/RecoveryNotice");
        ASSERT_NE(notice, nullptr) << c.what;
        EXPECT_EQ(notice->GetComponentInChildren<Text>()->text, c.notice);
        h.RunFor(3.0);
        EXPECT_EQ(h.runtime().Find("LevelCanvas/RecoveryNotice"), nullptr) << c.what << ": the notice stays";
        EXPECT_TRUE(h.logs().Errors().empty()) << h.logs().Errors()[0];
    }
    InputManager::Reset();
    Tarn_InputFeed::Reset();
}

INSTANTIATE_TEST_SUITE_P(Table, CarParkEdges,
                         ::testing::Values(EscapeCase{"over the fence", false, CarRecovery::OutOfBoundsText},
                                           EscapeCase{"on its roof", true, CarRecovery::FlippedText}));

// The aids of a level: the arrow over the car shows once it is free to drive and points at the
// first gate; the TOP button switches the view straight down on the car, and back.
TEST(CarParkAids, GuideArrowAndTopDownView) {
    InputManager::Reset();
    Tarn_InputFeed::Reset();
    {
        HeadlessHarness h;
        auto* car = TarnTest::StartLevelUntilGo(h, "Parking", 0);
        ASSERT_NE(car, nullptr) << "no car, or the countdown never freed it";
        h.RunFor(0.1);
        auto* guide = h.runtime().FindObjectOfType<GuideArrow>();
        ASSERT_NE(guide, nullptr);
        ASSERT_TRUE(guide->Showing());
        const LevelDefinition& def = h.runtime().FindObjectOfType<LevelLayout>()->definition;
        Vec3 to = def.checkpoints[0].pose.position - car->transform()->position();
        to.y = 0;
        Vec3 pointing = h.runtime().Find("GuideArrow/Arrow")->transform.forward();
        EXPECT_GT(glm::dot(glm::normalize(to), pointing), 0.99f);

        auto* view = h.runtime().FindObjectOfType<TopDownCamera>();
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->IsOn());
        ASSERT_TRUE(UiTest::Click(h.runtime(), "LevelCanvas/TopViewButton"));
        h.RunFor(0.1);
        EXPECT_TRUE(view->IsOn());
        EXPECT_TRUE(view->gameObject()->GetComponent<Camera>()->enabled());
        EXPECT_GT(view->transform()->position().y, car->transform()->position().y + 10);
        EXPECT_LT(view->transform()->forward().y, -0.99f);  // straight down
        ASSERT_TRUE(UiTest::Click(h.runtime(), "LevelCanvas/TopViewButton"));
        h.RunFor(0.1);
        EXPECT_FALSE(view->gameObject()->GetComponent<Camera>()->enabled());
        EXPECT_TRUE(h.logs().Errors().empty()) << h.logs().Errors()[0];
    }
    InputManager::Reset();
    Tarn_InputFeed::Reset();
}

}  // namespace
