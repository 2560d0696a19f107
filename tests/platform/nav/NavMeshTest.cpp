#include <gtest/gtest.h>

#include <algorithm>

#include "platform/nav/DetourNavAgent.h"
#include "platform/nav/NavMesh.h"

namespace TarnTest {
namespace {
using namespace TarnEngine;

// An L of road 10 m wide: along x from x = 0 to 105 (z -5..5), then along z from the corner
// up to z = 100 (x 95..105). The block inside the L is a building; a small square of road
// at (200, 200) is an island no road reaches.
constexpr float Radius = 2;
// On the L and at least the agent radius (less a little for the voxels) from its edges: from
// the outline x 0..105, z -5..100, and from the block's corner of it, x < 95 and z > 5.
bool OnTheL(const Vec3& p, float slack = 0.3f) {
    const float toOutline = std::min({p.x, 105 - p.x, p.z + 5, 100 - p.z});
    const float toBlock = glm::length(Vec2(std::max(0.0f, p.x - 95), std::max(0.0f, 5 - p.z)));
    const bool inBlock = p.x < 95 && p.z > 5;
    return !inBlock && std::min(toOutline, toBlock) >= Radius - slack;
}

NavMeshInput LRoad(bool island = false) {
    NavMeshInput in;
    in.AddQuad(52.5f, 0, 0, 105, 10);
    in.AddQuad(100, 52.5f, 0, 10, 95);
    in.AddBox({45, 10, 52.5f}, {90, 20, 85});  // the block inside the corner
    if (island) in.AddQuad(200, 200, 0, 20, 20);
    return in;
}

std::shared_ptr<NavMesh> Build(const NavMeshInput& in) {
    NavMeshSettings s;
    s.cellSize = 0.5f;
    s.agentRadius = Radius;
    std::string error;
    auto mesh = NavMesh::Build(in, s, &error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
}

DetourNavAgentSettings Eager() {
    DetourNavAgentSettings s;
    s.repathInterval = 0;  // the tests' clock does not run
    return s;
}

float Length(const std::vector<Vec3>& c) {
    float sum = 0;
    for (size_t i = 1; i < c.size(); ++i) sum += glm::distance(c[i - 1], c[i]);
    return sum;
}

// Every point of the polyline, every half metre, lies on the L.
void ExpectOnTheL(const std::vector<Vec3>& path, float slack = 0.3f) {
    for (size_t i = 1; i < path.size(); ++i)
        for (float t = 0; t <= 1; t += 0.5f / std::max(0.5f, glm::distance(path[i - 1], path[i]))) {
            const Vec3 p = glm::mix(path[i - 1], path[i], t);
            ASSERT_TRUE(OnTheL(p, slack)) << "segment " << i << " leaves the road at " << p.x << ", " << p.z;
        }
}

TEST(NavMesh, PathTurnsTheCornerAndNeverCutsThroughTheBlock) {
    auto mesh = Build(LRoad());
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->stats().polygons, 0);
    DetourNavAgent agent(mesh, Eager());
    agent.SetPosition({10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({100, 0, 90}));
    ASSERT_TRUE(agent.hasPath());
    EXPECT_TRUE(agent.pathComplete());
    const auto c = agent.corners();
    ASSERT_GE(c.size(), 3u);  // start, the corner, the end
    ExpectOnTheL(c);
    // The turn is made in the junction, and the path is longer than the diagonal through the block.
    EXPECT_TRUE(std::any_of(c.begin() + 1, c.end() - 1, [](const Vec3& p) { return p.x > 90 && p.z < 5; }));
    EXPECT_GT(Length(c), 160.0f);
    EXPECT_NEAR(glm::distance(c.back(), Vec3(100, 0, 90)), 0, 0.6f);
    const Vec3 v = agent.desiredVelocity();
    EXPECT_NEAR(glm::length(v), 1, 1e-3f);
    EXPECT_GT(v.x, 0.95f);  // first along the road, not at the block
}

TEST(NavMesh, AgentSteeredByItsDesiredVelocityDrivesTheLToItsEnd) {
    auto mesh = Build(LRoad());
    ASSERT_TRUE(mesh);
    DetourNavAgent agent(mesh, Eager());
    Vec3 p(5, 0, 0);
    const Vec3 goal(100, 0, 95);
    std::vector<Vec3> trail{p};
    int steps = 0;
    for (; steps < 1000 && glm::distance(p, goal) > 2; ++steps) {
        agent.SetPosition(p);
        agent.SetDestination(goal);
        p += agent.desiredVelocity() * 0.5f;  // 25 m/s at 50 Hz
        trail.push_back(p);
    }
    EXPECT_LT(steps, 500);
    // Steering past a corner once it is near rounds the turn a little, still a metre clear of
    // every kerb.
    ExpectOnTheL(trail, Radius - 1);
    EXPECT_EQ(agent.searches(), 1);  // the destination never moved
}

struct Destination {
    const char* name;
    Vec3 target;
    bool planned;  // SetDestination succeeds
    Vec3 pathEnd;  // where the path ends when it does
};

TEST(NavMesh, DestinationOffTheRoadEndsAtTheNearestRoadPointOrIsRefused) {
    auto mesh = Build(LRoad());
    ASSERT_TRUE(mesh);
    const Destination cases[] = {
        {"on the road", {60, 0, 0}, true, {60, 0, 0}},
        {"in the block, 20 m from the kerb", {50, 0, 25}, true, {50, 0, 5 - Radius}},
        {"in the field beyond the end of the road", {115, 0, 50}, true, {105 - Radius, 0, 50}},
        {"farther than the search reaches", {50, 0, 300}, false, {}},
    };
    for (const Destination& d : cases) {
        SCOPED_TRACE(d.name);
        DetourNavAgent agent(mesh, Eager());
        agent.SetPosition({10, 0, 0});
        EXPECT_TRUE(agent.isOnNavMesh());
        EXPECT_EQ(agent.SetDestination(d.target), d.planned);
        EXPECT_EQ(agent.hasPath(), d.planned);
        if (!d.planned) {
            EXPECT_TRUE(agent.corners().empty());
            EXPECT_EQ(agent.desiredVelocity(), Vec3(0));
            continue;
        }
        const Vec3 end = agent.corners().back();
        EXPECT_NEAR(end.x, d.pathEnd.x, 0.8f);
        EXPECT_NEAR(end.z, d.pathEnd.z, 0.8f);
    }
}

TEST(NavMesh, IslandNoRoadReachesGivesAPartialPathEndingOnTheRoad) {
    auto mesh = Build(LRoad(true));
    ASSERT_TRUE(mesh);
    DetourNavAgentSettings s = Eager();
    s.searchExtents = Vec3(5, 4, 5);
    DetourNavAgent agent(mesh, s);
    agent.SetPosition({10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({200, 0, 200}));
    EXPECT_FALSE(agent.pathComplete());
    const auto c = agent.corners();
    ExpectOnTheL(c);
    EXPECT_NEAR(c.back().x, 105 - Radius, 0.8f);  // the L's end nearest the island
    EXPECT_NEAR(c.back().z, 100 - Radius, 0.8f);
    // From the island itself nothing on the L is reachable either way.
    bool complete = true;
    const auto back = mesh->FindPath({200, 0, 200}, {10, 0, 0}, Vec3(5, 4, 5), &complete);
    EXPECT_FALSE(complete);
    ASSERT_FALSE(back.empty());
    EXPECT_GT(back.back().x, 185.0f);
}

TEST(NavMesh, ObstaclesOnTheRoadAreDrivenAroundOrBlockIt) {
    // A parked van on one half of the road: the path swerves past it.
    NavMeshInput half = LRoad();
    half.AddBox({50, 1, -3.5f}, {6, 2, 3});
    auto mesh = Build(half);
    ASSERT_TRUE(mesh);
    bool complete = false;
    const auto around = mesh->FindPath({10, 0, -3}, {90, 0, -3}, Vec3(5, 4, 5), &complete);
    EXPECT_TRUE(complete);
    ASSERT_GE(around.size(), 3u);
    for (size_t i = 1; i < around.size(); ++i)
        for (float t = 0; t <= 1; t += 0.02f) {
            const Vec3 p = glm::mix(around[i - 1], around[i], t);
            EXPECT_FALSE(p.x > 47 - Radius + 0.3f && p.x < 53 + Radius - 0.3f && p.z < -2 + Radius - 0.3f)
                << "through the van at " << p.x << ", " << p.z;
        }
    // A wall across the whole road: the far side cannot be reached.
    NavMeshInput wall = LRoad();
    wall.AddBox({50, 1, 0}, {1, 2, 10});
    mesh = Build(wall);
    ASSERT_TRUE(mesh);
    const auto blocked = mesh->FindPath({10, 0, 0}, {90, 0, 0}, Vec3(5, 4, 5), &complete);
    EXPECT_FALSE(complete);
    ASSERT_FALSE(blocked.empty());
    EXPECT_LT(blocked.back().x, 50.0f);
}

TEST(NavMesh, MovingDestinationSlidesThePathAndSearchesAgainOnlyWhenItMovedFar) {
    auto mesh = Build(LRoad());
    ASSERT_TRUE(mesh);
    DetourNavAgent agent(mesh, Eager());  // repathDistance 4 m
    agent.SetPosition({10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({100, 0, 50}));
    EXPECT_EQ(agent.searches(), 1);
    for (float z = 50; z <= 53; z += 1) agent.SetDestination({100, 0, z});
    EXPECT_EQ(agent.searches(), 1);
    EXPECT_NEAR(agent.corners().back().z, 53, 0.6f);  // the end followed without a search
    agent.SetDestination({40, 0, 0});                 // far: searched again, now straight along the road
    EXPECT_EQ(agent.searches(), 2);
    const auto c = agent.corners();
    EXPECT_EQ(c.size(), 2u);
    EXPECT_NEAR(c.back().x, 40, 0.6f);
    // With a search interval, a far move inside it only slides the end.
    DetourNavAgentSettings slow = Eager();
    slow.repathInterval = 1000;
    DetourNavAgent lazy(mesh, slow);
    lazy.SetPosition({10, 0, 0});
    lazy.SetDestination({100, 0, 50});
    lazy.SetDestination({100, 0, 80});
    EXPECT_EQ(lazy.searches(), 1);
}

TEST(NavMesh, AgentKnowsWhenItIsOffTheRoadAndFindsItsWayBack) {
    auto mesh = Build(LRoad());
    ASSERT_TRUE(mesh);
    DetourNavAgent agent(mesh, Eager());
    agent.SetPosition({30, 0, 0});
    EXPECT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({100, 0, 80}));
    agent.SetPosition({30, 0, 15});  // shoved into the block's edge
    EXPECT_FALSE(agent.isOnNavMesh());
    const Vec3 v = agent.desiredVelocity();
    EXPECT_LT(v.z, -0.3f);          // back toward the road
    agent.SetPosition({60, 0, 0});  // teleported further along the road
    EXPECT_TRUE(agent.isOnNavMesh());
    ExpectOnTheL(agent.corners());
}

TEST(NavMesh, BadInputIsRefusedWithTheReason) {
    std::string error;
    NavMeshInput onlyBuildings;
    onlyBuildings.AddBox({0, 5, 0}, {10, 10, 10});
    EXPECT_FALSE(NavMesh::Build(onlyBuildings, {}, &error));
    EXPECT_EQ(error, "navigation input: no drivable triangle");
    NavMeshSettings s;
    s.cellSize = 0;
    EXPECT_FALSE(NavMesh::Build(LRoad(), s, &error));
    EXPECT_NE(error.find("navigation settings: cellSize 0"), std::string::npos) << error;
    NavMeshInput steep;
    steep.AddTriangles({{0, 0, 0}, {10, 0, 0}, {0, 20, 1}}, {0, 1, 2}, true);
    EXPECT_FALSE(NavMesh::Build(steep, {}, &error));  // a wall is not a road
    NavMeshInput stray;
    stray.AddTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7}, true);
    EXPECT_EQ(stray.TriangleCount(), 0);
}

}  // namespace
}  // namespace TarnTest
