/*
 * Turns drivable and obstacle triangles into a single-tile Detour navigation mesh and answers
 * nearest-point and path queries on it. Build sorts the triangles, takes them through Recast's
 * voxel, region, contour and polygon stages and packs the result into one block of bytes;
 * FromTileData starts from such a block instead. Both hand the block to Adopt, which creates the
 * Detour mesh, the search query and the polygon filter that FindNearest and FindPath then share. A
 * failed build or load comes back as a null pointer with the reason written through Fail.
 */
#include "platform/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

namespace TarnEngine {

namespace {

// Build sets this bit on the polygons it keeps and Adopt makes the filter ask for it. It must not
// be 0: Detour skips a polygon whose flags share no bit with the filter's include flags. Stored
// tiles carry the bit too, so tiles written before a change of value would no longer match the
// filter.
constexpr unsigned short DrivableFlag = 1;
// Detour's own limit (DT_VERTS_PER_POLYGON); dtCreateNavMeshData refuses polygons with more.
constexpr int MaxVertsPerPoly = 6;
constexpr long long MaxGridCells = 16LL * 1024 * 1024;  // one tile; ~130 MB of span heads past this
// Caps both the polygons and the corners of one FindPath call. A longer route is cut at its far
// end and reported as incomplete.
constexpr int MaxPathPolys = 512;

// Owns Recast's intermediate structures for one build.
struct RecastBuild {
    // False turns Recast's logging and timers off.
    rcContext ctx{false};
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    // Runs on each early return of Build as well, so the failure branches there need no cleanup of
    // their own.
    ~RecastBuild() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// Returns false so that callers can report and leave in one statement; where a pointer is
// returned, the comma operator drops the false and yields nullptr. `error` may be null, and then
// the message is lost.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

}  // namespace

// Tests a table of ranges in order and reports the first miss, for example "cellSize 0.010000 is
// outside 0.050000..10.000000". Build and FromTileData call it first, since later steps divide by
// cellSize and cellHeight and must not meet a zero.
std::string NavMeshSettings::Check() const {
    struct Range {
        const char* name;
        float value, lo, hi;
    };
    const Range ranges[] = {{"cellSize", cellSize, 0.05f, 10},
                            {"cellHeight", cellHeight, 0.01f, 5},
                            {"agentRadius", agentRadius, 0, 20},
                            {"agentHeight", agentHeight, 0.1f, 20},
                            {"agentMaxClimb", agentMaxClimb, 0, 5},
                            {"agentMaxSlope", agentMaxSlope, 0, 89},
                            {"minRegionArea", minRegionArea, 0, 1e6f},
                            {"maxEdgeLength", maxEdgeLength, 0, 1000},
                            {"maxSimplificationError", maxSimplificationError, 0.1f, 10},
                            {"maxNodes", static_cast<float>(maxNodes), 16, 65535}};
    // Written as "not inside" rather than "below or above" so that a NaN, which fails both
    // comparisons, is refused too.
    for (const Range& r : ranges)
        if (!(r.value >= r.lo && r.value <= r.hi))
            return std::string(r.name) + " " + std::to_string(r.value) + " is outside " +
                   std::to_string(r.lo) + ".." + std::to_string(r.hi);
    return {};
}

// Appends a mesh whose indices count from its own first vertex; `base` shifts them to the shared
// list. With 4 vertices already stored, local index 2 becomes 6. One or two indices left over at
// the end are ignored: 7 indices give 2 triangles.
void NavMeshInput::AddTriangles(const std::vector<Vec3>& verts, const std::vector<int>& tris, bool canDrive) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    const int count = static_cast<int>(verts.size());
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        if (std::min({tris[i], tris[i + 1], tris[i + 2]}) < 0 ||
            std::max({tris[i], tris[i + 1], tris[i + 2]}) >= count)
            continue;  // a stray index: the triangle is left out
        for (int k = 0; k < 3; ++k) triangles.push_back(base + tris[i + static_cast<size_t>(k)]);
        // Pushed only together with three indices, so a skipped triangle leaves no flag behind and
        // the sizes keep the 1 to 3 ratio that Build checks.
        drivable.push_back(canDrive ? 1 : 0);
    }
}

void NavMeshInput::AddQuad(float x, float z, float y, float sizeX, float sizeZ) {
    const float hx = sizeX * 0.5f, hz = sizeZ * 0.5f;
    AddTriangles({{x - hx, y, z - hz}, {x + hx, y, z - hz}, {x + hx, y, z + hz}, {x - hx, y, z + hz}},
                 {0, 2, 1, 0, 3, 2}, true);
}

