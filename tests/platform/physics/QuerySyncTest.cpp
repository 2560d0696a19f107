// A query sees every change made since the previous query, with no physics step between.
#include <functional>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TerrainCollider.h"

namespace TarnTest {
namespace {

struct ChangeCase {
    const char* name;
    std::function<void(GameObject* crate, TerrainData& ground)> change;
    float hitY;  // m, where the downward ray through the crate stops afterwards
};
class QueriesAfter : public PhysicsFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(QueriesAfter, AChangeBetweenTwoQueriesIsSeenByTheSecond) {
    auto ground = std::make_shared<TerrainData>();
    ground->size = {20, 2, 20};
    ground->SetHeights(2, {0, 0, 0, 0});
    GameObject* terrain = GameObject::Create("Terrain");
    terrain->transform.SetPosition({-10, 0, -10});
    terrain->AddComponent<TerrainCollider>()->SetTerrainData(ground);
    GameObject* crate = GameObject::Create("Crate");
    crate->transform.SetPosition({0, 2, 0});
    crate->AddComponent<BoxCollider>()->SetSize(Vec3(1));
    const std::uint32_t mask = ~LayerMask::Bit(5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20, mask, QueryTriggerInteraction::Ignore));
    ASSERT_NEAR(hit.point.y, 2.5f, 1e-3f);  // the crate's top

    GetParam().change(crate, *ground);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20, mask, QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.point.y, GetParam().hitY, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QueriesAfter,
    ::testing::Values(
        ChangeCase{"Moved",
                   [](GameObject* c, TerrainData&) {
                       c->transform.SetPosition({5, 2, 0});
                   },
                   0},
        ChangeCase{"Raised",
                   [](GameObject* c, TerrainData&) {
                       c->transform.SetPosition({0, 3, 0});
                   },
                   3.5f},
        ChangeCase{"Scaled", [](GameObject* c, TerrainData&) { c->transform.SetLocalScale(Vec3(3)); }, 3.5f},
        ChangeCase{"Relayered", [](GameObject* c, TerrainData&) { c->layer = 5; }, 0},
        ChangeCase{"MadeTrigger",
                   [](GameObject* c, TerrainData&) { c->GetComponent<BoxCollider>()->SetIsTrigger(true); },
                   0},
        ChangeCase{"Deactivated", [](GameObject* c, TerrainData&) { c->SetActive(false); }, 0},
        ChangeCase{"GroundRaised",
                   [](GameObject* c, TerrainData& g) {
                       c->SetActive(false);
                       Physics::Raycast({0, 10, 0}, {0, -1, 0});  // the ground's old height is synced
                       g.SetHeights(2, {0.5f, 0.5f, 0.5f, 0.5f});
                   },
                   1}),
    [](const auto& info) { return std::string(info.param.name); });

// A crate resting on a floor that is moved, between steps, to a layer the crate's layer
// ignores lets go of it and falls to the ground below.
TEST_F(PhysicsFixture, ALayerChangeReleasesTheContactsAlreadyMade) {
    Physics::IgnoreLayerCollision(0, 6);
    Ground(0);
    GameObject* floor = Ground(1);
    GameObject* crate = Box("Crate", {0, 1.5f, 0});
    Steps(30);
    ASSERT_NEAR(crate->transform.position().y, 1.5f, 0.05f);
    floor->layer = 6;
    Steps(60);
    EXPECT_NEAR(crate->transform.position().y, 0.5f, 0.05f);
    Physics::ResetLayerCollisionMatrix();
}

}  // namespace
}  // namespace TarnTest
