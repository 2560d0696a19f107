#pragma once
// A path-finding agent for an AI car: it only plans, never moves the car. The car places it
// every frame (SetPosition) and reads the direction to the next corner of its path.
#include <vector>

#include "platform/core/Math.h"

namespace TarnEngine {

class INavAgent {
public:
    virtual ~INavAgent() = default;
    virtual void SetPosition(const Vec3& p) = 0;
    // False when no path can be planned toward the target (it is far from every surface the
    // agent may use); the previous path, if any, is kept.
    virtual bool SetDestination(const Vec3& target) = 0;
    // Unit-speed direction (world, horizontal) toward the next corner; zero without a path.
    virtual Vec3 desiredVelocity() const = 0;
    virtual bool hasPath() const = 0;
    virtual bool pathValid() const = 0;
    // False when the path stops short: it ends at the reachable point nearest the destination.
    virtual bool pathComplete() const = 0;
    virtual bool isOnNavMesh() const = 0;
    // From the agent's position to the end of the path.
    virtual std::vector<Vec3> corners() const = 0;
};

// Straight to the destination: the path is the segment from the agent to it. Used where no
// navigation mesh is built (open roads with waypoints every few tens of metres).
class StraightLineNavAgent : public INavAgent {
public:
    void SetPosition(const Vec3& p) override { _position = p; }
    bool SetDestination(const Vec3& target) override {
        _destination = target;
        _hasPath = true;
        return true;
    }
    Vec3 desiredVelocity() const override {
        if (!_hasPath) return Vec3(0);
        Vec3 d = _destination - _position;
        d.y = 0;
        float len = glm::length(d);
        return len > 1e-4f ? d / len : Vec3(0);
    }
    bool hasPath() const override { return _hasPath; }
    bool pathValid() const override { return _hasPath; }
    bool pathComplete() const override { return _hasPath; }
    bool isOnNavMesh() const override { return true; }
    std::vector<Vec3> corners() const override {
        if (!_hasPath) return {};
        return {_position, _destination};
    }

private:
    Vec3 _position{0}, _destination{0};
    bool _hasPath = false;
};

}  // namespace TarnEngine
