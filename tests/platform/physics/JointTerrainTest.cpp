#include <cmath>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TerrainCollider.h"

namespace TarnTest {
namespace {

using Joints = PhysicsFixture;
constexpr auto Locked = ConfigurableJointMotion::Locked;
constexpr auto Free = ConfigurableJointMotion::Free;
constexpr auto Limited = ConfigurableJointMotion::Limited;

ConfigurableJoint* LockAll(ConfigurableJoint* j) {
    for (int i = 0; i < 6; ++i) j->SetMotion(i, Locked);
    return j;
}

// A 10 kg weight held by a locked joint pulls it with about 98 N; with the anchor 1 m to the
// side it also twists it with about 98 N·m about the anchor.
struct BreakCase {
    float breakForce;   // N
    float breakTorque;  // N·m
    float anchorX;      // m, in the weight's frame
    bool breaks;
};
class JointBreaks : public PhysicsFixture, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(JointBreaks, AtItsForceOrTorque) {
    GameObject* w = Box("Weight", {0, 10, 0}, 10);
    auto* log = w->AddComponent<Recorder>();
    auto* j = LockAll(w->AddComponent<ConfigurableJoint>());
    j->SetAnchor({GetParam().anchorX, 0, 0});
    j->breakForce = GetParam().breakForce;
    j->breakTorque = GetParam().breakTorque;
    Steps(30);
    EXPECT_EQ(w->GetComponent<ConfigurableJoint>() == nullptr, GetParam().breaks);
    EXPECT_EQ(!log->log.empty() && log->log.front() == "JointBreak", GetParam().breaks);
    if (GetParam().breaks) {
        EXPECT_LT(w->transform.position().y, 9.0f);
        EXPECT_NEAR(log->breakForce, 98.1f, 5.0f);  // the weight it held when it gave way
    } else {
        EXPECT_NEAR(w->transform.position().y, 10.0f, 0.01f);
    }
}
INSTANTIATE_TEST_SUITE_P(Limits, JointBreaks,
                         ::testing::Values(BreakCase{50, 1e30f, 0, true}, BreakCase{90, 1e30f, 0, true},
                                           BreakCase{110, 1e30f, 0, false}, BreakCase{1e30f, 1e30f, 0, false},
                                           BreakCase{1e30f, 1, 0, false},  // centred: no torque
                                           BreakCase{1e30f, 80, 1, true}, BreakCase{1e30f, 120, 1, false}));

TEST_F(Joints, HeldForceIsTheWeight) {
    GameObject* w = Box("Weight", {0, 10, 0}, 10);
    auto* j = LockAll(w->AddComponent<ConfigurableJoint>());
    Steps(10);
    EXPECT_NEAR(j->currentForce().y, 98.1f, 1.0f);
}

TEST_F(Joints, FreeAxisSlidesAndLimitStopsIt) {
    GameObject* w = Box("Slider", {0, 10, 0}, 1);
    auto* j = LockAll(w->AddComponent<ConfigurableJoint>());
    j->SetYMotion(Free);
    Steps(25);
    EXPECT_LT(w->transform.position().y, 9.0f);  // falls along the free axis
    GameObject* l = Box("Limited", {5, 10, 0}, 1);
    auto* jl = LockAll(l->AddComponent<ConfigurableJoint>());
    jl->SetYMotion(Limited);
    jl->SetLinearLimit({0.5f});
    Steps(50);
    EXPECT_NEAR(l->transform.position().y, 9.5f, 0.05f);
    EXPECT_NEAR(l->transform.position().x, 5.0f, 0.01f);
}

// A lid hinged about its local x axis 1 m behind its centre: gravity swings it down until the
// angular limit holds it; free, it swings on to hang below the hinge.
struct HingeCase {
    ConfigurableJointMotion motion;
    float restDegrees;
};
class Hinges : public PhysicsFixture, public ::testing::WithParamInterface<HingeCase> {};

TEST_P(Hinges, AngularLimitStopsTheSwing) {
    GameObject* lid = Box("Lid", {0, 10, 0}, 5, {1, 0.1f, 1});
    lid->GetComponent<Rigidbody>()->drag = 2;  // settle within the test
    auto* j = LockAll(lid->AddComponent<ConfigurableJoint>());
    j->SetAnchor({0, 0, -1});
    j->SetAngularXMotion(GetParam().motion);
    j->SetLowAngularXLimit({-30});
    j->SetHighAngularXLimit({30});
    Steps(300);
    EXPECT_NEAR(Quaternion::Angle(lid->transform.rotation(), Quaternion::Identity()), GetParam().restDegrees,
                2.0f);
    EXPECT_NEAR(glm::distance(lid->transform.position(), Vec3(0, 10, -1)), 1.0f, 0.01f);  // about the hinge
    EXPECT_LT(lid->transform.position().y, 10.0f);
}
INSTANTIATE_TEST_SUITE_P(Motions, Hinges,
                         ::testing::Values(HingeCase{ConfigurableJointMotion::Limited, 30},
                                           HingeCase{ConfigurableJointMotion::Free, 90}));

TEST_F(Joints, ConnectedBodyCarriesThePartAndRemovalFreesIt) {
    GameObject* car = Box("Car", {0, 10, 0}, 100);
    car->GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* hood = Box("Hood", {0, 10, 1.5f}, 5);
    hood->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* j = LockAll(hood->AddComponent<ConfigurableJoint>());
    j->SetConnectedBody(car->GetComponent<Rigidbody>());
    car->GetComponent<Rigidbody>()->SetVelocity({0, 0, 2});  // along the line to the hood: no turning
    Steps(25);
    EXPECT_GT(car->transform.position().z, 0.8f);
    EXPECT_NEAR(hood->transform.position().z - car->transform.position().z, 1.5f, 0.02f);
    EXPECT_NEAR(hood->transform.position().y - car->transform.position().y, 0.0f, 0.05f);
    Destroy(j);
    hood->GetComponent<Rigidbody>()->SetUseGravity(true);
    Steps(25);
    EXPECT_LT(hood->transform.position().y - car->transform.position().y, 0.0f);
}

TEST_F(Joints, ZeroConnectedMassScaleLeavesTheConnectedBodyAlone) {
    GameObject* car = Box("Car", {0, 10, 0}, 100);
    car->GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* hood = Box("Hood", {0, 11, 0}, 50);  // resting on the car, which it must not push
    auto* j = LockAll(hood->AddComponent<ConfigurableJoint>());
    j->SetConnectedBody(car->GetComponent<Rigidbody>());
    j->SetConnectedMassScale(0);
    Steps(25);  // the hood's weight hangs on the joint, the car does not sag
    EXPECT_NEAR(car->transform.position().y, 10.0f, 1e-3f);
    EXPECT_NEAR(hood->transform.position().y, 11.0f, 0.02f);
}

// A joint that cannot build yet (its object has no body, or its connected body is inactive)
// waits, and builds at once when the missing piece comes: a body added to its object, or a new
// connected body. Held, the part keeps its distance from the weightless car (the pair swings
// about their centre of mass); unheld it falls away.
enum class Unblock { BodyAddedToPart, ConnectedBodyChanged };
class WaitingJoints : public PhysicsFixture, public ::testing::WithParamInterface<Unblock> {};

TEST_P(WaitingJoints, BuildWhenTheirBodiesCome) {
    GameObject* car = Box("Car", {0, 10, 0}, 100);
    car->GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* gone = Box("Gone", {5, 10, 0}, 100);
    gone->SetActive(false);
    GameObject* part = GameObject::Create("Part");
    part->transform.SetPosition({0, 10, 1.5f});
    part->AddComponent<BoxCollider>()->SetSize(Vec3(1));
    const bool bodyLater = GetParam() == Unblock::BodyAddedToPart;
    if (!bodyLater) part->AddComponent<Rigidbody>()->SetMass(5);
    auto* j = LockAll(part->AddComponent<ConfigurableJoint>());
    j->SetConnectedBody((bodyLater ? car : gone)->GetComponent<Rigidbody>());
    if (!bodyLater) part->GetComponent<Rigidbody>()->SetUseGravity(false);  // no fall while waiting
    Steps(5);
    if (bodyLater) {
        part->AddComponent<Rigidbody>()->SetMass(5);
    } else {
        part->GetComponent<Rigidbody>()->SetUseGravity(true);
        j->SetConnectedBody(car->GetComponent<Rigidbody>());
    }
    Steps(25);  // free, the part would fall 1.2 m and end 1.9 m from the car
    EXPECT_NEAR(glm::distance(part->transform.position(), car->transform.position()), 1.5f, 0.02f);
}
INSTANTIATE_TEST_SUITE_P(Unblocks, WaitingJoints,
                         ::testing::Values(Unblock::BodyAddedToPart, Unblock::ConnectedBodyChanged));

// ---------------------------------------------------------------- terrain

std::shared_ptr<TerrainData> SlopeWithTwoGrounds() {
    auto d = std::make_shared<TerrainData>();
    d->size = {100, 20, 100};
    const int res = 11;
    std::vector<float> h;
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x) h.push_back(0.5f * x / (res - 1));  // 0 .. 10 m rising along x
    d->SetHeights(res, h);
    // 2 x 2 cells, 3 layers; the west half is mostly layer 0, the east half layer 2.
    d->SetAlphamaps(2, 2, 3, {0.7f, 0.3f, 0, 0.1f, 0.2f, 0.7f, 0.6f, 0.4f, 0, 0, 0.5f, 0.5f});
    return d;
}

using Terrain = PhysicsFixture;

TEST_F(Terrain, HeightfieldIsWhereItsSamplesSay) {
    GameObject* t = GameObject::Create("Terrain");
    t->transform.SetPosition({-50, 1, -50});
    auto* tc = t->AddComponent<TerrainCollider>();
    tc->SetTerrainData(SlopeWithTwoGrounds());
    for (float x : {-40.0f, 0.0f, 25.0f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 50, 3}, {0, -1, 0}, hit));
        float expected = 1 + (x + 50) / 100 * 10;
        EXPECT_NEAR(hit.point.y, expected, 1e-3f) << x;
        EXPECT_NEAR(tc->SampleHeight({x, 0, 3}), expected, 1e-3f);
        EXPECT_EQ(hit.collider, tc);
    }
    GameObject* ball = Box("Crate", {-45, 5, 0}, 1);
    Steps(100);
    EXPECT_GT(ball->transform.position().y, 1.0f);  // rests on (or slides down) the slope, never through
}

