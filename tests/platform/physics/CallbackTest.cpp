/*
 * Checks which trigger and collision callbacks arrive, in what order and with what data, and then
 * what ray, line and sphere queries report. Each test builds a small scene; the callback tests
 * advance it by a fixed number of steps and then read the Recorder components, which keep the
 * callbacks as strings and the collisions themselves. Queries are called directly and judged by
 * the hits they fill in or return. Expected heights and distances follow from boxes 1 m high, so a
 * box at rest on ground at 0 has its centre at 0.5.
 */
#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace TarnTest {
namespace {

using PhysicsCallbacks = PhysicsFixture;

// A kinematic mover on a track through a static trigger at the origin.
struct TriggerCase {
    const char* name;
    bool moverIsTrigger;
};
// Runs the same crossing with a solid and with a trigger mover; both must give the same callbacks.
class TriggerSequences : public PhysicsFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerSequences, EnterStayExitOnBothSides) {
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<Recorder>();
    GameObject* mover = Box("Mover", {-3, 0, 0}, 1, Vec3(0.5f));
    // Kinematic, so gravity leaves it on its track and only the Translate calls below move it.
    mover->GetComponent<Rigidbody>()->SetIsKinematic(true);
    mover->GetComponent<BoxCollider>()->SetIsTrigger(GetParam().moverIsTrigger);
    auto* moverLog = mover->AddComponent<Recorder>();
    // The mover goes from x = -3 to 3, so it starts and ends clear of the zone and the exit falls
    // within the loop.
    for (int i = 0; i < 60; ++i) {  // 6 m at 0.1 m per step
        mover->transform.Translate({0.1f, 0, 0}, true);
        Steps(1);
    }
    // One Stay is expected although the mover spends many steps inside, so the lists check the
    // order of the kinds and not how often each one came.
    std::vector<std::string> zoneExpect{"TriggerEnter:Mover", "TriggerStay:Mover", "TriggerExit:Mover"};
    std::vector<std::string> moverExpect{"TriggerEnter:Zone", "TriggerStay:Zone", "TriggerExit:Zone"};
    EXPECT_EQ(zoneLog->log, zoneExpect);
    EXPECT_EQ(moverLog->log, moverExpect);
}
INSTANTIATE_TEST_SUITE_P(Kinds, TriggerSequences,
                         ::testing::Values(TriggerCase{"SolidMover", false},
                                           TriggerCase{"TriggerMover", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsCallbacks, TriggersNeedABodyOnOneSide) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* log = a->AddComponent<Recorder>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<BoxCollider>();
    // The two colliders overlap at the origin from the start, so the empty log comes from the
    // missing body and not from distance.
    Steps(3);
    EXPECT_TRUE(log->log.empty());
}

TEST_F(PhysicsCallbacks, DisablingOrDestroyingWhileInsideSendsExit) {
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<SphereCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<Recorder>();
    GameObject* a = Box("A", {0, 0, 0});
    a->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* b = Box("B", {0.2f, 0, 0});
    b->GetComponent<Rigidbody>()->SetIsKinematic(true);
    // The first step brings the enters and the second the stays, which is why both stand in the
    // expected list before the exits.
    Steps(2);
    // Two ways of leaving without moving: one collider is switched off while its object lives on,
    // the other goes with its object. The zone must hear of both, and the names in its log must
    // still be right.
    a->GetComponent<BoxCollider>()->SetEnabled(false);
    Destroy(b);
    Steps(2);
    std::vector<std::string> expect{"TriggerEnter:A", "TriggerEnter:B", "TriggerStay:A",
                                    "TriggerStay:B",  "TriggerExit:A",  "TriggerExit:B"};
    EXPECT_EQ(zoneLog->log, expect);
}

TEST_F(PhysicsCallbacks, TriggerFlagSwitchedAtRunTimeLetsABodyThrough) {
    GameObject* ground = Ground(0);
    GameObject* box = Box("Box", {0, 2, 0});
    auto* log = box->AddComponent<Recorder>();
    Steps(60);
    EXPECT_NEAR(box->transform.position().y, 0.5f, 0.02f);
    // Switched while the box rests on it, so the pair is in contact at that moment. The contact
    // has to end and the overlap begin without the box moving first.
    ground->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Steps(60);
    EXPECT_LT(box->transform.position().y, -2.0f);
    ASSERT_GE(log->log.size(), 4u);
    EXPECT_EQ(log->log[0], "CollisionEnter:Ground");
    // The collision is closed before the trigger is entered, so a listener never has both open for
    // the same pair. Entry 1 is left unchecked.
    EXPECT_EQ(log->log[2], "CollisionExit:Ground");
    EXPECT_EQ(log->log[3], "TriggerEnter:Ground");
}

TEST_F(PhysicsCallbacks, CollisionReportsContactsRelativeVelocityAndImpulseToBothSides) {
    GameObject* ground = Ground(0);
    auto* groundLog = ground->AddComponent<Recorder>();
    GameObject* box = Box("Box", {0, 5.5f, 0}, 2);
    auto* boxLog = box->AddComponent<Recorder>();
    Steps(100);  // 5 m of fall: about 9.9 m/s at impact
    ASSERT_FALSE(boxLog->collisions.empty());
    // The first collision recorded is the impact; later ones would show a box already at rest.
    const Collision& c = boxLog->collisions.front();
    EXPECT_EQ(c.collider, ground->GetComponent<Collider>());
    EXPECT_EQ(c.thisCollider, box->GetComponent<Collider>());
    // The ground has a collider but no body, so the box is told of none. The ground's own report,
    // further down, names the box's body.
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GT(c.contactCount(), 0);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1, 1e-3f);  // from the ground toward the box
    EXPECT_NEAR(c.GetContact(0).point.y, 0, 0.05f);
    // The velocity is the other side's minus the receiver's: 0 - (-9.9) gives +9.9 for the box.
    EXPECT_NEAR(c.relativeVelocity.y, 9.9f, 0.5f);  // the ground rushing up at the box
    // Stopping 2 kg at 9.9 m/s takes about 19.8, so the limit of 18 leaves room for the solver.
    EXPECT_GT(c.impulse.y, 2 * 9.0f);               // it stopped 2 kg at about 10 m/s
    ASSERT_FALSE(groundLog->collisions.empty());
    // Each side gets the normal pointing toward itself, so the same contact has the opposite sign
    // here.
    EXPECT_NEAR(groundLog->collisions.front().GetContact(0).normal.y, -1, 1e-3f);
    EXPECT_EQ(groundLog->collisions.front().rigidbody, box->GetComponent<Rigidbody>());
    // Destroyed while touching the ground: the exit must still be sent, with the name of the
    // object that is gone.
    Destroy(box);
    Steps(1);
    EXPECT_EQ(groundLog->log.back(), "CollisionExit:Box");
}

