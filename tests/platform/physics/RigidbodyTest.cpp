/*
 * Drives bodies through fixed 0.02 s steps and compares their motion with values worked out by
 * hand. The dynamics tests mostly switch gravity off and hold the body clear of any ground, so
 * that one push, torque or setting accounts for the result. Pushes are added between steps and
 * read back after the next one. Resting tests instead run 150 steps, 3 s, to let shapes land and
 * settle, while the closest-point and bounds tests query colliders without stepping at all.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace TarnTest {
namespace {

using PhysicsBodies = PhysicsFixture;

TEST_F(PhysicsBodies, DroppedBoxComesToRestOnTheGround) {
    Ground(0);
    GameObject* box = Box("Box", {0, 3, 0}, 5);
    Steps(150);
    EXPECT_NEAR(box->transform.position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(box->GetComponent<Rigidbody>()->velocity()), 0.05f);
}

TEST_F(PhysicsBodies, FallFollowsGravityBeforeLanding) {
    GameObject* box = Box("Box", {0, 100, 0});
    LogCapture logs;
    box->GetComponent<Rigidbody>()->SetMass(NAN);  // refused: the body stays 1 kg and falls as before
    EXPECT_TRUE(logs.Contains("Rigidbody 'Box': mass nan is not a finite number; it stays 1.000000 kg"));
    EXPECT_EQ(box->GetComponent<Rigidbody>()->mass(), 1.0f);
    Steps(50);  // 1 s of free fall
    EXPECT_NEAR(box->GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.05f);
    // Updating speed before position in each step gives a fall of about 5.00 m instead of the
    // exact 4.905 m, so the tolerance has to exceed 0.1 m.
    EXPECT_NEAR(box->transform.position().y, 100 - 0.5f * 9.81f, 0.15f);
}

// The 2 kg mass keeps the modes apart: Force and Impulse divide by it, Acceleration and
// VelocityChange do not. Force and Acceleration also scale by the 0.02 s step, giving 0.1, 0.2, 5
// and 10 m/s in table order.
struct ForceCase {
    ForceMode mode;
    float expectedDv;  // m/s after one step of 10 units on a 2 kg body
};
class ForceModes : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByMode) {
    GameObject* b = Box("B", {0, 10, 0}, 2);
    auto* rb = b->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->angularDrag = 0;
    Steps(1);
    rb->AddForce({10, 0, 0}, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedDv, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-5f);
}
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.0f / 2 * 0.02f},
                                           ForceCase{ForceMode::Acceleration, 10 * 0.02f},
                                           ForceCase{ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{ForceMode::VelocityChange, 10}));

// A 1 kg unit cube has I = 1/6 kg·m² about each axis; a torque of 1 about y for one step.
struct TorqueCase {
    ForceMode mode;
    float expectedDw;  // rad/s
};
class TorqueModes : public PhysicsFixture, public ::testing::WithParamInterface<TorqueCase> {};

TEST_P(TorqueModes, ChangeSpinByMode) {
    GameObject* b = Box("B", {0, 10, 0}, 1);
    auto* rb = b->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // Angular drag would take away part of the new spin within the same step, so it is off for an
    // exact comparison.
    rb->angularDrag = 0;
    Steps(1);
    // Checked before the torque, so that a wrong inertia is not mistaken for a wrong mode
    // conversion.
    EXPECT_NEAR(rb->inertiaTensor().y, 1.0f / 6, 1e-4f);
    rb->AddRelativeTorque({0, 1, 0}, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(rb->angularVelocity().y, GetParam().expectedDw, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().x, 0, 1e-6f);
}
// Dividing by I = 1/6 multiplies by 6 for Force and Impulse; the other two modes ignore inertia.
// Force thus gives 0.12 rad/s and Acceleration 0.02.
INSTANTIATE_TEST_SUITE_P(Modes, TorqueModes,
                         ::testing::Values(TorqueCase{ForceMode::Force, 6 * 0.02f},
                                           TorqueCase{ForceMode::Acceleration, 0.02f},
                                           TorqueCase{ForceMode::Impulse, 6},
                                           TorqueCase{ForceMode::VelocityChange, 1}));

TEST_F(PhysicsBodies, AccelerationAtAPointActsAsMassTimesAccelerationThere) {
    GameObject* b = Box("B", {0, 10, 0}, 2);  // I = 2/6 kg·m²
    auto* rb = b->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->angularDrag = 0;
    Steps(1);
    rb->AddForceAtPosition({0, 0, 10}, {1, 10, 0}, ForceMode::Acceleration);
    Steps(1);
    // Mass cancels out of the linear part, but the spin below needs it: 20 N at 1 m over 1/3 kg·m²
    // for one step is -1.2 rad/s, where a bare 10 would give half that.
    EXPECT_NEAR(rb->velocity().z, 10 * 0.02f, 1e-4f);
    // r × m·a = (1,0,0) × (0,0,20) = (0,−20,0) N·m, over I for one step.
    EXPECT_NEAR(rb->angularVelocity().y, -20 * 3 * 0.02f, 1e-3f);
}

TEST_F(PhysicsBodies, DragAndAngularLimitsAreApplied) {
    GameObject* b = Box("B", {0, 10, 0}, 1);
    auto* rb = b->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->drag = 1;
    rb->angularDrag = 0;
    rb->maxAngularVelocity = 2;
    rb->SetVelocity({10, 0, 0});
    Steps(1);
    rb->AddTorque({0, 50, 0}, ForceMode::VelocityChange);
    Steps(1);
    // Drag 1 removes 2% per step, and two steps have run since the velocity was set: 10 becomes
    // 9.8, then 9.604.
    EXPECT_NEAR(rb->velocity().x, 10 * 0.98f * 0.98f, 1e-3f);
    // The 50 rad/s request is cut to the limit of 2; with no angular drag the length reads exactly
    // that limit.
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 2, 1e-3f);
}

TEST_F(PhysicsBodies, ForceAtAPointSpinsAndRelativeTorqueUsesLocalAxes) {
    GameObject* b = Box("B", {0, 10, 0}, 1);
    b->transform.SetRotation(Quaternion::Euler(0, 90, 0));  // local x is world -z
    auto* rb = b->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    Steps(1);
    rb->AddForceAtPosition({0, 0, 10}, {1, 10, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_LT(rb->angularVelocity().y, -1.0f);  // push forward at the right side turns left
    EXPECT_NEAR(rb->velocity().z, 10, 1e-3f);
    // The spin adds ω × r, whose z part is -ω.y for a point 1 m along x. The 0.2 m the body has
    // moved along z affects just the x part.
    EXPECT_NEAR(rb->GetPointVelocity({1, 10, 0}).z, 10 + (-rb->angularVelocity().y), 1e-3f);
    // Clears the spin left by the impulse, so the final check sees the relative torque alone.
    rb->SetAngularVelocity({0, 0, 0});
    // Taken before the step, since the step itself turns the body and its axes.
    Vec3 localX = b->transform.right();  // about world −z, turned a little by the spin so far
    rb->AddRelativeTorque({1, 0, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_LT(localX.z, -0.9f);
    // One step of default angular drag shrinks the 1 rad/s change by the factor in brackets.
    EXPECT_NEAR(glm::distance(rb->angularVelocity(), localX * (1 - 0.02f * rb->angularDrag)), 0, 1e-4f);
}

TEST_F(PhysicsBodies, CentreOfMassOffsetMovesTheBodyPivotOnly) {
    GameObject* b = Box("B", {0, 10, 0}, 1, {2, 1, 1});
    auto* rb = b->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetCenterOfMass({1, 0, 0});
    Steps(1);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1, 1e-5f);
    rb->SetAngularVelocity({0, 1, 0});
    // 50 steps at about 1 rad/s turn the body roughly 1 rad; the origin, 1 m from the centre of
    // mass, must keep that distance.
    Steps(50);  // spinning about x = 1: the object's origin orbits it
    Vec3 p = b->transform.position();
    EXPECT_NEAR(glm::distance(Vec3(p.x, 0, p.z), Vec3(1, 0, 0)), 1, 0.01f);
    EXPECT_NEAR(p.y, 10, 1e-4f);
}

TEST_F(PhysicsBodies, KinematicBodyFollowsItsTransformAndTeleportKeepsVelocity) {
    Ground(0);
    GameObject* k = Box("K", {0, 2, 0});
    auto* krb = k->GetComponent<Rigidbody>();
    krb->SetIsKinematic(true);
    Steps(10);
    EXPECT_FLOAT_EQ(k->transform.position().y, 2);
    GameObject* d = Box("D", {5, 10, 0});
    auto* drb = d->GetComponent<Rigidbody>();
    drb->SetUseGravity(false);
    drb->SetVelocity({1, 0, 0});
    // A step at the old place first, so the move below acts on a body already being simulated.
    Steps(1);
    d->transform.SetPosition({-5, 20, 0});
    Steps(1);
    // The step after the teleport starts from the new place and adds 1 m/s · 0.02 s, ending at
    // -4.98.
    EXPECT_NEAR(d->transform.position().x, -5 + 0.02f, 1e-4f);
    EXPECT_NEAR(d->transform.position().y, 20, 1e-4f);
    EXPECT_NEAR(drb->velocity().x, 1, 1e-5f);
}

TEST_F(PhysicsBodies, FreezeFlagsHoldAxes) {
    GameObject* b = Box("B", {0, 10, 0});
    auto* rb = b->GetComponent<Rigidbody>();
    // Gravity stays on here, so the frozen y axis has to hold against a real load while x remains
    // free.
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    rb->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_NEAR(b->transform.position().y, 10, 1e-5f);
    // 3 m/s for 0.2 s covers 0.6 m; the lower bound leaves room for drag.
    EXPECT_GT(b->transform.position().x, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(b->transform.rotation(), Quaternion::Identity()), 0, 1e-3f);
}

TEST_F(PhysicsBodies, ConvexHullBuiltFromVerticesRestsOnATriangleMesh) {
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<MeshCollider>()->SetMesh({{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}},
                                                 {0, 2, 1, 0, 3, 2});
    GameObject* hull = GameObject::Create("Hull");
    hull->transform.SetPosition({0, 2, 0});
    auto* mc = hull->AddComponent<MeshCollider>();
    mc->SetConvex(true);
    // A square pyramid standing on its 2 x 2 base, 1 high.
    mc->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 1, 0}}, {});
    hull->AddComponent<Rigidbody>();
    Steps(150);
    // The pyramid's origin lies in its base, so resting on the floor means y = 0, with the apex at
    // 1.
    EXPECT_NEAR(hull->transform.position().y, 0.0f, 0.03f);
    EXPECT_NEAR(mc->bounds().max().y, 1.0f, 0.05f);
}

TEST_F(PhysicsBodies, CapsuleAndSphereRestAtTheirExtents) {
    Ground(0);
    GameObject* s = GameObject::Create("S");
    s->transform.SetPosition({-3, 2, 0});
    s->AddComponent<SphereCollider>()->SetRadius(0.4f);
    // Frozen rotation stops the sphere from rolling and the capsule from toppling, which would
    // change its resting height.
    s->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    GameObject* c = GameObject::Create("C");
    c->transform.SetPosition({3, 2, 0});
    auto* cap = c->AddComponent<CapsuleCollider>();
    cap->SetHeight(2);
    cap->SetRadius(0.3f);
    c->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Steps(150);
    EXPECT_NEAR(s->transform.position().y, 0.4f, 0.02f);
    // Height 2 includes the round caps, so the centre rests at 1.0; caps added on top would make
    // it 1.3.
    EXPECT_NEAR(c->transform.position().y, 1.0f, 0.02f);
}

struct ClosestCase {
    Vec3 query;
    Vec3 expected;
};
class ClosestPoints : public PhysicsFixture, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestPoints, OnABoxTurnedAboutY) {
    GameObject* b = GameObject::Create("B");
    b->transform.SetPosition({10, 0, 0});
    b->transform.SetRotation(Quaternion::Euler(0, 90, 0));
    b->AddComponent<BoxCollider>()->SetSize({4, 2, 2});  // world: 2 wide in x, 4 deep in z
    Vec3 p = b->GetComponent<BoxCollider>()->ClosestPoint(GetParam().query);
    EXPECT_NEAR(glm::distance(p, GetParam().expected), 0, 1e-4f) << p.x << " " << p.y << " " << p.z;
}
// The turned box spans x 9 to 11, y -1 to 1 and z -2 to 2. Each answer is the query clamped to
// those ranges, as (0, 5, -9) becomes (9, 1, -2).
INSTANTIATE_TEST_SUITE_P(Box, ClosestPoints,
                         ::testing::Values(ClosestCase{{10, 0, 0}, {10, 0, 0}},    // inside: itself
                                           ClosestCase{{20, 0, 0}, {11, 0, 0}},    // beyond +x face
                                           ClosestCase{{10, 0, 9}, {10, 0, 2}},    // long axis is z
                                           ClosestCase{{0, 5, -9}, {9, 1, -2}}));  // a corner

TEST_F(PhysicsBodies, BoundsFollowScaleAndCentre) {
    GameObject* b = GameObject::Create("B");
    b->transform.SetPosition({1, 2, 3});
    b->transform.SetLocalScale({2, 1, 1});
    auto* bc = b->AddComponent<BoxCollider>();
    bc->SetCenter({1, 0, 0});
    Bounds bounds = bc->bounds();
    // The centre offset is scaled too: 1 + 1 · 2 = 3, and a width of 2 puts the bounds at x 2 to
    // 4.
    EXPECT_NEAR(bounds.center.x, 3, 1e-4f);
    EXPECT_NEAR(bounds.size().x, 2, 1e-4f);
    EXPECT_NEAR(bounds.size().y, 1, 1e-4f);
    // Only x = 10 lies outside the bounds and is pulled back to 4; y and z pass through unchanged.
    EXPECT_EQ(bc->ClosestPointOnBounds({10, 2, 3}), Vec3(4, 2, 3));
}

}  // namespace
}  // namespace TarnTest