// Bit 0 of a corner's number picks the x side, bit 1 the y side and bit 2 the z side, so corner 5
// (binary 101) is at +x, -y, +z. The index list below relies on this numbering: two triangles for
// each of the six faces.
void NavMeshInput::AddBox(const Vec3& c, const Vec3& size) {
    const Vec3 h = size * 0.5f;
    std::vector<Vec3> v;
    for (int i = 0; i < 8; ++i)
        v.push_back(c + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    AddTriangles(v, {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                     2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5},
                 false);
}

// The query goes first because it points into the mesh. Freeing the mesh also frees the tile
// bytes, which it owns through DT_TILE_FREE_DATA. Either pointer may still be null when Adopt gave
// up halfway; Detour's free functions accept that.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

std::shared_ptr<NavMesh> NavMesh::Build(const NavMeshInput& in, const NavMeshSettings& s,
                                        std::string* error) {
    const auto started = std::chrono::steady_clock::now();
    if (std::string bad = s.Check(); !bad.empty()) return Fail(error, "navigation settings: " + bad), nullptr;
    if (in.drivable.size() * 3 != in.triangles.size())
        return Fail(error, "navigation input: one drivable flag per triangle expected"), nullptr;

    // Areas: drivable triangles that are not too steep; the rest block.
    const float minUp = std::cos(glm::radians(s.agentMaxSlope));
    // Starts with each triangle as an obstacle; the loop promotes those that are flagged drivable
    // and flat enough. A drivable triangle that is too steep therefore stays in as an obstacle
    // instead of vanishing.
    std::vector<unsigned char> areas(in.drivable.size(), RC_NULL_AREA);
    Vec3 lo(1e30f), hi(-1e30f);
    for (size_t t = 0; t < in.drivable.size(); ++t) {
        if (!in.drivable[t]) continue;
        const Vec3& a = in.vertices[static_cast<size_t>(in.triangles[t * 3])];
        const Vec3& b = in.vertices[static_cast<size_t>(in.triangles[t * 3 + 1])];
        const Vec3& c = in.vertices[static_cast<size_t>(in.triangles[t * 3 + 2])];
        const Vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // The normal's vertical share is the cosine of the slope. With a 35 degree limit minUp is
        // about 0.82, so a 30 degree ramp (0.87) passes and a 45 degree one (0.71) does not. A
        // zero-area triangle has no normal and is skipped before the division.
        if (len <= 0 || std::abs(n.y) / len < minUp) continue;  // either winding counts as up
        areas[t] = RC_WALKABLE_AREA;
        lo = glm::min(lo, glm::min(a, glm::min(b, c)));
        hi = glm::max(hi, glm::max(a, glm::max(b, c)));
    }
    // The bounds start inverted (lo at 1e30, hi at -1e30) and only accepted triangles move them,
    // so they are still inverted when none was accepted.
    if (lo.x > hi.x) return Fail(error, "navigation input: no drivable triangle"), nullptr;
    // Only obstacles over a drivable triangle can change the mesh (where nothing is drivable
    // there is nothing to block): the rest, most of a city's buildings, are not rasterised.
    std::vector<int> tris;
    std::vector<unsigned char> kept;
    {
        struct Box {
            Vec2 lo, hi;
        };
        // The triangle's bounding box seen from above; the y of these Vec2 holds world z.
        auto boxOf = [&](size_t t) {
            Box b{Vec2(1e30f), Vec2(-1e30f)};
            for (int k = 0; k < 3; ++k) {
                const Vec3& v =
                    in.vertices[static_cast<size_t>(in.triangles[t * 3 + static_cast<size_t>(k)])];
                b.lo = glm::min(b.lo, Vec2(v.x, v.z));
                b.hi = glm::max(b.hi, Vec2(v.x, v.z));
            }
            return b;
        };
        std::vector<Box> drivable;
        for (size_t t = 0; t < areas.size(); ++t)
            if (areas[t] == RC_WALKABLE_AREA) drivable.push_back(boxOf(t));
        constexpr float Touch = 0.01f;  // m: a wall that only touches an edge is left out
        for (size_t t = 0; t < areas.size(); ++t) {
            bool keep = areas[t] == RC_WALKABLE_AREA;
            if (!keep) {
                const Box b = boxOf(t);
                // Heights are ignored here, so an obstacle far above or below a road is kept as
                // well and the voxel stages decide whether it matters. With a drivable box
                // spanning x 0 to 10, a wall from 10 to 12 fails 10 < 9.99 and is dropped, while
                // one from 9.5 to 12 stays if it also overlaps in z.
                for (const Box& d : drivable)
                    if (b.hi.x > d.lo.x + Touch && b.lo.x < d.hi.x - Touch && b.hi.y > d.lo.y + Touch &&
                        b.lo.y < d.hi.y - Touch) {
                        keep = true;
                        break;
                    }
            }
            if (!keep) continue;
            // The indices still refer to the full vertex list, which is why all vertices are
            // passed to Recast below. `kept` gains one area for each triple added here and must
            // stay in step with `tris`.
            tris.insert(tris.end(), in.triangles.begin() + static_cast<long>(t * 3),
                        in.triangles.begin() + static_cast<long>(t * 3 + 3));
            kept.push_back(areas[t]);
        }
    }

    // The grid covers the drivable surface and the headroom above it; obstacles beyond are cut.
    const float margin = 2 * s.cellSize;
    const float bmin[3] = {lo.x - margin, lo.y - 1, lo.z - margin};
    // Measured from the highest drivable point: with a flat road at y = 0 and agentHeight 1.5 the
    // grid ends at 2.5, so a beam at 4 m lies outside it and blocks nothing.
    const float bmax[3] = {hi.x + margin, hi.y + s.agentHeight + 1, hi.z + margin};
    int w = 0, h = 0;
    rcCalcGridSize(bmin, bmax, s.cellSize, &w, &h);
    // Multiplied as long long because w * h can overflow an int. A grid of 4096 x 4096 just fits;
    // 5000 x 4000 is refused before any memory is taken for it.
    if (static_cast<long long>(w) * h > MaxGridCells)
        return Fail(error, "navigation input: a grid of " + std::to_string(w) + " x " + std::to_string(h) +
                               " cells is too large; raise cellSize"),
               nullptr;

    // Converted to whole cells toward the strict side: clearance and radius round up, climb rounds
    // down. With the defaults 1.5 / 0.2 gives 8 cells of height, 0.3 / 0.2 gives 1 cell of climb
    // (so 0.2 m in effect), and 2 / 1 gives 2 cells of radius.
    const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    const int walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    RecastBuild rc;
    std::vector<float> verts;
    verts.reserve(in.vertices.size() * 3);
    for (const Vec3& v : in.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    const int nv = static_cast<int>(in.vertices.size()), nt = static_cast<int>(kept.size());
    if (!rcCreateHeightfield(&rc.ctx, *rc.solid, w, h, bmin, bmax, s.cellSize, s.cellHeight) ||
        !rcRasterizeTriangles(&rc.ctx, verts.data(), nv, tris.data(), kept.data(), nt, *rc.solid,
                              walkableClimb))
        return Fail(error, "navigation build: rasterising failed"), nullptr;
    // Must come before the two filters below. It makes a blocked span drivable when its top is
    // within the climb of a drivable span beneath it, as with a kerb, and run later it would undo
    // what the ledge and headroom filters have removed.
    rcFilterLowHangingWalkableObstacles(&rc.ctx, walkableClimb, *rc.solid);
    rcFilterLedgeSpans(&rc.ctx, walkableHeight, walkableClimb, *rc.solid);
    rcFilterWalkableLowHeightSpans(&rc.ctx, walkableHeight, *rc.solid);
    // Compacting turns the solid voxels into the open space above them; eroding then takes
    // walkableRadius cells off the border of that space, obstacles included. This is where the
    // agent's width enters, so later searches can treat the agent as a point.
    if (!rcBuildCompactHeightfield(&rc.ctx, walkableHeight, walkableClimb, *rc.solid, *rc.compact) ||
        !rcErodeWalkableArea(&rc.ctx, walkableRadius, *rc.compact))
        return Fail(error, "navigation build: compacting the surface failed"), nullptr;
    // Region limits are counted in cells, so square metres are divided by the area of one cell: 8
    // m^2 is 8 cells at cellSize 1 and 32 at 0.5.
    const int minArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    // Regions below about 400 m^2 are merged into a neighbour where possible, which offsets the
    // many thin strips that monotone partitioning tends to produce. It never falls below minArea.
    const int mergeArea = std::max(minArea, static_cast<int>(400 / (s.cellSize * s.cellSize)));
    // Monotone regions have no holes: a city's road grid as one watershed region with every
    // block a hole took a second to trace and triangulate; this takes a few milliseconds.
    if (!rcBuildRegionsMonotone(&rc.ctx, *rc.compact, 0, minArea, mergeArea))
        return Fail(error, "navigation build: regions failed"), nullptr;
    const int maxEdge = static_cast<int>(s.maxEdgeLength / s.cellSize);
    if (!rcBuildContours(&rc.ctx, *rc.compact, s.maxSimplificationError, maxEdge, *rc.contours) ||
        !rcBuildPolyMesh(&rc.ctx, *rc.contours, MaxVertsPerPoly, *rc.polys))
        return Fail(error, "navigation build: polygons failed"), nullptr;
    // Reached when erosion and filtering leave nothing, as with a lone strip 3 m wide when 2 m
    // must be kept from each side. Detour cannot make a tile without polygons, so this gives a
    // clearer message than the failure further down.
    if (rc.polys->npolys == 0) return Fail(error, "navigation build: nothing drivable is left"), nullptr;
    // Height detail sampled every six cells (ramps and kerbs stay close to the surface).
    if (!rcBuildPolyMeshDetail(&rc.ctx, *rc.polys, *rc.compact, 6 * s.cellSize, s.cellHeight, *rc.detail))
        return Fail(error, "navigation build: detail mesh failed"), nullptr;
    for (int i = 0; i < rc.polys->npolys; ++i)
        rc.polys->flags[i] = rc.polys->areas[i] == RC_WALKABLE_AREA ? DrivableFlag : 0;

    // Only borrows the arrays held by `rc`; dtCreateNavMeshData copies them into a block of its
    // own, so the tile outlives the Recast structures. The agent sizes go in as metres here, not
    // as cells.
    dtNavMeshCreateParams p{};
    p.verts = rc.polys->verts;
    p.vertCount = rc.polys->nverts;
    p.polys = rc.polys->polys;
    p.polyAreas = rc.polys->areas;
    p.polyFlags = rc.polys->flags;
    p.polyCount = rc.polys->npolys;
    p.nvp = rc.polys->nvp;
    p.detailMeshes = rc.detail->meshes;
    p.detailVerts = rc.detail->verts;
    p.detailVertsCount = rc.detail->nverts;
    p.detailTris = rc.detail->tris;
    p.detailTriCount = rc.detail->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, rc.polys->bmin);
    rcVcopy(p.bmax, rc.polys->bmax);
    p.cs = s.cellSize;
    p.ch = s.cellHeight;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&p, &data, &dataSize))
        return Fail(error, "navigation build: the mesh is too large for one tile (" +
                               std::to_string(rc.polys->nverts) + " vertices)"),
               nullptr;

    // Adopt takes over `data` whether it succeeds or fails, so it must not be freed here.
    std::shared_ptr<NavMesh> mesh = Adopt(data, dataSize, s, error);
    if (!mesh) return nullptr;
    mesh->_stats.polygons = rc.polys->npolys;
    mesh->_stats.vertices = rc.polys->nverts;
    mesh->_stats.gridWidth = w;
    mesh->_stats.gridDepth = h;
    mesh->_stats.buildMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return mesh;
}

