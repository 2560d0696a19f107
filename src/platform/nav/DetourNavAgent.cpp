/*
 * Steers an agent over a navigation mesh by keeping a Detour path corridor between its position
 * and its target. SetPosition moves the near end of the corridor and SetDestination the far end,
 * and both fall back to a full search in Replan when sliding is not enough. Locate finds the
 * starting polygon when there is none or the agent has strayed. The corner list is rebuilt on
 * demand after a change, and desiredVelocity takes its heading from it.
 */
#include "platform/nav/DetourNavAgent.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/nav/NavMesh.h"

namespace TarnEngine {

namespace {
constexpr int MaxPath = 512;  // polygons in a corridor
// Distance on the ground plane. Height is left out, so an agent whose origin sits above the
// surface does not count as off the mesh.
float Flat(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}
Vec3 ToVec(const float* p) {
    return {p[0], p[1], p[2]};
}
}  // namespace

struct DetourNavAgent::Detour {
    dtPathCorridor corridor;
    // Buffer for search results, allocated once and reused by each Replan.
    std::vector<dtPolyRef> path = std::vector<dtPolyRef>(MaxPath);
};

DetourNavAgent::DetourNavAgent(std::shared_ptr<const NavMesh> mesh, DetourNavAgentSettings settings)
    : _mesh(std::move(mesh)), _settings(settings), _dt(std::make_unique<Detour>()) {
    _dt->corridor.init(MaxPath);
}

// Defined here because unique_ptr needs the complete Detour type to delete it.
DetourNavAgent::~DetourNavAgent() = default;

// Finds the agent's polygon afresh (at the start, or after it left its corridor).
void DetourNavAgent::Locate() {
    dtNavMeshQuery* q = _mesh->query();
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour can report success and still return a zero ref when no polygon lies within the search
    // extents, so both are tested.
    if (dtStatusFailed(
            q->findNearestPoly(&_position.x, &_settings.searchExtents.x, &_mesh->filter(), &ref, nearest)) ||
        !ref) {
        _onMesh = false;
        _lost = true;
        return;
    }
    // The reset leaves a corridor of one polygon, so any earlier route is gone and SetPosition
    // plans again after this.
    _dt->corridor.reset(ref, nearest);
    _lost = false;
    _onMesh = Flat(_position, ToVec(nearest)) <= _settings.onMeshTolerance;
}

void DetourNavAgent::SetPosition(const Vec3& p) {
    _position = p;
    _cornersDirty = true;
    if (_lost || !_dt->corridor.getPathCount()) {
        Locate();
        if (_hasPath && !_lost) Replan(_planned);
        return;
    }
    dtPathCorridor& c = _dt->corridor;
    c.movePosition(&p.x, _mesh->query(), &_mesh->filter());
    const float off = Flat(p, ToVec(c.getPos()));
    _onMesh = off <= _settings.onMeshTolerance;
    // With a tolerance of 0.5 the limit is 2: at 1 the agent is off the mesh but keeps its
    // corridor, and at 2.5 it is located afresh.
    if (off > 2 * _settings.onMeshTolerance + 1) {
        // Pushed or driven off the corridor (across a kerb, through a gap): start again from
        // the nearest polygon, on a fresh path when there is one to follow.
        Locate();
        if (_hasPath && !_lost) Replan(_planned);
    }
}

bool DetourNavAgent::SetDestination(const Vec3& target) {
    if (_lost) Locate();
    if (_lost) return false;
    const double now = Time::time();
    // Measured from the target of the last full search, so small moves add up: with a
    // repathDistance of 2, four steps of 0.5 in one direction reach it.
    const bool moved = Flat(target, _planned) >= _settings.repathDistance;
    // A clock that has gone back, as after a restart of game time, counts as due. Otherwise
    // replanning would wait until the old time was reached again.
    const bool due = now - _plannedAt >= _settings.repathInterval || now < _plannedAt;
    if (!_hasPath || (moved && due)) return Replan(target);
    // A small move: slide the corridor's end along the surface toward the new target.
    dtPathCorridor& c = _dt->corridor;
    float nearest[3];
    dtPolyRef ref = 0;
    if (dtStatusFailed(_mesh->query()->findNearestPoly(&target.x, &_settings.searchExtents.x,
                                                       &_mesh->filter(), &ref, nearest)) ||
        !ref)
        return false;
    c.moveTargetPosition(nearest, _mesh->query(), &_mesh->filter());
    _cornersDirty = true;
    return true;
}

bool DetourNavAgent::Replan(const Vec3& target) {
    dtNavMeshQuery* q = _mesh->query();
    const dtQueryFilter* filter = &_mesh->filter();
    dtPolyRef endRef = 0;
    float end[3];
    if (dtStatusFailed(q->findNearestPoly(&target.x, &_settings.searchExtents.x, filter, &endRef, end)) ||
        !endRef)
        return false;
    dtPathCorridor& c = _dt->corridor;
    const dtPolyRef startRef = c.getFirstPoly();
    if (!startRef) return false;
    float start[3];
    // Copied first, because getPos points into the corridor that is reset below.
    std::copy(c.getPos(), c.getPos() + 3, start);
    int count = 0;
    const dtStatus st = q->findPath(startRef, endRef, start, end, filter, _dt->path.data(), &count, MaxPath);
    ++_searches;
    if (dtStatusFailed(st) || count == 0) return false;
    const dtPolyRef last = _dt->path[static_cast<size_t>(count - 1)];
    // When the target cannot be reached, findPath ends at the closest polygon it found. The end
    // point is then moved onto that polygon, so the corridor's target lies inside its path.
    _complete = last == endRef;
    if (!_complete) q->closestPointOnPoly(last, end, end, nullptr);
    // The reset sets the position and setCorridor then the target and polygons; reversed, the
    // reset would throw the new path away.
    c.reset(startRef, start);
    c.setCorridor(end, _dt->path.data(), count);
    _planned = target;
    _plannedAt = Time::time();
    _hasPath = true;
    _cornersDirty = true;
    return true;
}

std::vector<Vec3> DetourNavAgent::corners() const {
    if (!_hasPath) return {};
    if (!_cornersDirty) return _corners;
    const int max = std::clamp(_settings.maxCorners, 1, 256);
    std::vector<float> verts(static_cast<size_t>(max) * 3);
    std::vector<unsigned char> flags(static_cast<size_t>(max));
    std::vector<dtPolyRef> polys(static_cast<size_t>(max));
    const int n = _dt->corridor.findCorners(verts.data(), flags.data(), polys.data(), max, _mesh->query(),
                                            &_mesh->filter());
    // Entry 0 is the agent itself, so desiredVelocity starts at 1.
    _corners.assign(1, _position);
    // Off the surface: the way back onto it comes first.
    if (!_onMesh) _corners.push_back(ToVec(_dt->corridor.getPos()));
    for (int i = 0; i < n; ++i) _corners.push_back(ToVec(&verts[static_cast<size_t>(i) * 3]));
    // Cut short by maxCorners: the rest of the way is counted as a straight line to the end.
    if (n == 0 || !(flags[static_cast<size_t>(n - 1)] & DT_STRAIGHTPATH_END))
        _corners.push_back(ToVec(_dt->corridor.getTarget()));
    _cornersDirty = false;
    return _corners;
}

// Returns a direction of length 1, or zero with no path or on arrival. Corners within cornerReach
// are skipped: with a reach of 1 and corners 0.4 and 5 away, it heads for the second. The last
// corner is followed down to 0.001, so the agent does not stop short.
Vec3 DetourNavAgent::desiredVelocity() const {
    const std::vector<Vec3> path = corners();
    for (size_t i = 1; i < path.size(); ++i) {
        Vec3 d = path[i] - _position;
        d.y = 0;
        const float len = glm::length(d);
        if (len > _settings.cornerReach || (i + 1 == path.size() && len > 1e-3f)) return d / len;
    }
    return Vec3(0);
}

}  // namespace TarnEngine