// A floor at 0 m and a 4 m plateau over x cells 6..9, z cells 1..3 (not symmetric in x and z):
// a crate dropped on either rests on it, on the terrain's highest ground and on its lowest.
TEST_F(Terrain, CratesRestOnTheHighestAndTheLowestGround) {
    auto d = std::make_shared<TerrainData>();
    d->size = {100, 8, 100};
    const int res = 11;
    std::vector<float> h(res * res, 0.0f);
    for (int z = 1; z <= 3; ++z)
        for (int x = 6; x <= 9; ++x) h[static_cast<size_t>(z * res + x)] = 0.5f;
    d->SetHeights(res, h);
    GameObject* t = GameObject::Create("Terrain");
    t->transform.SetPosition({-50, 0, -50});
    t->AddComponent<TerrainCollider>()->SetTerrainData(d);
    GameObject* high = Box("High", {25, 5, -30});
    GameObject* low = Box("Low", {-25, 1, 25});
    Steps(100);
    EXPECT_NEAR(high->transform.position().y, 4.5f, 0.05f);
    EXPECT_NEAR(low->transform.position().y, 0.5f, 0.05f);
}

struct SplatCase {
    Vec3 point;
    int layer;
};
class SplatLayers : public PhysicsFixture, public ::testing::WithParamInterface<SplatCase> {};