std::shared_ptr<NavMesh> NavMesh::Adopt(unsigned char* data, int dataSize, const NavMeshSettings& s,
                                        std::string* error) {
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<NavMesh> mesh(new NavMesh());
    mesh->_settings = s;
    mesh->_mesh = dtAllocNavMesh();
    mesh->_query = dtAllocNavMeshQuery();
    if (!mesh->_mesh || dtStatusFailed(mesh->_mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        // A failed init has not taken the block, so it is still ours to free. After a successful
        // init the mesh owns it, and the query's failure below must not free it again: dropping
        // `mesh` does that.
        dtFree(data);
        return Fail(error, "navigation build: Detour refused the mesh"), nullptr;
    }
    if (!mesh->_query || dtStatusFailed(mesh->_query->init(mesh->_mesh, s.maxNodes)))
        return Fail(error, "navigation build: the search could not be set up"), nullptr;
    mesh->_filter = std::make_unique<dtQueryFilter>();
    mesh->_filter->setIncludeFlags(DrivableFlag);
    mesh->_stats.dataBytes = static_cast<std::size_t>(dataSize);
    return mesh;
}

// Settings are stored and supply the query's maxNodes, but they do not reshape the tile, so the
// caller should pass the ones it was built with.
std::shared_ptr<NavMesh> NavMesh::FromTileData(const std::vector<unsigned char>& tile,
                                               const NavMeshSettings& s, const NavMeshStats& stats,
                                               std::string* error) {
    if (std::string bad = s.Check(); !bad.empty()) return Fail(error, "navigation settings: " + bad), nullptr;
    // A block shorter than the header would be read past its end, and Detour takes sizes as int.
    if (tile.size() < sizeof(dtMeshHeader) || tile.size() > static_cast<std::size_t>(INT32_MAX))
        return Fail(error, "navigation tile: " + std::to_string(tile.size()) + " bytes is no tile"), nullptr;
    // Copied into Detour's allocator because the mesh later releases the block with dtFree, which
    // must not be given a vector's memory.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!data) return Fail(error, "navigation tile: out of memory"), nullptr;
    std::copy(tile.begin(), tile.end(), data);
    std::shared_ptr<NavMesh> mesh = Adopt(data, static_cast<int>(tile.size()), s, error);
    if (!mesh) return nullptr;
    // Replaces the stats Adopt filled in, so the byte count is set again; the build time is zero
    // because nothing was built.
    mesh->_stats = stats;
    mesh->_stats.dataBytes = tile.size();
    mesh->_stats.buildMilliseconds = 0;
    return mesh;
}

std::vector<unsigned char> NavMesh::TileData() const {
    // Read through a const pointer on purpose: Detour's non-const getTile is private and overload
    // resolution would pick it.
    const dtNavMesh* m = _mesh;
    const dtMeshTile* tile = m->getMaxTiles() > 0 ? m->getTile(0) : nullptr;
    if (!tile || !tile->data || tile->dataSize <= 0) return {};
    return {tile->data, tile->data + tile->dataSize};
}

bool NavMesh::FindNearest(const Vec3& p, const Vec3& halfExtents, Vec3& nearest) const {
    dtPolyRef ref = 0;
    float pt[3];
    // Detour reports success with a zero ref when the box holds no polygon, so both are tested.
    // `nearest` is left untouched on failure.
    if (dtStatusFailed(_query->findNearestPoly(&p.x, &halfExtents.x, _filter.get(), &ref, pt)) || !ref)
        return false;
    nearest = Vec3(pt[0], pt[1], pt[2]);
    return true;
}

// Works in three steps: snap both ends to polygons, search for the chain of polygons between them,
// then pull a straight line through that chain to get the corners.
std::vector<Vec3> NavMesh::FindPath(const Vec3& from, const Vec3& to, const Vec3& halfExtents,
                                    bool* complete) const {
    if (complete) *complete = false;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (dtStatusFailed(_query->findNearestPoly(&from.x, &halfExtents.x, _filter.get(), &startRef, start)) ||
        !startRef ||
        dtStatusFailed(_query->findNearestPoly(&to.x, &halfExtents.x, _filter.get(), &endRef, end)) ||
        !endRef)
        return {};
    std::vector<dtPolyRef> polys(MaxPathPolys);
    int count = 0;
    const dtStatus st =
        _query->findPath(startRef, endRef, start, end, _filter.get(), polys.data(), &count, MaxPathPolys);
    if (dtStatusFailed(st) || count == 0) return {};
    float last[3];
    rcVcopy(last, end);
    // The chain stops early when the target cannot be reached or the buffer is full. The end is
    // then moved to the closest point on the last polygon reached, so the corners stay within the
    // chain.
    if (polys[static_cast<size_t>(count - 1)] != endRef)
        _query->closestPointOnPoly(polys[static_cast<size_t>(count - 1)], end, last, nullptr);
    std::vector<float> straight(MaxPathPolys * 3);
    int corners = 0;
    _query->findStraightPath(start, last, polys.data(), count, straight.data(), nullptr, nullptr, &corners,
                             MaxPathPolys);
    std::vector<Vec3> out;
    for (int i = 0; i < corners; ++i)
        out.emplace_back(straight[static_cast<size_t>(i) * 3], straight[static_cast<size_t>(i) * 3 + 1],
                         straight[static_cast<size_t>(i) * 3 + 2]);
    if (complete)
        *complete = polys[static_cast<size_t>(count - 1)] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT);
    return out;
}

}  // namespace TarnEngine
