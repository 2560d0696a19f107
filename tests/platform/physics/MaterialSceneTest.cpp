/*
 * Checks how surface materials change motion and what a scene change does to bodies. Materials go
 * onto colliders before the fixture steps the world, and speeds or heights are then compared with
 * worked values. The scene test registers two grounds at different heights and reads both the
 * crate's position and a downward ray to tell which ground is present.
 */
#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace TarnTest {
namespace {

struct SlideCase {
    const char* name;
    float friction;  // both surfaces
    float minSpeed;  // m/s left of 5 after 1 s
    float maxSpeed;
};
class MaterialFriction : public PhysicsFixture, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(MaterialFriction, SlidingBoxKeepsOrLosesSpeed) {
    auto m = PhysicMaterial::Create("Surface", GetParam().friction, 0);
    Ground(0)->GetComponent<Collider>()->SetSharedMaterial(m);
    GameObject* box = Box("Box", {0, 0.5f, 0});
    box->GetComponent<Collider>()->SetSharedMaterial(m);
    auto* rb = box->GetComponent<Rigidbody>();
    // Friction acts at the bottom face and would tip the box; with rotation frozen, it shows up
    // purely as lost speed along x.
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Steps(5);
    rb->SetVelocity({5, 0, 0});
    // 50 steps of 0.02 s make the 1 s the table assumes: at friction 0.3 about 2.06 m/s is left.
    Steps(50);
    float v = rb->velocity().x;
    EXPECT_GE(v, GetParam().minSpeed);
    EXPECT_LE(v, GetParam().maxSpeed);
}
INSTANTIATE_TEST_SUITE_P(Table, MaterialFriction,
                         ::testing::Values(SlideCase{"Ice", 0.0f, 4.95f, 5.0f},     // no loss
                                           SlideCase{"Rubber", 1.0f, 0.0f, 0.01f},  // stops within 0.51 s
                                           SlideCase{"Gravel", 0.3f, 1.9f, 2.3f}),  // 5 − 0.3·9.81·1
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MaterialIdentity, SharedInstancesCompareEqual) {
    auto asphalt = PhysicMaterial::Create("Asphalt", 0.9f, 0);
    auto copy = std::make_shared<PhysicMaterial>(*asphalt);
    EXPECT_EQ(asphalt, asphalt);
    EXPECT_NE(asphalt, copy);  // same values, another material
}

TEST_F(PhysicsFixture, BouncinessReturnsTheBall) {
    auto bouncy = PhysicMaterial::Create("Bouncy", 0.5f, 1.0f);
    // Maximum makes the ball's 1.0 win over a lower value from the ground, which has no material
    // set here.
    bouncy->bounceCombine = PhysicMaterialCombine::Maximum;
    Ground(0);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform.SetPosition({0, 3, 0});
    ball->AddComponent<SphereCollider>()->SetSharedMaterial(bouncy);
    ball->AddComponent<Rigidbody>();
    GameObject* dull = GameObject::Create("Dull");
    dull->transform.SetPosition({5, 3, 0});
    dull->AddComponent<SphereCollider>();
    dull->AddComponent<Rigidbody>();
    float highest = 0;
    Steps(45);  // both have landed by now
    // The peak is tracked only after landing, because the starting height of 3 m would pass the
    // check without a bounce.
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        highest = std::max(highest, ball->transform.position().y);
    }
    EXPECT_GT(highest, 2.0f);
    EXPECT_LT(dull->transform.position().y, 0.6f);
}

TEST_F(PhysicsFixture, SceneChangeDropsTheOldWorldAndKeepsPersistentBodies) {
    runtime.RegisterScene("A", [](SceneBuild&) {
        GameObject* g = GameObject::Create("GroundA");
        g->transform.SetPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider>()->SetSize({50, 1, 50});
    });
    runtime.RegisterScene("B", [](SceneBuild&) {
        GameObject* g = GameObject::Create("GroundB");
        g->transform.SetPosition({0, -10.5f, 0});
        g->AddComponent<BoxCollider>()->SetSize({50, 1, 50});
    });
    runtime.LoadSceneNow("A");
    GameObject* crate = Box("Crate", {0, 2, 0});
    // Without this the crate would go with scene A, and the pointer used after the change would
    // dangle.
    DontDestroyOnLoad(crate);
    Steps(60);
    EXPECT_NEAR(crate->transform.position().y, 0.5f, 0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "GroundA");
    runtime.LoadScene("B");
    Steps(1);
    Steps(100);  // the crate falls onto scene B's ground
    EXPECT_NEAR(crate->transform.position().y, -9.5f, 0.05f);
    // At x = 3 the ray misses the crate; a leftover GroundA would stop it at y = 0, before GroundB
    // at -10.
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "GroundB");
}

}  // namespace
}  // namespace TarnTest
