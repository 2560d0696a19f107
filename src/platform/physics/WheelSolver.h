#pragma once
// The wheel solver for one body: a suspension ray per wheel, then N sub-steps of spring,
// damper, tyre friction and spin, applied to the body as impulses before the Bullet step.
namespace TarnEngine {

class PhysicsWorld;
struct BodyRecord;

class WheelSolver {
public:
    static void Solve(PhysicsWorld& world, BodyRecord& body, float dt);
};

}  // namespace TarnEngine
