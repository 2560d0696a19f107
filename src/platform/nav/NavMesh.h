#pragma once
// A navigation mesh for wheeled agents, built once from triangles with Recast and searched
// with Detour. The input says which triangles may be driven on; every other triangle is an
// obstacle that blocks what lies under or beside it (a wall, a parked car, a lamp post). The
// drivable surface is shrunk by the agent radius, so a path keeps that far from every edge.
// Metres throughout; y is up. Main thread only: the mesh's one query object is shared by its
// agents.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace TarnEngine {

struct NavMeshSettings {
    float cellSize = 1.0f;                // m, horizontal voxel; coarser builds faster
    float cellHeight = 0.2f;              // m, vertical voxel
    float agentRadius = 2.0f;             // m kept from every edge
    float agentHeight = 1.5f;             // m of clearance needed above the surface
    float agentMaxClimb = 0.3f;           // m, a step (kerb) an agent can drive up
    float agentMaxSlope = 35.0f;          // degrees; steeper drivable triangles are dropped
    float minRegionArea = 8.0f;           // m^2, islands smaller than this are removed
    float maxEdgeLength = 40.0f;          // m, longest polygon edge along a border
    float maxSimplificationError = 1.3f;  // m a border may stray from the voxels
    int maxNodes = 4096;                  // search nodes of the shared query

    // The first field out of range, or empty.
    std::string Check() const;
};

// Triangles to build from, world space.
struct NavMeshInput {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;           // three indices each
    std::vector<unsigned char> drivable;  // one per triangle: 1 drivable, 0 obstacle

    void AddTriangles(const std::vector<Vec3>& verts, const std::vector<int>& tris, bool canDrive);
    // A flat rectangle (drivable) at height y, centred on (x, z).
    void AddQuad(float x, float z, float y, float sizeX, float sizeZ);
    // A solid axis-aligned box (obstacle).
    void AddBox(const Vec3& centre, const Vec3& size);
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

struct NavMeshStats {
    int polygons = 0, vertices = 0;
    int gridWidth = 0, gridDepth = 0;  // cells
    double buildMilliseconds = 0;
    std::size_t dataBytes = 0;  // the Detour tile
};

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The built mesh, or nullptr with `error` naming the step that failed (no drivable
    // triangle, a setting out of range, a mesh too large for one tile...).
    static std::shared_ptr<NavMesh> Build(const NavMeshInput& input, const NavMeshSettings& settings,
                                          std::string* error = nullptr);

    // A mesh from a tile this class built before (TileData()), or nullptr with `error` when
    // Detour refuses it. Only trusted bytes belong here: Detour checks the tile's header, not
    // its contents (NavMeshCache checks a checksum first).
    static std::shared_ptr<NavMesh> FromTileData(const std::vector<unsigned char>& tile,
                                                 const NavMeshSettings& settings, const NavMeshStats& stats,
                                                 std::string* error = nullptr);
    // The Detour tile's bytes, to store and load again with FromTileData.
    std::vector<unsigned char> TileData() const;

    const NavMeshStats& stats() const { return _stats; }
    const NavMeshSettings& settings() const { return _settings; }

    // The nearest point on the mesh within `halfExtents` of p (a box), or false.
    bool FindNearest(const Vec3& p, const Vec3& halfExtents, Vec3& nearest) const;
    // A straight path's corners from `from` to `to` (both snapped to the mesh within
    // `halfExtents`); empty when either end is off the mesh. `complete` is false when the path
    // stops at the reachable point nearest `to`.
    std::vector<Vec3> FindPath(const Vec3& from, const Vec3& to, const Vec3& halfExtents,
                               bool* complete = nullptr) const;

    // For agents: Detour's mesh, the shared query and the filter every search uses.
    const dtNavMesh* detourMesh() const { return _mesh; }
    dtNavMeshQuery* query() const { return _query; }
    const dtQueryFilter& filter() const { return *_filter; }

private:
    NavMesh() = default;
    // Takes the tile (dtAlloc'd; freed here on failure), sets up the query and the filter.
    static std::shared_ptr<NavMesh> Adopt(unsigned char* data, int dataSize, const NavMeshSettings& settings,
                                          std::string* error);
    NavMeshSettings _settings;
    NavMeshStats _stats;
    dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    std::unique_ptr<dtQueryFilter> _filter;
};

}  // namespace TarnEngine