TEST_P(SplatLayers, DominantTextureUnderAPoint) {
    GameObject* t = GameObject::Create("Terrain");
    t->transform.SetPosition({-50, 0, -50});
    auto* tc = t->AddComponent<TerrainCollider>();
    tc->SetTerrainData(SlopeWithTwoGrounds());
    EXPECT_EQ(tc->DominantLayerAt(GetParam().point), GetParam().layer);
}
INSTANTIATE_TEST_SUITE_P(
    Cells, SplatLayers,
    ::testing::Values(SplatCase{{-25, 0, -25}, 0}, SplatCase{{25, 0, -25}, 2}, SplatCase{{-25, 0, 25}, 0},
                      SplatCase{{25, 0, 25}, 1},      // tie: first
                      SplatCase{{-500, 0, -500}, 0},  // clamped
                      SplatCase{{500, 0, 500}, 1},
                      SplatCase{{NAN, 0, 1e30f}, 0}));  // NaN reads as the west edge; far north clamps

TEST_F(Terrain, BadContentIsReportedAndSafe) {
    LogCapture logs;
    auto d = std::make_shared<TerrainData>();
    d->SetHeights(4, {0.5f, 0.5f});       // too few samples: flat
    d->SetAlphamaps(2, 2, 2, {1, 0, 0});  // too few weights: no splat map
    EXPECT_EQ(d->GetHeight(3, 3), 0.0f);
    EXPECT_EQ(d->heightmapResolution(), 2);
    EXPECT_TRUE(d->WeightsAt(0.5f, 0.5f).empty());
    d->SetHeights(100000, {0.5f});  // a wild resolution in a bad file: still a small flat map
    EXPECT_EQ(d->heightmapResolution(), 2);
    EXPECT_EQ(d->GetInterpolatedHeight(NAN, 0.5f), 0.0f);
    GameObject* t = GameObject::Create("Terrain");
    auto* tc = t->AddComponent<TerrainCollider>();
    tc->SetTerrainData(d);
    EXPECT_EQ(tc->DominantLayerAt({1, 0, 1}), -1);
    EXPECT_TRUE(logs.Contains("2 heights do not fit a resolution of 4"));
    EXPECT_TRUE(logs.Contains("3 splat weights do not fit 2x2x2"));
}

TEST_F(Terrain, MeshWithBadIndicesKeepsItsGoodTriangles) {
    LogCapture logs;
    GameObject* floor = GameObject::Create("Floor");
    auto* mc = floor->AddComponent<MeshCollider>();
    mc->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2, 0, 9, 1, 3});
    EXPECT_EQ(mc->triangles().size(), 6u);
    EXPECT_TRUE(logs.Contains(
        "MeshCollider 'Floor': dropped 1 triangles with indices out of range and a partial triangle"));
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
}

}  // namespace
}  // namespace TarnTest
