/*
 * Prepares the city's navigation mesh and its settings for the AI. The settings come from a JSON
 * file laid over the defaults; the mesh is made from flat quads for the roads and car parks, with
 * the city's collision meshes as obstacles, and goes through a cache file so that an unchanged
 * city need not be rebuilt. The city's colliders must exist before the mesh is asked for, and
 * callers must cope with a null mesh.
 */
#include "scenes/CityNavigation.h"

#include <chrono>
#include <filesystem>

#include "levels/CityMap.h"
#include "levels/ContentReader.h"
#include "platform/core/Application.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/physics/MeshCollider.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;
using Game::CityBlockKind;
using Game::CityMap;

namespace {
constexpr float KerbHeight = 0.1f;  // m, the pavement's top (as CityWorld builds it)
}

CityNavigationTuning LoadCityNavigationTuning() {
    CityNavigationTuning t;
    auto json = LoadJsonFile(Application::AssetPath("city/navigation.json"));
    if (!json) return t;
    Game::ContentReader r{"city navigation.json", "the default navigation settings are used"};
    // Values go into a copy so the result is all or nothing: if the reader marks the file as bad,
    // its good values are dropped too and `t` is returned untouched. Each number is read with its
    // default and its allowed range.
    CityNavigationTuning read = t;
    if (const auto* m = r.Get(*json, "mesh", "mesh", false)) {
        NavMeshSettings& s = read.mesh;
        s.cellSize = r.Number(*m, "cellSize", "mesh.cellSize", s.cellSize, false, 0.25f, 4);
        s.cellHeight = r.Number(*m, "cellHeight", "mesh.cellHeight", s.cellHeight, false, 0.05f, 1);
        s.agentRadius = r.Number(*m, "agentRadius", "mesh.agentRadius", s.agentRadius, false, 0, 6);
        s.agentHeight = r.Number(*m, "agentHeight", "mesh.agentHeight", s.agentHeight, false, 0.5f, 6);
        s.agentMaxClimb = r.Number(*m, "agentMaxClimb", "mesh.agentMaxClimb", s.agentMaxClimb, false, 0, 1);
    }
    if (const auto* a = r.Get(*json, "agent", "agent", false)) {
        DetourNavAgentSettings& s = read.agent;
        // One radius serves x and z; the vertical extent keeps its default.
        const float radius =
            r.Number(*a, "searchRadius", "agent.searchRadius", s.searchExtents.x, false, 1, 200);
        s.searchExtents = Vec3(radius, s.searchExtents.y, radius);
        s.onMeshTolerance =
            r.Number(*a, "onMeshTolerance", "agent.onMeshTolerance", s.onMeshTolerance, false, 0, 20);
        s.repathDistance =
            r.Number(*a, "repathDistance", "agent.repathDistance", s.repathDistance, false, 0.5f, 100);
        s.repathInterval =
            r.Number(*a, "repathInterval", "agent.repathInterval", s.repathInterval, false, 0, 10);
        s.cornerReach = r.Number(*a, "cornerReach", "agent.cornerReach", s.cornerReach, false, 0, 30);
    }
    return r.ok ? read : t;
}

std::string CityNavMeshCachePath() {
    return (std::filesystem::path(Application::dataPath()) / "cache" / "city-navigation.navmesh").string();
}

std::shared_ptr<NavMesh> BuildCityNavMesh(const CityMap& m, GameObject* cityRoot,
                                          const NavMeshSettings& settings) {
    const auto started = std::chrono::steady_clock::now();  // the load's whole cost, input included
    NavMeshInput in;
    // With fewer than two roads in either direction there is no span to cover, and no drivable
    // quads are added.
    if (m.roadsX.size() >= 2 && m.roadsZ.size() >= 2) {
        // Each road from its first crossing to its last, junctions included.
        const float x0 = m.roadsX.front() - m.roadWidth * 0.5f, x1 = m.roadsX.back() + m.roadWidth * 0.5f;
        // Roads at 0, 100 and 200 with a width of 10 give a span from -5 to 205, so the quads
        // cover the outer crossings in full.
        const float z0 = m.roadsZ.front() - m.roadWidth * 0.5f, z1 = m.roadsZ.back() + m.roadWidth * 0.5f;
        for (float x : m.roadsX) in.AddQuad(x, (z0 + z1) * 0.5f, 0, m.roadWidth, z1 - z0);
        for (float z : m.roadsZ) in.AddQuad((x0 + x1) * 0.5f, z, 0, x1 - x0, m.roadWidth);
        for (int r = 0; r < m.Rows(); ++r)
            for (int c = 0; c < m.Cols(); ++c) {
                if (m.BlockAt(c, r) != CityBlockKind::CarPark) continue;
                // Growing the block by the pavement takes in the strip around it: a block from 20
                // to 80 with a 3 m pavement gives 17 to 83. The Vec2's y is the world's z.
                const Vec2 lo = m.BlockMin(c, r) - Vec2(m.pavement), hi = m.BlockMax(c, r) + Vec2(m.pavement);
                // At 0.105 the car park is a step up from the roads at 0; an agentMaxClimb below
                // that would cut the two apart.
                in.AddQuad((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, KerbHeight + 0.005f, hi.x - lo.x,
                           hi.y - lo.y);
            }
    }
    // Obstacles: the city's static collision meshes, in world space.
    int solids = 0;
    if (cityRoot)
        for (MeshCollider* mc : cityRoot->GetComponentsInChildren<MeshCollider>()) {
            std::vector<Vec3> world;
            world.reserve(mc->vertices().size());
            // The quads above are in world space, so the vertices must be too.
            for (const Vec3& v : mc->vertices()) world.push_back(mc->transform()->TransformPoint(v));
            in.AddTriangles(world, mc->triangles(), false);
            ++solids;
        }
    std::string error;
    bool cached = false;
    std::shared_ptr<NavMesh> mesh =
        NavMeshCache::LoadOrBuild(in, settings, CityNavMeshCachePath(), &error, &cached);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (!mesh) {
        Log::Error("City navigation: " + error + "; the AI steers straight at its target");
        return nullptr;
    }
    const NavMeshStats& s = mesh->stats();
    Log::Info(
        Format("City navigation: {0} polygons from {1} triangles ({2} solid meshes), {3}x{4} cells, "
               "{5} in {6:F1} ms, {7} KB",
               s.polygons, in.TriangleCount(), solids, s.gridWidth, s.gridDepth,
               cached ? "loaded from the cache" : "built", ms, static_cast<int>(s.dataBytes / 1024)));
    return mesh;
}

}  // namespace TarnGame::Scenes
