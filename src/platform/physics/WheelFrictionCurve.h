#pragma once
// Tyre friction against slip. From 0 the curve rises (quadratically, steepest at 0) to the
// extremum, eases (cubic, flat at both ends) to the asymptote, and stays flat past it.
// Force = Evaluate(slip) × normal load, opposing the slip.
namespace TarnEngine {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Friction coefficient (stiffness included) for |slip|; never negative.
    float Evaluate(float slip) const;
    bool operator==(const WheelFrictionCurve&) const = default;
};

// Suspension spring: force = spring·(compression − target·distance) + damper·speed, plus the
// weight the wheel carries, so a car at rest sits at the target.
struct JointSpring {
    float spring = 35000.0f;      // N/m
    float damper = 4500.0f;       // N·s/m
    float targetPosition = 0.5f;  // 0 fully extended .. 1 fully compressed
    bool operator==(const JointSpring&) const = default;
};

}  // namespace TarnEngine
