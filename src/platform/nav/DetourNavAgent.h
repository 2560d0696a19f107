#pragma once
// An INavAgent on a NavMesh: a Detour path corridor from the agent to its destination. The
// owner places it (SetPosition) and asks for a destination as often as it likes; a full
// search runs only when the destination has moved `repathDistance` since the last one (and
// `repathInterval` has passed), or when the agent left its corridor. Smaller moves slide the
// corridor's ends along the surface, which costs a few polygons.
#include <memory>

#include "platform/nav/INavAgent.h"

namespace TarnEngine {

class NavMesh;

struct DetourNavAgentSettings {
    Vec3 searchExtents{30, 4, 30};  // m, half box around a point in which the mesh is looked for
    float onMeshTolerance = 0.5f;   // m between the agent and the mesh that still counts as on it
    float repathDistance = 4;       // m the destination moves before a full search
    float repathInterval = 0.25f;   // s of game time between full searches (0: no limit)
    float cornerReach = 1.5f;       // m: a corner this close is passed over for steering
    int maxCorners = 24;            // corners returned; past them the path ends at its target
};

class DetourNavAgent : public INavAgent {
public:
    explicit DetourNavAgent(std::shared_ptr<const NavMesh> mesh, DetourNavAgentSettings settings = {});
    ~DetourNavAgent() override;

    void SetPosition(const Vec3& p) override;
    bool SetDestination(const Vec3& target) override;
    Vec3 desiredVelocity() const override;
    bool hasPath() const override { return _hasPath; }
    bool pathValid() const override { return _hasPath; }
    bool pathComplete() const override { return _hasPath && _complete; }
    bool isOnNavMesh() const override { return _onMesh; }
    std::vector<Vec3> corners() const override;

    int searches() const { return _searches; }  // full path searches so far
    const DetourNavAgentSettings& settings() const { return _settings; }

private:
    bool Replan(const Vec3& target);
    void Locate();

    struct Detour;
    std::shared_ptr<const NavMesh> _mesh;
    DetourNavAgentSettings _settings;
    std::unique_ptr<Detour> _dt;
    Vec3 _position{0};
    Vec3 _planned{0};  // destination of the last full search
    double _plannedAt = -1e9;
    bool _hasPath = false, _complete = false, _onMesh = false, _lost = true;
    int _searches = 0;
    mutable std::vector<Vec3> _corners;
    mutable bool _cornersDirty = true;
};

}  // namespace TarnEngine
