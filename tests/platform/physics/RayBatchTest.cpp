// Rays cast among the candidates of one box give what the world ray test gives, hit for hit.
#include <cstring>

#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TerrainCollider.h"

namespace TarnTest {
namespace {

bool SameBits(const Vec3& a, const Vec3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

using RayBatch = PhysicsFixture;

// A yard of static and moving things (a terrain, a slab, a tilted mesh, a crate on its own body,
// a trigger, a box on layer 5) under a grid of downward rays, cast with three masks, with and
// without the crate excluded, batch by batch against the world ray test.
TEST_F(RayBatch, EveryRayHitsWhatTheWorldRayTestHits) {
    auto data = std::make_shared<TerrainData>();
    data->size = {20, 2, 20};
    std::vector<float> h(9 * 9);
    for (size_t i = 0; i < h.size(); ++i) h[i] = 0.1f * static_cast<float>(i % 7);
    data->SetHeights(9, h);
    GameObject* terrain = GameObject::Create("Terrain");
    terrain->transform.SetPosition({-10, 0, -10});
    terrain->AddComponent<TerrainCollider>()->SetTerrainData(data);
    GameObject* slab = GameObject::Create("Slab");
    slab->transform.SetPosition({6, 1.5f, 0});
    slab->AddComponent<BoxCollider>()->SetSize({4, 0.5f, 8});
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform.SetPosition({-5, 1, 3});
    ramp->transform.SetRotation(Quaternion::Euler({20, 30, 0}));
    ramp->AddComponent<MeshCollider>()->SetMesh({{-3, 0, -3}, {3, 0, -3}, {3, 0, 3}, {-3, 0, 3}},
                                                {0, 2, 1, 0, 3, 2});
    GameObject* crate = Box("Crate", {0, 2.5f, 0}, 5, Vec3(2));
    crate->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* trigger = GameObject::Create("Trigger");
    trigger->transform.SetPosition({-2, 3, -4});
    auto* tb = trigger->AddComponent<BoxCollider>();
    tb->SetSize({3, 1, 3});
    tb->SetIsTrigger(true);
    GameObject* other = GameObject::Create("OtherLayer");
    other->layer = 5;
    other->transform.SetPosition({3, 2.5f, -5});
    other->AddComponent<BoxCollider>()->SetSize({3, 1, 3});
    Steps(1);

    PhysicsWorld& world = *physics.ActiveWorld();
    world.Sync();
    const btCollisionObject* crateBody = crate->GetComponent<Rigidbody>()->record()->body.get();
    int hits = 0, rays = 0;
    for (std::uint32_t mask : {~0u, ~LayerMask::Bit(5), LayerMask::Bit(5)})
        for (const btCollisionObject* exclude : {static_cast<const btCollisionObject*>(nullptr), crateBody})
            for (float x0 = -9; x0 < 9; x0 += 3)
                for (float z0 = -9; z0 < 9; z0 += 3) {
                    // One batch: a 3 m square of slightly slanted rays from 5 m down to the base.
                    std::vector<std::pair<Vec3, Vec3>> batch;
                    for (float dx : {0.3f, 1.7f, 2.9f})
                        for (float dz : {0.2f, 1.4f, 2.6f})
                            batch.push_back(
                                {{x0 + dx, 5, z0 + dz}, {x0 + dx + 0.05f, -0.5f, z0 + dz - 0.04f}});
                    Vec3 lo(1e9f), hi(-1e9f);
                    for (auto& [a, b] : batch)
                        lo = glm::min(lo, glm::min(a, b)), hi = glm::max(hi, glm::max(a, b));
                    world.GatherRayCandidates(lo, hi);
                    for (auto& [a, b] : batch) {
                        RaycastHit one, many;
                        const bool hitOne = world.RayClosest(a, b, mask, false, one, exclude);
                        const bool hitMany =
                            world.RayClosestAmongCandidates(a, b, mask, false, many, exclude);
                        ++rays;
                        ASSERT_EQ(hitOne, hitMany) << a.x << " " << a.z << " mask " << mask;
                        if (!hitOne) continue;
                        ++hits;
                        EXPECT_EQ(one.collider, many.collider) << a.x << " " << a.z;
                        EXPECT_TRUE(SameBits(one.point, many.point) && SameBits(one.normal, many.normal) &&
                                    one.distance == many.distance)
                            << a.x << " " << a.z;
                    }
                }
    EXPECT_GT(hits, rays / 2);  // the yard is mostly covered: the comparison saw hits of every kind
}

}  // namespace
}  // namespace TarnTest