TEST_F(PhysicsCallbacks, ChildColliderCallbacksReachTheBodyObjectToo) {
    Ground(0);
    GameObject* car = GameObject::Create("Car");
    car->transform.SetPosition({0, 2, 0});
    car->AddComponent<Rigidbody>();
    auto* carLog = car->AddComponent<Recorder>();
    GameObject* part = GameObject::Create("Part", car);
    // The car has the body but no collider, and the part the collider but no body. The contact is
    // therefore the part's, and the car hears of it only because its body owns that collider.
    part->AddComponent<BoxCollider>();
    auto* partLog = part->AddComponent<Recorder>();
    Steps(60);
    ASSERT_FALSE(carLog->log.empty());
    EXPECT_EQ(carLog->log.front(), "CollisionEnter:Ground");
    EXPECT_EQ(partLog->log.front(), "CollisionEnter:Ground");
    EXPECT_NEAR(car->transform.position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsCallbacks, LayerMatrixFiltersContacts) {
    Ground(0, 0);
    GameObject* ghost = Box("Ghost", {0, 2, 0});
    // Set before the first step, so no contact with the ground is made under the old layer.
    ghost->layer = 9;
    GameObject* solid = Box("Solid", {3, 2, 0});
    Physics::IgnoreLayerCollision(9, 0);
    Steps(60);
    // The matrix is shared by all scenes, so it is put back here; otherwise layer 9 would go on
    // ignoring layer 0 in later tests.
    Physics::ResetLayerCollisionMatrix();
    EXPECT_LT(ghost->transform.position().y, -2.0f);
    // The box that kept its layer still lands, so the filter applied to the chosen pair alone.
    EXPECT_NEAR(solid->transform.position().y, 0.5f, 0.02f);
}

// ---------------------------------------------------------------- queries

struct RayCase {
    const char* name;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // nearest collider, or "" for no hit
};
class RayMasks : public PhysicsFixture, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayMasks, NearestHitHonoursMaskAndTriggers) {
    // Ground, crate and zone stand in one column with centres at 2 and 4 above the ground, and the
    // ray comes down from 10. Unfiltered it meets the zone first; each filter that takes one away
    // reveals the next below.
    Ground(0, 0);
    GameObject* zone = GameObject::Create("Zone");
    zone->transform.SetPosition({0, 4, 0});
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* crate = GameObject::Create("Crate");
    crate->layer = 8;
    crate->transform.SetPosition({0, 2, 0});
    crate->AddComponent<BoxCollider>();
    RaycastHit hit;
    bool any = Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, GetParam().mask, GetParam().triggers);
    std::string expected = GetParam().expected;
    // Fatal on a mismatch, so the collider is not read from a hit that was never filled.
    ASSERT_EQ(any, !expected.empty());
    if (any) {
        EXPECT_EQ(hit.collider->name(), expected);
    }
}
INSTANTIATE_TEST_SUITE_P(
    Masks, RayMasks,
    ::testing::Values(
        RayCase{"Everything", LayerMask::Everything, QueryTriggerInteraction::UseGlobal, "Zone"},
        RayCase{"IgnoreTriggers", LayerMask::Everything, QueryTriggerInteraction::Ignore, "Crate"},
        RayCase{"NotLayer8", ~LayerMask::Bit(8), QueryTriggerInteraction::Ignore, "Ground"},
        RayCase{"OnlyLayer8", LayerMask::Bit(8), QueryTriggerInteraction::Collide, "Crate"},
        RayCase{"Nothing", LayerMask::Bit(20), QueryTriggerInteraction::Collide, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsCallbacks, QueriesReportPointNormalDistanceAndBody) {
    Ground(0);
    GameObject* box = Box("Box", {0, 3, 0});
    box->GetComponent<Rigidbody>()->SetIsKinematic(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    // The box's top is at 3 + 0.5 = 3.5, which is 10 - 3.5 = 6.5 below the ray's start.
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_EQ(hit.rigidbody, box->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform(), &box->transform);

    // A reach of 6 ends 0.5 m above the box's top.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 6.0f));
    EXPECT_TRUE(Physics::Linecast({0, 10, 0}, {0, 3, 0}, hit));
    // Beside the box the line ends 0.5 m above the ground: a linecast stops at its end point and
    // does not go on as a ray would.
    EXPECT_FALSE(Physics::Linecast({5, 10, 0}, {5, 0.5f, 0}, hit));

    std::vector<RaycastHit> all = Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, 20);
    // Hits come nearest first, and the code below relies on that order.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->name(), "Box");
    EXPECT_EQ(all[1].collider->name(), "Ground");
    EXPECT_NEAR(all[1].distance, 10, 1e-3f);

    // A sphere of radius 1 passing 1.2 m beside the box's edge misses; at 0.8 m it hits.
    EXPECT_FALSE(Physics::SphereCast({1.7f, 10, 0}, 1.0f, {0, -1, 0}, hit, 7));
    ASSERT_TRUE(Physics::SphereCast({0, 10, 0}, 1.0f, {0, -1, 0}, hit, 20));
    // The distance is how far the sphere's centre travels: it touches the top at 3.5 with its
    // centre at 4.5, and 10 - 4.5 = 5.5.
    EXPECT_NEAR(hit.distance, 5.5f, 0.02f);
    EXPECT_EQ(hit.collider->name(), "Box");
}

// A ray from inside a body (a camera's line of sight from its car): passing over that body drops
// its colliders' hits, every collider of it included, and leaves every other hit as it was.
TEST_F(PhysicsCallbacks, RaycastAllIgnoringABodyDropsOnlyThatBodysHits) {
    Ground(0);
    GameObject* car = Box("Car", {0, 1, 0}, 1000, Vec3(2, 1, 4));
    car->GetComponent<Rigidbody>()->SetIsKinematic(true);
    // The roof gets no body of its own, so its collider belongs to the car's body and has to be
    // dropped along with the car's box. It spans y 1.75 to 2.25, clear above the car's top at 1.5.
    GameObject* roof = GameObject::Create("Roof");
    roof->transform.SetParent(&car->transform, false);
    roof->transform.SetLocalPosition({0, 1, 0});
    roof->AddComponent<BoxCollider>()->SetSize({1.5f, 0.5f, 2});
    GameObject* wall = Box("Wall", {0, 6, 0}, 1, Vec3(4, 0.5f, 4));
    wall->GetComponent<Rigidbody>()->SetIsKinematic(true);
    Steps(1);
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> n;
        for (const RaycastHit& h : hits) n.push_back(h.collider->name());
        return n;
    };
    const Vec3 from(0, 1, 0), up(0, 1, 0);
    const std::vector<RaycastHit> all = Physics::RaycastAll(from, up, 20);
    // From the car's centre the ray leaves its box unreported and meets its roof.
    EXPECT_EQ(names(all), (std::vector<std::string>{"Roof", "Wall"}));
    const std::vector<RaycastHit> past =
        Physics::RaycastAllIgnoring(car->GetComponent<Rigidbody>(), from, up, 20);
    ASSERT_EQ(names(past), std::vector<std::string>{"Wall"});
    // Compared exactly: the wall's hit must be the same as in the full list, measured from the
    // same start and not from where the ray leaves the car.
    EXPECT_EQ(past[0].point, all[1].point);
    EXPECT_EQ(past[0].distance, all[1].distance);
    // No body, or the other one, changes nothing but what that body covers.
    EXPECT_EQ(names(Physics::RaycastAllIgnoring(nullptr, from, up, 20)), names(all));
    // Ignoring the wall leaves the roof, so the body passed in decides what is dropped, not the
    // one the ray starts in.
    EXPECT_EQ(names(Physics::RaycastAllIgnoring(wall->GetComponent<Rigidbody>(), from, up, 20)),
              std::vector<std::string>{"Roof"});
}

}  // namespace
}  // namespace TarnTest
